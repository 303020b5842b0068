#include "app/tools/analyse/AnalyseWindow.h"

#include "analysis/Analysis.h"
#include "app/form/Additions.h"
#include "app/tools/analyse/AnalyseWorker.h"
#include "app/form/MainForm.h"
#include "app/form/MatrixGrid.h"
#include "text/NumberText.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QClipboard>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tessarin {

namespace {

// The grid's numbers as the calculator reads them, without touching the grid.
TMatrix ReadGridNumbers(const IGrid& Grid) {
    TMatrix M;
    const int Cols = std::clamp(Grid.ColCount(), 1, MaxSize);
    const int Rows = std::clamp(Grid.RowCount(), 1, MaxSize);
    M.SetSize(Cols, Rows, true);
    for (int c = 0; c < Cols; ++c)
        for (int r = 0; r < Rows; ++r) {
            try {
                M.FData[c][r] = TextToElement(Grid.Cell(c, r));
            } catch (const EError&) {
                // Not a number: 0, as the calculator reads it.
            }
        }
    return M;
}

// Columns padded to a common width, one row per line.
QString Aligned(const TFractionMatrix& M, bool Full) {
    std::vector<std::string> Cells;
    for (const std::string& Cell : M.Cells)
        Cells.push_back(Full ? Cell : Abbreviated(Cell, TAnalyseWindow::ShortCellChars));
    std::vector<size_t> Width(size_t(M.Cols), 0);
    for (int r = 0; r < M.Rows; ++r)
        for (int c = 0; c < M.Cols; ++c)
            Width[size_t(c)] = std::max(Width[size_t(c)],
                                        size_t(QString::fromStdString(Cells[size_t(r * M.Cols + c)]).size()));
    QString Text;
    for (int r = 0; r < M.Rows; ++r) {
        for (int c = 0; c < M.Cols; ++c) {
            const QString Cell = QString::fromStdString(Cells[size_t(r * M.Cols + c)]);
            if (c > 0) Text += QLatin1String("  ");
            Text += Cell.rightJustified(qsizetype(Width[size_t(c)]));
        }
        if (r + 1 < M.Rows) Text += QLatin1Char('\n');
    }
    return Text;
}

bool NeedsAbbreviation(const TFractionMatrix& M) {
    return std::any_of(M.Cells.begin(), M.Cells.end(), [](const std::string& Cell) {
        return Cell.size() > TAnalyseWindow::ShortCellChars;
    });
}

} // namespace

// One result: a titled box with its text, Copy (and Copy LaTeX for a matrix)
// and, for long fractions, Show in full.
class TResultSection : public QGroupBox {
public:
    TResultSection(const QString& Title, const QString& Name, QWidget* Parent)
        : QGroupBox(Title, Parent) {
        setObjectName(Name);
        auto* Layout = new QVBoxLayout(this);
        FBody = new QLabel(this);
        FBody->setObjectName(Name + QStringLiteral("Text"));
        FBody->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        FBody->setTextFormat(Qt::PlainText);
        FBody->setTextInteractionFlags(Qt::TextSelectableByMouse);
        FBody->setWordWrap(false);
        Layout->addWidget(FBody);
        auto* Buttons = new QHBoxLayout;
        FCopy = new QPushButton(QStringLiteral("Copy"), this);
        FCopy->setObjectName(Name + QStringLiteral("Copy"));
        FCopyLatex = new QPushButton(QStringLiteral("Copy LaTeX"), this);
        FCopyLatex->setObjectName(Name + QStringLiteral("CopyLatex"));
        FFull = new QPushButton(QStringLiteral("Show in full"), this);
        FFull->setObjectName(Name + QStringLiteral("Full"));
        FFull->setCheckable(true);
        Buttons->addWidget(FCopy);
        Buttons->addWidget(FCopyLatex);
        Buttons->addWidget(FFull);
        Buttons->addStretch();
        Layout->addLayout(Buttons);
        connect(FCopy, &QPushButton::clicked, this,
                [this] { QGuiApplication::clipboard()->setText(FPlain); });
        connect(FCopyLatex, &QPushButton::clicked, this,
                [this] { QGuiApplication::clipboard()->setText(FLatex); });
        connect(FFull, &QPushButton::toggled, this, [this] { Refresh(); });
        SetText(QString());
    }

    // A line of text; Copy copies Plain (the text itself when empty).
    void SetText(const QString& Text, const QString& Plain = QString()) {
        FMatrix.reset();
        FBody->setText(Text);
        FPlain = Plain.isEmpty() ? Text : Plain;
        FCopy->setVisible(!FPlain.isEmpty());
        FCopyLatex->setVisible(false);
        FFull->setVisible(false);
    }

    void SetMatrix(const TFractionMatrix& M) {
        FMatrix = M;
        FPlain = QString::fromStdString(PlainText(M));
        FLatex = QString::fromStdString(LatexText(M));
        FCopy->setVisible(true);
        FCopyLatex->setVisible(true);
        FFull->setVisible(NeedsAbbreviation(M));
        Refresh();
    }

    QString Text() const { return FBody->text(); }

private:
    void Refresh() {
        if (FMatrix) FBody->setText(Aligned(*FMatrix, FFull->isChecked()));
    }

    QLabel* FBody;
    QPushButton* FCopy;
    QPushButton* FCopyLatex;
    QPushButton* FFull;
    std::optional<TFractionMatrix> FMatrix;
    QString FPlain;
    QString FLatex;
};

TAnalyseWindow::TAnalyseWindow(TMatrixGrid& Grid, QWidget* Parent)
    : QWidget(Parent, Qt::Window), FGrid(Grid) {
    setObjectName(QStringLiteral("AnalyseWindow"));
    setWindowTitle(QStringLiteral("Analyse"));
    resize(520, 640);
    auto* Outer = new QVBoxLayout(this);
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("AnalyseStatus"));
    Outer->addWidget(FStatus);
    auto* Scroll = new QScrollArea(this);
    Scroll->setWidgetResizable(true);
    auto* Inner = new QWidget(Scroll);
    FSections = new QVBoxLayout(Inner);
    auto Section = [&](const QString& Title, const QString& Name) {
        auto* S = new TResultSection(Title, Name, Inner);
        FSections->addWidget(S);
        return S;
    };
    FDeterminant = Section(QStringLiteral("Determinant"), QStringLiteral("Determinant"));
    FDigits = Section(QStringLiteral("Correct digits of Det and Inv"), QStringLiteral("Digits"));
    FInverse = Section(QStringLiteral("Inverse"), QStringLiteral("Inverse"));
    FAdjoint = Section(QStringLiteral("Adjoint"), QStringLiteral("Adjoint"));
    FCondition = Section(QStringLiteral("Condition number (1-norm)"), QStringLiteral("Condition"));
    FEigenvalues = Section(QStringLiteral("Eigenvalues"), QStringLiteral("Eigenvalues"));
    FRank = Section(QStringLiteral("Rank"), QStringLiteral("Rank"));
    FRref = Section(QStringLiteral("Reduced row echelon form"), QStringLiteral("Rref"));
    FSections->addStretch();
    Scroll->setWidget(Inner);
    Outer->addWidget(Scroll);

    FWorkingTimer = new QTimer(this);
    FWorkingTimer->setSingleShot(true);
    FWorkingTimer->setInterval(WorkingDelayMs);
    connect(FWorkingTimer, &QTimer::timeout, this, &TAnalyseWindow::ShowWorking);

    // Every change of a cell or of the grid's size; a command that rewrites
    // all cells gives one job, not one per cell.
    QAbstractItemModel* Model = Grid.model();
    connect(Model, &QAbstractItemModel::dataChanged, this, &TAnalyseWindow::ScheduleFollow);
    connect(Model, &QAbstractItemModel::rowsInserted, this, &TAnalyseWindow::ScheduleFollow);
    connect(Model, &QAbstractItemModel::rowsRemoved, this, &TAnalyseWindow::ScheduleFollow);
    connect(Model, &QAbstractItemModel::columnsInserted, this, &TAnalyseWindow::ScheduleFollow);
    connect(Model, &QAbstractItemModel::columnsRemoved, this, &TAnalyseWindow::ScheduleFollow);
    connect(Model, &QAbstractItemModel::modelReset, this, &TAnalyseWindow::ScheduleFollow);

    FWorker = std::make_unique<TAnalyseWorker>([this](uint64_t Job, const TAnalyseReport& Report) {
        // On the worker thread: hand the report to the window's thread.
        QMetaObject::invokeMethod(
            this, [this, Job, Report] { ShowReport(Job, Report); }, Qt::QueuedConnection);
    });
}

TAnalyseWindow::~TAnalyseWindow() {
    FWorker.reset(); // no report arrives after this
}

void TAnalyseWindow::SetJobGate(std::function<void(uint64_t)> Gate) {
    FWorker->SetGate(std::move(Gate));
}

void TAnalyseWindow::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    Follow();
}

void TAnalyseWindow::ScheduleFollow() {
    if (FFollowScheduled || !isVisible()) return;
    FFollowScheduled = true;
    QTimer::singleShot(0, this, [this] {
        FFollowScheduled = false;
        Follow();
    });
}

void TAnalyseWindow::Follow() {
    if (!isVisible()) return;
    const TMatrix M = ReadGridNumbers(FGrid);
    // The cell texts are made here, on the thread that owns the separator.
    FLatestJob = FWorker->Submit(M, CellTexts(M));
    if (!FWorkingTimer->isActive()) FWorkingTimer->start();
}

void TAnalyseWindow::ShowWorking() {
    if (FShownJob != FLatestJob) FStatus->setText(QStringLiteral("Working..."));
}

QString TAnalyseWindow::SectionText(const QString& Name) const {
    const auto* S = findChild<TResultSection*>(Name);
    return S && S->isVisible() ? S->Text() : QString();
}

QString TAnalyseWindow::StatusText() const {
    return FStatus->text();
}

void TAnalyseWindow::ShowReport(uint64_t Job, const TAnalyseReport& R) {
    if (Job != FLatestJob) return; // stale: a newer matrix is on its way
    FShownJob = Job;
    FWorkingTimer->stop();
    ++FShownResults;
    const QString Size = QStringLiteral("%1 x %2 matrix").arg(R.Rows).arg(R.Cols);
    for (TResultSection* S : {FDeterminant, FDigits, FInverse, FAdjoint, FCondition, FEigenvalues,
                              FRank, FRref})
        S->setVisible(R.Abandoned.empty());
    if (!R.Abandoned.empty()) {
        FStatus->setText(Size + QStringLiteral(": ") + QString::fromStdString(R.Abandoned));
        emit ResultShown(Job);
        return;
    }
    FStatus->setText(Size);
    FRank->SetText(QString::number(R.Rank));
    FRref->SetMatrix(R.Rref);
    for (TResultSection* S : {FDeterminant, FDigits, FInverse, FAdjoint, FCondition, FEigenvalues})
        S->setVisible(R.Square);
    if (R.Square) {
        const QString Det = QString::fromStdString(R.Determinant);
        FDeterminant->SetText(
            QString::fromStdString(Abbreviated(R.Determinant, 60)) + QStringLiteral("\n= ") +
                QString::fromStdString(R.DeterminantDecimal),
            Det);
        if (R.Inverse.Value)
            FInverse->SetMatrix(*R.Inverse.Value);
        else
            FInverse->SetText(QString::fromStdString(R.Inverse.Message));
        FAdjoint->SetMatrix(R.Adjoint);
        const QString Risk =
            R.Condition == "infinity"
                ? QStringLiteral("The matrix is singular: it has no inverse.")
                : QStringLiteral("An Inv or a solve can lose about %1 of the 15 shown digits.")
                      .arg(R.DigitsAtRisk);
        FCondition->SetText(QString::fromStdString(R.Condition) + QLatin1Char('\n') + Risk,
                            QString::fromStdString(R.Condition));
        FDigits->SetText(QStringLiteral("Det: %1 of 15 digits correct\nInv: %2")
                             .arg(QString::fromStdString(R.DetDigits),
                                  R.InvDigits == "-"
                                      ? QStringLiteral("no figure")
                                      : QString::fromStdString(R.InvDigits) +
                                            QStringLiteral(" of 15 digits correct")),
                         QStringLiteral("det %1\ninv %2")
                             .arg(QString::fromStdString(R.DetDigits),
                                  QString::fromStdString(R.InvDigits)));
        if (R.Eigenvalues.Value) {
            QStringList Lines;
            for (const std::string& V : *R.Eigenvalues.Value)
                Lines << QString::fromStdString(V);
            FEigenvalues->SetText(Lines.join(QLatin1Char('\n')));
        } else {
            FEigenvalues->SetText(QString::fromStdString(R.Eigenvalues.Message), QStringLiteral(" "));
        }
    }
    emit ResultShown(Job);
}

namespace {

// A cell editor or spin edit claims Ctrl+E for itself (end of line). Swallowed
// without being accepted, the key reaches the menu item from everywhere in
// the main window.
class TAnalyseShortcut : public QObject {
public:
    explicit TAnalyseShortcut(TMainForm& Form) : QObject(&Form), FForm(Form) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::ShortcutOverride) return false;
        const auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->keyCombination() != QKeyCombination(Qt::ControlModifier, Qt::Key_E)) return false;
        const auto* Widget = qobject_cast<QWidget*>(Watched);
        return Widget && Widget->window() == &FForm;
    }

private:
    TMainForm& FForm;
};

} // namespace

void InstallAnalyseWindow(TMainForm& Form) {
    new TAnalyseShortcut(Form);
    QAction* Item = ToolsMenu(Form)->addAction(QStringLiteral("&Analyse..."));
    Item->setObjectName(QStringLiteral("AnalyseMI"));
    Item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    QObject::connect(Item, &QAction::triggered, &Form, [&Form] {
        auto* Window = Form.findChild<TAnalyseWindow*>(QStringLiteral("AnalyseWindow"));
        if (!Window) Window = new TAnalyseWindow(*Form.MatrixGrid, &Form);
        Window->show();
        Window->raise();
        Window->activateWindow();
    });
}

} // namespace tessarin
