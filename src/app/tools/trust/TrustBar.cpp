#include "app/tools/trust/TrustBar.h"

#include "analysis/ShownDigits.h"
#include "analysis/report/AnalyseWorker.h"
#include "app/form/Additions.h"
#include "app/form/MainForm.h"
#include "app/form/MatrixGrid.h"
#include "app/form/MenuItems.h"
#include "app/help/HelpEngine.h"
#include "app/platform/Settings.h"
#include "calculator/Calculator.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <utility>

namespace tessarin {

namespace {

constexpr char SettingName[] = "CheckDigits";

// The commands whose results are checked, and what the analysis calls them.
struct TChecked {
    TCommandId Id;
    TAnalysis::TCommand Command;
};
const TChecked Checked[] = {
    {TCommandId::Determinant, TAnalysis::TCommand::Det},
    {TCommandId::Adjoint, TAnalysis::TCommand::Adj},
    {TCommandId::Inverse, TAnalysis::TCommand::Inv},
};

const TChecked* CheckedOf(TCommandId Id) {
    for (const TChecked& C : Checked)
        if (C.Id == Id) return &C;
    return nullptr;
}

} // namespace

// The matrix a checked command read, its exact value (or its cells' texts
// when that is unknown) and the command; After adds the exact answer the
// calculator carries for it, when known.
struct TTrustBar::TPending {
    TAnalysis::TCommand Command;
    TMatrix Read;
    std::optional<TExactMatrix> ReadExact;
    std::vector<std::string> Texts;
    std::optional<TExactMatrix> ResultExact;
};

TTrustBar::TTrustBar(TMainForm& Form)
    : QFrame(Form.MatrixGrid), FForm(Form), FGrid(Form.MatrixGrid) {
    setObjectName(QStringLiteral("TrustBar"));
    setAccessibleName(QStringLiteral("Warning"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The warning colours of the desktop's inline message bars.
    QPalette Colours = palette();
    Colours.setColor(QPalette::Window, QColor(0xfd, 0xf0, 0xd5));
    Colours.setColor(QPalette::WindowText, QColor(0x33, 0x2a, 0x10));
    setPalette(Colours);
    setFocusPolicy(Qt::StrongFocus);

    auto* Row = new QHBoxLayout(this);
    Row->setContentsMargins(6, 4, 4, 4);
    FIcon = new QLabel(this);
    Row->addWidget(FIcon, 0, Qt::AlignTop);
    FText = new QLabel(this);
    FText->setObjectName(QStringLiteral("TrustBarText"));
    FText->setWordWrap(true);
    FText->setTextFormat(Qt::PlainText);
    Row->addWidget(FText, 1);
    auto* Why = new QLabel(QStringLiteral("<a href=\"trust\">Why?</a>"), this);
    Why->setObjectName(QStringLiteral("TrustBarHelp"));
    Why->setAccessibleName(QStringLiteral("Why? Help on trusted digits"));
    connect(Why, &QLabel::linkActivated, this, [this](const QString& Topic) {
        SetApplicationHelpFile(QStringLiteral("TESSARIN.HLP"));
        ShowHelpTopic(&FForm, ApplicationHelpFile(), Topic);
    });
    Row->addWidget(Why);
    FWhy = Why;
    auto* Exact = new QPushButton(QStringLiteral("Show e&xact answer"), this);
    Exact->setObjectName(QStringLiteral("TrustBarExact"));
    connect(Exact, &QPushButton::clicked, this, [this] {
        if (QAction* Analyse = FForm.findChild<QAction*>(QStringLiteral("AnalyseMI")))
            Analyse->trigger();
    });
    Row->addWidget(Exact);
    FExact = Exact;
    auto* Close = new QToolButton(this);
    Close->setObjectName(QStringLiteral("TrustBarClose"));
    Close->setText(QStringLiteral("\u2715"));
    Close->setAccessibleName(QStringLiteral("Close"));
    Close->setAutoRaise(true);
    connect(Close, &QToolButton::clicked, this, &TTrustBar::Dismiss);
    Row->addWidget(Close, 0, Qt::AlignTop);
    hide();

    FItem =
        MakeItem(ToolsMenu(Form), QStringLiteral("Check &Digits"), QStringLiteral("CheckDigitsMI"));
    FItem->setCheckable(true);
    FItem->setChecked(OpenSettings()->value(QLatin1String(SettingName), true).toBool());
    connect(FItem, &QAction::toggled, this, [this](bool On) {
        OpenSettings()->setValue(QLatin1String(SettingName), On);
        if (!On) Dismiss();
    });

    // Any change of the grid (a command, an edit, Undo) ends the warning.
    QAbstractItemModel* Model = Form.MatrixGrid->model();
    for (auto Signal : {&QAbstractItemModel::modelReset})
        connect(Model, Signal, this, &TTrustBar::Dismiss);
    connect(Model, &QAbstractItemModel::dataChanged, this, &TTrustBar::Dismiss);
    connect(Model, &QAbstractItemModel::rowsInserted, this, &TTrustBar::Dismiss);
    connect(Model, &QAbstractItemModel::rowsRemoved, this, &TTrustBar::Dismiss);
    connect(Model, &QAbstractItemModel::columnsInserted, this, &TTrustBar::Dismiss);
    connect(Model, &QAbstractItemModel::columnsRemoved, this, &TTrustBar::Dismiss);
    FGrid->installEventFilter(this);

    FWorker = std::make_unique<TAnalyseWorker>(
        [this](uint64_t Job, const std::shared_ptr<const TReportPage>& Page) {
            const QString Text =
                Page->Items.empty() ? QString() : QString::fromStdString(Page->Items.front().Text);
            QMetaObject::invokeMethod(
                this, [this, Job, Text] { ShowWarning(Job, Text); }, Qt::QueuedConnection);
        });
}

// Defined here because the header only declares TPending and TAnalyseWorker, and unique_ptr needs
// the whole types to delete them.
TTrustBar::~TTrustBar() = default;

TTrustBar* TTrustBar::Of(TMainForm& Form) {
    return Form.MatrixGrid->findChild<TTrustBar*>(QStringLiteral("TrustBar"),
                                                  Qt::FindDirectChildrenOnly);
}

void TTrustBar::SetJobGate(std::function<void(uint64_t)> Gate) {
    FWorker->SetGate(std::move(Gate));
}

// Also empty while the grid or form is hidden, as isVisible needs every ancestor visible.
QString TTrustBar::Text() const {
    return isVisible() ? FText->text() : QString();
}

void TTrustBar::Before(TCommandId Id) {
    // The grid was read as the focus left it for the command's control: the
    // note of that reading is about this command's input, so it outlives
    // the grid's rewrite and comes back once the command is done. A note
    // that came back so is about a past input: the next command drops it.
    QString Note = FNoteOfExit ? FNote : QString();
    Dismiss();
    FCommandNote = std::move(Note);
    FInCommand = true;
    FExitCommand =
        Id == TCommandId::GridExit || Id == TCommandId::ColsExit || Id == TCommandId::RowsExit;
    FPending.reset();
    const TChecked* C = CheckedOf(Id);
    if (!C || !FItem->isChecked()) return;
    // The matrix the command reads: the grid was read when it lost the
    // focus. Its exact value is the one the command takes, where known;
    // else the cells' texts (made on this thread, as they read the decimal
    // separator) are its exact values.
    const TCalculator& Calculator = FForm.Calculator();
    FPending = std::make_unique<TPending>();
    FPending->Command = C->Command;
    Calculator.Current().CopyTo(FPending->Read);
    FPending->ReadExact = Calculator.GridExactValue();
    if (!FPending->ReadExact) FPending->Texts = CellTexts(FPending->Read);
}

void TTrustBar::Ended() {
    FInCommand = false;
    if (FCommandNote.isEmpty()) return;
    ShowNote(std::exchange(FCommandNote, QString()));
    FNoteOfExit = FExitCommand;
}

void TTrustBar::After(TCommandId Id) {
    Ended();
    std::unique_ptr<TPending> Pending = std::move(FPending);
    if (!Pending || !CheckedOf(Id)) return;
    TMatrix Shown;
    FForm.Calculator().Current().CopyTo(Shown);
    // The exact answer the command computed beside the 80-bit one: the
    // digits are counted against it, nothing is computed again. Unknown (past
    // the exact limits, or a singular Inv), the check computes it itself.
    const std::optional<TExactMatrix>& Carried = FForm.Calculator().CurrentExact();
    if (Pending->ReadExact && Carried && Carried->Rows() == Shown.FRows &&
        Carried->Cols() == Shown.FCols)
        Pending->ResultExact = Carried;
    FLatest = FWorker->Submit([P = std::move(*Pending), Shown](const TAnalyseWorker::TPoll& Poll) {
        TReportPage Page;
        const std::optional<std::string> Text =
            P.ResultExact
                ? ShownDigitsWarning(P.Command, *P.ReadExact, *P.ResultExact, Shown, Poll)
                : ShownDigitsWarning(P.Command, P.Read,
                                     P.ReadExact ? ExactTexts(*P.ReadExact) : P.Texts, Shown, Poll);
        if (Text) {
            TReportItem Warning;
            Warning.Name = "Warning";
            Warning.Text = *Text;
            Page.Items.push_back(std::move(Warning));
        }
        return Page;
    });
}

void TTrustBar::ShowWarning(uint64_t Job, const QString& Text) {
    if (Job != FLatest) return; // a newer command came: never shown late
    // The check is over, so a later Dismiss has nothing to cancel.
    FLatest = 0;
    emit Checked(Job, !Text.isEmpty());
    if (Text.isEmpty() || !FItem->isChecked()) return;
    ShowText(Text, true);
}

void TTrustBar::ShowNote(const QString& Note) {
    if (FInCommand) { // read during the command: shown when it is done
        FCommandNote = Note;
        return;
    }
    Dismiss();
    ShowText(Note, false);
    FNote = Note;
}

void TTrustBar::ShowText(const QString& Text, bool Warning) {
    FIcon->setPixmap(style()
                         ->standardIcon(Warning ? QStyle::SP_MessageBoxWarning
                                                : QStyle::SP_MessageBoxInformation)
                         .pixmap(16, 16));
    FWhy->setVisible(Warning);
    FExact->setVisible(Warning);
    setAccessibleName(Warning ? QStringLiteral("Warning") : QStringLiteral("Note"));
    FText->setText(Text);
    setAccessibleDescription(Text);
    // Placed after the text and the two controls are set, because the bar's height depends on
    // them.
    Place();
    show();
    raise();
    QAccessibleEvent Alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&Alert);
}

void TTrustBar::Dismiss() {
    FNote.clear();
    FNoteOfExit = false;
    if (FLatest) {
        FWorker->Cancel();
        FLatest = 0;
    }
    if (isHidden()) return;
    const bool HadFocus = isAncestorOf(QApplication::focusWidget()) || hasFocus();
    hide();
    FGrid->SetBottomReserve(0);
    if (HadFocus) FGrid->setFocus(Qt::OtherFocusReason);
}

// Lays the bar along the grid's lower edge, inside the frame. For a grid of 402 x 300 with a frame
// of 1 and a bar 40 high, it lies at (1, 259) and is 400 wide. The height follows the wrapped text
// at that width, or sizeHint when the layout gives none.
void TTrustBar::Place() {
    TMatrixGrid* Grid = FGrid;
    const int Width = Grid->width() - 2 * Grid->frameWidth();
    const int Height = heightForWidth(Width) > 0 ? heightForWidth(Width) : sizeHint().height();
    setGeometry(Grid->frameWidth(), Grid->height() - Grid->frameWidth() - Height, Width, Height);
    // The cells under the bar can still be scrolled into view.
    Grid->SetBottomReserve(Height);
}

void TTrustBar::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        Dismiss();
        return;
    }
    QFrame::keyPressEvent(Event);
}

bool TTrustBar::eventFilter(QObject* Watched, QEvent* Event) {
    // A new width can wrap the text differently, so the height is worked out again too. Returning
    // false lets the grid handle its own resize.
    if (Event->type() == QEvent::Resize && Watched == FGrid && isVisible()) Place();
    return false;
}

void InstallTrustBar(TMainForm& Form) {
    // The grid owns the bar as its Qt parent, so nothing here deletes it.
    auto* Bar = new TTrustBar(Form);
    Form.MessageForms().SetNoteSink([Bar](const QString& Note) { Bar->ShowNote(Note); });
}

} // namespace tessarin
