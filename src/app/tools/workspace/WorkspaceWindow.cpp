/*
 * Keeps a set of named exact matrices in a window of their own, evaluates expressions over them
 * and exchanges them with the calculator's grid and with files. The stored values live in
 * FWorkspace; the list and the value view are only pictures of it, so code that changes it calls
 * Refresh afterwards. An expression goes from Evaluate to a worker thread together with a copy of
 * the workspace, and its outcome comes back to ShowOutcome on the window's thread, which stores
 * it. The functions at the end create the window on first use, add the menu items and ask about
 * unsaved names before the main window closes.
 */
#include "app/tools/workspace/WorkspaceWindow.h"

#include "app/bridge/FileDialog.h"
#include "app/form/Additions.h"
#include "app/form/MainForm.h"
#include "app/form/MenuItems.h"
#include "app/platform/ScreenFit.h"
#include "calculator/TextFile.h"
#include "exact/ExactText.h"
#include "text/NumberText.h"
#include "workspace/RationalOnly.h"
#include "workspace/ResultText.h"
#include "workspace/WorkspaceFile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessarin {

namespace {

// The columns of NameList in their order; ColumnCount must stay last, since it serves as their
// number.
enum TColumn { colName, colSize, colPreview, ColumnCount };

const std::vector<TFileFilter>& WorkspaceFilters() {
    static const std::vector<TFileFilter> Filters{
        {QStringLiteral("Tessarin workspaces (*.tws)"), QStringLiteral("tws")},
        {QStringLiteral("All files (*)"), QString()}};
    return Filters;
}

QString SizeText(const TNamedValue& V) {
    if (V.Kind == TValueKind::Number) return QStringLiteral("number");
    return QStringLiteral("%1 x %2").arg(V.Exact.Rows()).arg(V.Exact.Cols());
}

QString Joined(const std::vector<std::string>& Rows, const QString& Indent) {
    QString Text;
    for (const std::string& Row : Rows)
        Text += Indent + QString::fromStdString(Row) + QLatin1Char('\n');
    return Text;
}

// The characters of Line before byte Offset: a span of the UTF-8 line as
// positions of the line edit.
int Position(const std::string& Line, std::size_t Offset) {
    // Counts UTF-16 units, as QLineEdit does: in "é+1" the plus sign is at byte 2 but at position
    // 1. An offset past the end is cut to the line's length.
    return int(QString::fromUtf8(Line.data(), qsizetype(std::min(Offset, Line.size()))).size());
}

QPushButton* Button(const QString& Caption, const QString& Name, QWidget* Parent) {
    auto* B = new QPushButton(Caption, Parent);
    B->setObjectName(Name);
    B->setAutoDefault(true); // Enter presses a focused button
    return B;
}

} // namespace

TWorkspaceWindow::TWorkspaceWindow(TMainForm& Form, QWidget* Parent)
    : QWidget(Parent, Qt::Window), FForm(Form) {
    setObjectName(QStringLiteral("WorkspaceWindow"));
    setWindowTitle(QStringLiteral("Workspace"));
    setAccessibleName(QStringLiteral("Workspace"));
    setFont(Parent->font());
    // Closing this window does not count towards ending the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(520, 560);

    auto* NamesLabel = new QLabel(QStringLiteral("&Names:"), this);
    NameList = new QTreeWidget(this);
    NameList->setObjectName(QStringLiteral("NameList"));
    NameList->setAccessibleName(QStringLiteral("Named matrices"));
    NameList->setAccessibleDescription(
        QStringLiteral("Each name with its size and first numbers; Delete removes one"));
    NameList->setRootIsDecorated(false);
    NameList->setUniformRowHeights(true);
    NameList->setAllColumnsShowFocus(true);
    NameList->setColumnCount(ColumnCount);
    NameList->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Preview")});
    NameList->header()->setStretchLastSection(true);
    NamesLabel->setBuddy(NameList);

    ValueView = new QPlainTextEdit(this);
    ValueView->setObjectName(QStringLiteral("ValueView"));
    ValueView->setAccessibleName(QStringLiteral("Value"));
    ValueView->setReadOnly(true);
    // Tab moves on to the next control; otherwise the text view would keep the key and hold the
    // keyboard focus.
    ValueView->setTabChangesFocus(true);
    ValueView->setLineWrapMode(QPlainTextEdit::NoWrap);

    StoreBtn = Button(QStringLiteral("Store Grid &As..."), QStringLiteral("StoreBtn"), this);
    ToGridBtn = Button(QStringLiteral("&To Grid"), QStringLiteral("ToGridBtn"), this);
    RenameBtn = Button(QStringLiteral("&Rename..."), QStringLiteral("RenameBtn"), this);
    DeleteBtn = Button(QStringLiteral("&Delete"), QStringLiteral("DeleteBtn"), this);
    ClearBtn = Button(QStringLiteral("C&lear"), QStringLiteral("ClearBtn"), this);
    auto* ListButtons = new QHBoxLayout;
    for (QPushButton* B : {StoreBtn, ToGridBtn, RenameBtn, DeleteBtn, ClearBtn})
        ListButtons->addWidget(B);
    ListButtons->addStretch(1);

    auto* LineLabel = new QLabel(QStringLiteral("E&xpression:"), this);
    ExpressionEdit = new QLineEdit(this);
    ExpressionEdit->setObjectName(QStringLiteral("ExpressionEdit"));
    ExpressionEdit->setAccessibleName(QStringLiteral("Expression"));
    ExpressionEdit->setAccessibleDescription(
        QStringLiteral("For example X = A*B^-1 - 2C; Enter evaluates, Up and Down bring back "
                       "earlier lines"));
    ExpressionEdit->setMaxLength(int(MaxExpressionChars));
    LineLabel->setBuddy(ExpressionEdit);
    EvaluateBtn = Button(QStringLiteral("&Evaluate"), QStringLiteral("EvaluateBtn"), this);
    auto* LineRow = new QHBoxLayout;
    LineRow->addWidget(LineLabel);
    LineRow->addWidget(ExpressionEdit, 1);
    LineRow->addWidget(EvaluateBtn);

    EngineCB = new QCheckBox(QStringLiteral("Also on the calculator's en&gine"), this);
    EngineCB->setObjectName(QStringLiteral("EngineCB"));
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setAccessibleName(QStringLiteral("Status"));
    StatusLabel->setWordWrap(true);
    StatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ResultView = new QPlainTextEdit(this);
    ResultView->setObjectName(QStringLiteral("ResultView"));
    ResultView->setAccessibleName(QStringLiteral("Result"));
    ResultView->setReadOnly(true);
    ResultView->setTabChangesFocus(true);
    ResultView->setLineWrapMode(QPlainTextEdit::NoWrap);

    CloseBtn = Button(QStringLiteral("&Close"), QStringLiteral("CloseBtn"), this);
    auto* Bottom = new QHBoxLayout;
    Bottom->addStretch(1);
    Bottom->addWidget(CloseBtn);

    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(NamesLabel);
    Layout->addWidget(NameList, 2);
    Layout->addWidget(ValueView, 1);
    Layout->addLayout(ListButtons);
    Layout->addLayout(LineRow);
    Layout->addWidget(EngineCB);
    Layout->addWidget(StatusLabel);
    Layout->addWidget(ResultView, 2);
    Layout->addLayout(Bottom);

    // Refresh moves the current item too, so ShowValue also runs from there and has to cope with a
    // list that has no current item.
    connect(NameList, &QTreeWidget::currentItemChanged, this, &TWorkspaceWindow::ShowValue);
    connect(NameList, &QTreeWidget::itemActivated, this, &TWorkspaceWindow::ToGrid);
    connect(StoreBtn, &QPushButton::clicked, this, &TWorkspaceWindow::StoreGrid);
    connect(ToGridBtn, &QPushButton::clicked, this, &TWorkspaceWindow::ToGrid);
    connect(RenameBtn, &QPushButton::clicked, this, &TWorkspaceWindow::RenameSelected);
    connect(DeleteBtn, &QPushButton::clicked, this, &TWorkspaceWindow::DeleteSelected);
    connect(ClearBtn, &QPushButton::clicked, this, &TWorkspaceWindow::ClearAll);
    connect(ExpressionEdit, &QLineEdit::returnPressed, this, &TWorkspaceWindow::Evaluate);
    connect(EvaluateBtn, &QPushButton::clicked, this, &TWorkspaceWindow::Evaluate);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    // Up and Down in the line and Delete in the list are handled in eventFilter, before the
    // widgets see them.
    ExpressionEdit->installEventFilter(this);
    NameList->installEventFilter(this);

    FWorker =
        std::make_unique<TLatestWorker<TLineOutcome>>([this](uint64_t Job, TLineOutcome Outcome) {
            // On the worker thread: to the window's thread. A call queued before
            // the window goes is dropped with it.
            QMetaObject::invokeMethod(
                this, [this, Job, Outcome = std::move(Outcome)] { ShowOutcome(Job, Outcome); },
                Qt::QueuedConnection);
        });
    Refresh();
}

TWorkspaceWindow::~TWorkspaceWindow() = default;

// The list's current name, or an empty string when nothing is current; callers take the empty
// string as nothing to do.
QString TWorkspaceWindow::Selected() const {
    const QTreeWidgetItem* Item = NameList->currentItem();
    return Item ? Item->text(colName) : QString();
}

// Rebuilds the list from FWorkspace and selects the same name again if it still exists. The old
// items are deleted on the way, so a pointer to an item must not be kept across this call.
void TWorkspaceWindow::Refresh() {
    // Read before clear, which takes the current item away.
    const QString Keep = Selected();
    NameList->clear();
    QTreeWidgetItem* Current = nullptr;
    for (const std::string& Name : FWorkspace.Names()) {
        // Find cannot fail here, since the name has just come from the same workspace.
        const TNamedValue& V = *FWorkspace.Find(Name);
        auto* Item = new QTreeWidgetItem(NameList);
        // Only the first row is previewed; the test keeps front() away from a matrix without rows.
        const QString Preview =
            QString::fromStdString(V.Exact.Rows() > 0 ? ExactRows(V.Exact).front() : "");
        Item->setText(colName, QString::fromStdString(Name));
        Item->setText(colSize, SizeText(V));
        // A preview of 61 characters shows its first 60 and the ellipsis, one of 60 is shown
        // whole.
        Item->setText(colPreview,
                      Preview.size() > 60 ? Preview.left(60) + QStringLiteral("…") : Preview);
        Item->setData(colName, Qt::AccessibleTextRole,
                      QStringLiteral("%1, %2").arg(QString::fromStdString(Name), SizeText(V)));
        if (Item->text(colName) == Keep) Current = Item;
    }
    // The last column is left out because it stretches to the list's edge anyway.
    for (int Column = 0; Column + 1 < ColumnCount; ++Column)
        NameList->resizeColumnToContents(Column);
    // When the former name is gone, as after a deletion, the first one becomes current. In an
    // empty list topLevelItem(0) is null, which leaves nothing current.
    NameList->setCurrentItem(Current ? Current : NameList->topLevelItem(0));
    // StoreBtn is not in this loop: it is what fills an empty workspace, so it stays enabled.
    const bool Any = NameList->topLevelItemCount() > 0;
    for (QPushButton* B : {ToGridBtn, RenameBtn, DeleteBtn, ClearBtn})
        B->setEnabled(Any);
    // Called outright, so that the view is also emptied when the list is empty and no new item has
    // become current.
    ShowValue();
}

// Shows the current name's value twice, as exact rows and as decimal rows, both worked out from
// the exact matrix. Without a current name the view is emptied, so it does not go on showing a
// deleted value.
void TWorkspaceWindow::ShowValue() {
    const QString Name = Selected();
    const TNamedValue* V = Name.isEmpty() ? nullptr : FWorkspace.Find(Name.toStdString());
    if (!V) {
        ValueView->setPlainText(QString());
        return;
    }
    QString Text = QStringLiteral("%1, %2, exact:\n").arg(Name, SizeText(*V));
    Text += Joined(ExactRows(V->Exact), QStringLiteral("  "));
    Text += QStringLiteral("15 digits:\n") + Joined(DecimalRows(V->Exact), QStringLiteral("  "));
    ValueView->setPlainText(Text);
}

// Lets the user pick one of the letters A to Z that the workspace can store, and returns it, or an
// empty string when the dialog is cancelled or there is nothing to offer. FreeOnly leaves out
// names already in use; otherwise they are listed too, and the caller has to ask before replacing
// one.
QString TWorkspaceWindow::AskName(const QString& Title, const QString& Label, bool FreeOnly) {
    QStringList Names;
    int Preselect = -1;
    for (char C = 'A'; C <= 'Z'; ++C) {
        const std::string Name(1, C);
        if (!TWorkspace::IsStorableName(Name)) continue;
        const bool Taken = FWorkspace.Find(Name) != nullptr;
        if (FreeOnly && Taken) continue;
        // The first free name is offered first. If A, B and C can be stored and A and B are taken,
        // the full list starts at index 2, while a list of free names starts at 0.
        if (Preselect < 0 && !Taken) Preselect = int(Names.size());
        Names << QString::fromStdString(Name);
    }
    if (Names.isEmpty()) {
        QMessageBox::information(this, Title, QStringLiteral("Every name from A to Z is taken."));
        return {};
    }
    bool Ok = false;
    // The false makes the list fixed, so the answer is one of Names and needs no further check.
    // Preselect is still -1 when every listed name is taken, and the first one is then offered.
    const QString Name =
        QInputDialog::getItem(this, Title, Label, Names, std::max(0, Preselect), false, &Ok);
    return Ok ? Name : QString();
}

// Stores the grid's matrix under a name the user picks. The steps depend on their order: the open
// cell is committed first, the entries are then checked, and only a grid that can be stored leads
// to the question for a name.
void TWorkspaceWindow::StoreGrid() {
    // The grid as the calculator reads it when the focus leaves it: typed
    // cells become a step of the history, as before any command.
    FForm.MatrixGrid->CommitEditor();
    RunCommand(FForm, TCommandId::GridExit);
    // The Workspace's arithmetic is rational: a complex or radical entry
    // would be stored as the 0 the calculator reads it as.
    if (const std::optional<std::string> Entry =
            NotRationalEntry(FForm.Calculator().CurrentExact())) {
        StatusLabel->setText(
            QStringLiteral("The grid holds complex or radical entries (%1). The Workspace takes "
                           "rational entries only, so the grid was not stored.")
                .arg(QString::fromStdString(*Entry)));
        return;
    }
    const QString Name = AskName(QStringLiteral("Store Grid As"), QStringLiteral("&Name:"), false);
    if (Name.isEmpty()) return;
    const std::string Key = Name.toStdString();
    // The question is asked only for a name in use; any answer but Yes leaves the stored matrix as
    // it was.
    if (FWorkspace.Find(Key) &&
        QMessageBox::question(this, QStringLiteral("Store Grid As"),
                              QStringLiteral("%1 holds a matrix already. Replace it?").arg(Name)) !=
            QMessageBox::Yes)
        return;
    const TMatrix& M = FForm.Calculator().Current();
    TExactMatrix Exact = TExactMatrix::Zero(M.FRows, M.FCols);
    const TExactTextForm Form = CellTextForm(DecimalSeparator());
    // FData is indexed by column and then row, Exact by row and then column.
    for (int r = 0; r < M.FRows; ++r)
        for (int c = 0; c < M.FCols; ++c) {
            // The number as the grid shows it is the exact value kept.
            const std::optional<TExactNumber> X =
                ExactNumberOfText(FormatElement(M.FData[c][r], 0), Form);
            // An element shown as 0.1 is kept as 1/10 and not as the binary fraction nearest to
            // it. Where the text cannot be read back as a number, the element's own value is
            // taken.
            Exact.Set(r, c, X ? *X : TExactNumber::OfElement(M.FData[c][r]));
        }
    // The calculator's own matrix is kept beside the exact one, so ToGrid can give back the very
    // elements that were stored.
    FWorkspace.Set(Key, TNamedValue{TValueKind::Matrix, Exact, M});
    Refresh();
    // Refresh has kept the former selection, so the stored name is looked up among the new items
    // and made current.
    if (auto Items = NameList->findItems(Name, Qt::MatchExactly, colName); !Items.isEmpty())
        NameList->setCurrentItem(Items.front());
    StatusLabel->setText(QStringLiteral("The grid is stored as %1.").arg(Name));
}

// Puts the current name's matrix into the calculator. This needs the value in the calculator's own
// numbers; a value that has only its exact form is refused with a message, and the grid stays as
// it is.
void TWorkspaceWindow::ToGrid() {
    const QString Name = Selected();
    const TNamedValue* V = Name.isEmpty() ? nullptr : FWorkspace.Find(Name.toStdString());
    if (!V) return;
    if (!V->Engine) {
        QMessageBox::warning(this, QStringLiteral("To Grid"),
                             QStringLiteral("%1 lies beyond the range of the calculator's "
                                            "numbers.")
                                 .arg(Name));
        return;
    }
    // A copy, so that the command does not depend on V, which points into the workspace.
    const TMatrix M = *V->Engine;
    TMainForm& Form = FForm;
    // Going through RunCommand hands the recall to the undo history under its own id, as with the
    // form's other commands.
    RunCommand(FForm, TCommandId::ToGrid, [&Form, M] { Form.Calculator().RecallMatrix(M); });
    StatusLabel->setText(QStringLiteral("%1 is in the grid.").arg(Name));
}

void TWorkspaceWindow::RenameSelected() {
    const QString From = Selected();
    if (From.isEmpty()) return;
    // Only free names are offered, so a renaming cannot overwrite another matrix.
    const QString To =
        AskName(QStringLiteral("Rename %1").arg(From), QStringLiteral("&New name:"), true);
    if (To.isEmpty()) return;
    FWorkspace.Rename(From.toStdString(), To.toStdString());
    Refresh();
    // Refresh looked for the old name, which no longer exists, and fell back to the first item;
    // the selection is moved to the new name here.
    if (auto Items = NameList->findItems(To, Qt::MatchExactly, colName); !Items.isEmpty())
        NameList->setCurrentItem(Items.front());
}

// Serves both the button and the Delete key in the list, so the question protects against a stray
// key press as well.
void TWorkspaceWindow::DeleteSelected() {
    const QString Name = Selected();
    if (Name.isEmpty()) return;
    if (QMessageBox::question(this, QStringLiteral("Delete"),
                              QStringLiteral("Delete %1?").arg(Name)) != QMessageBox::Yes)
        return;
    FWorkspace.Remove(Name.toStdString());
    Refresh();
}

// The test comes before the question, so an empty workspace is not asked about.
void TWorkspaceWindow::ClearAll() {
    if (FWorkspace.Empty()) return;
    if (QMessageBox::question(this, QStringLiteral("Clear"),
                              QStringLiteral("Delete every name of the workspace?")) !=
        QMessageBox::Yes)
        return;
    FWorkspace.Clear();
    Refresh();
}

// Notes the line for Recall and hands it to the worker; the window stays usable meanwhile, and the
// answer arrives in ShowOutcome. A blank line is neither noted nor evaluated.
void TWorkspaceWindow::Evaluate() {
    const QString Text = ExpressionEdit->text();
    if (Text.trimmed().isEmpty()) return;
    // A line repeated straight away is noted once: A+B, A+B, C gives two entries, while A+B, C,
    // A+B gives three.
    if (FLines.isEmpty() || FLines.back() != Text) FLines << Text;
    // One past the last entry means that no earlier line is being shown, so the next Up starts
    // from the newest.
    FLineAt = int(FLines.size());
    FTyped.clear();
    const std::string Line = Text.toStdString();
    const bool Engine = EngineCB->isChecked();
    // The worker gets its own copy of the workspace, so names can be changed here while it
    // calculates without touching its data. The outcome is queued to this thread, so FLatestJob is
    // set before ShowOutcome can compare with it, even if the job ends at once.
    FLatestJob = FWorker->Submit(
        [W = FWorkspace, Line, Engine](const TLatestWorker<TLineOutcome>::TPoll& Poll) {
            return EvaluateForShow(W, Line, Engine, Poll);
        });
    StatusLabel->setText(QStringLiteral("Working..."));
}

// Runs on the window's thread with the outcome of job Job. An error leaves the workspace unchanged
// and marks the place in the line; a result is stored first and then shown.
void TWorkspaceWindow::ShowOutcome(uint64_t Job, const TLineOutcome& O) {
    if (Job != FLatestJob) return; // a newer line is on its way
    FShownJob = Job;
    if (!O.Result) {
        StatusLabel->setText(QString::fromStdString(O.Error));
        ResultView->clear();
        const std::string Line = ExpressionEdit->text().toStdString();
        const int Begin = Position(Line, O.ErrorSpan.Begin);
        const int End = Position(Line, O.ErrorSpan.End);
        // A span with characters in it is selected, so typing replaces the faulty part. An empty
        // span, such as one at the end of the line, only gets the cursor.
        if (End > Begin)
            ExpressionEdit->setSelection(Begin, End - Begin);
        else
            ExpressionEdit->setCursorPosition(Begin);
        return;
    }
    const TLineResult& R = *O.Result;
    // The result goes into the workspace as it is now, not into the copy the worker used, so names
    // stored in the meantime are kept. Refresh has to follow, or the list would miss the new
    // value.
    StoreResult(FWorkspace, R);
    Refresh();
    QString Text = QString::fromStdString(R.Target.empty() ? "ans" : R.Target) +
                   QStringLiteral(" =\n") + Joined(O.ExactText, QStringLiteral("  ")) +
                   QStringLiteral("15 digits:\n") + Joined(O.DecimalText, QStringLiteral("  "));
    // There are three cases: the engine was not asked and nothing is added; it gave a result,
    // shown with its count of correct digits; or it failed, and its message stands in place of the
    // numbers.
    if (R.EngineAsked) {
        if (R.Engine)
            Text += QStringLiteral("Calculator's engine (%1 of 15 digits correct):\n")
                        .arg(O.CorrectDigits.value_or(0)) +
                    Joined(O.EngineText, QStringLiteral("  "));
        else
            Text += QStringLiteral("Calculator's engine: %1\n")
                        .arg(QString::fromStdString(R.EngineError));
    }
    ResultView->setPlainText(Text);
    StatusLabel->setText(
        R.Target.empty()
            ? QStringLiteral("The result is in ans.")
            : QStringLiteral("The result is in %1 and ans.").arg(QString::fromStdString(R.Target)));
}

// Moves through the noted lines by Step, -1 for earlier and 1 for later. FLineAt runs from 0 to
// the number of lines, and that last place stands for the unfinished text in FTyped. With A and B
// noted and C typed, Up shows B, Up shows A, a further Up stays at A, and two Downs lead back to
// C.
void TWorkspaceWindow::Recall(int Step) {
    if (FLines.isEmpty()) return;
    // Saved only when leaving the last place; at any other place the edit holds a recalled line,
    // which would overwrite the user's own text.
    if (FLineAt == int(FLines.size())) FTyped = ExpressionEdit->text();
    FLineAt = std::clamp(FLineAt + Step, 0, int(FLines.size()));
    ExpressionEdit->setText(FLineAt == int(FLines.size()) ? FTyped : FLines[FLineAt]);
}

bool TWorkspaceWindow::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::KeyPress) return false;
    const auto* Key = static_cast<QKeyEvent*>(Event);
    // Keys with Shift, Ctrl or Alt keep their usual meaning. The keypad flag is let through
    // because it only tells where the key lies, so the keypad's arrows and Delete work as well.
    if (Key->modifiers() & ~Qt::KeypadModifier) return false;
    if (Watched == ExpressionEdit && (Key->key() == Qt::Key_Up || Key->key() == Qt::Key_Down)) {
        Recall(Key->key() == Qt::Key_Up ? -1 : 1);
        return true;
    }
    if (Watched == NameList && Key->key() == Qt::Key_Delete) {
        DeleteSelected();
        return true;
    }
    return false;
}

// Returns true only when the workspace has been written, and false when the file dialog is
// cancelled. OfferToSave relies on this to stop whatever would have discarded the names.
bool TWorkspaceWindow::SaveWorkspace() {
    const std::optional<TFileChoice> Choice = RunFileDialog(
        this, TFileDialogKind::Save, QStringLiteral("Save Workspace"),
        QStringLiteral("SaveWorkspaceDialog"), WorkspaceFilters(), 0, FFileName, true);
    if (!Choice) return false;
    FFileName = Choice->FileName;
    SaveTextFile(QFile::encodeName(FFileName).toStdString(), WorkspaceText(FWorkspace));
    // Comes after the writing, so an exception from SaveTextFile leaves the workspace marked as
    // modified.
    FWorkspace.MarkSaved();
    StatusLabel->setText(QStringLiteral("The workspace is saved."));
    return true;
}

// Replaces the whole workspace with a file's contents; nothing is merged. Unsaved names are
// offered for saving first, and cancelling there or in the file dialog leaves everything as it
// was.
void TWorkspaceWindow::OpenWorkspace() {
    if (!OfferToSave()) return;
    const std::optional<TFileChoice> Choice = RunFileDialog(
        this, TFileDialogKind::Open, QStringLiteral("Open Workspace"),
        QStringLiteral("OpenWorkspaceDialog"), WorkspaceFilters(), 0, FFileName, false);
    if (!Choice) return;
    std::string Text;
    ReadTextFile(
        QFile::encodeName(Choice->FileName).toStdString(), [&Text](std::string_view Chunk) {
            Text.append(Chunk);
            return Text.size() <= MaxWorkspaceFileBytes; // past it the reader refuses the whole
        });
    try {
        // Read into a separate workspace and moved over only when complete, so a faulty file
        // leaves the present names untouched.
        TWorkspace Read = ReadWorkspaceText(Text);
        FWorkspace = std::move(Read);
    } catch (const EWorkspaceFileError& E) {
        QMessageBox::warning(this, QStringLiteral("Open Workspace"),
                             QStringLiteral("%1\nNothing was read from \"%2\".")
                                 .arg(QString::fromStdString(E.what()), Choice->FileName));
        return;
    }
    // Set only after a successful read, so a refused file does not become the name proposed by the
    // next Save.
    FFileName = Choice->FileName;
    Refresh();
    StatusLabel->setText(QStringLiteral("The workspace is read."));
}

// Returns whether the caller may go on and drop the present names. An unmodified or empty
// workspace needs no question. Choosing Save and then cancelling the file dialog counts as a no,
// just like Cancel.
bool TWorkspaceWindow::OfferToSave() {
    if (!FWorkspace.Modified() || FWorkspace.Empty()) return true;
    const QMessageBox::StandardButton Answer = QMessageBox::question(
        this, QStringLiteral("Workspace"),
        QStringLiteral("The workspace has names that are not saved. Save them?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (Answer == QMessageBox::Save) return SaveWorkspace();
    return Answer == QMessageBox::Discard;
}

namespace {

// Asks about unsaved names when the main window is about to close.
class TCloseGuard : public QObject {
public:
    // As a child of Form the guard needs no other owner and goes when the form does.
    explicit TCloseGuard(TMainForm& Form) : QObject(&Form), FForm(Form) {
        Form.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched != &FForm || Event->type() != QEvent::Close) return false;
        // Asked for without creating it: if the window was never made, there are no names to lose.
        TWorkspaceWindow* W = WorkspaceWindowOf(FForm, false);
        if (W && !W->OfferToSave()) {
            // Both lines are needed: ignore tells Qt that the closing is refused, and returning
            // true keeps the form's own close handling from running.
            Event->ignore();
            return true;
        }
        return false;
    }

private:
    TMainForm& FForm;
};

} // namespace

// Finds the window by the object name its constructor sets, so the two strings must stay equal. It
// returns null only when there is none and Create is false. The window is a child of Form and
// closing merely hides it, so its names last until the form goes.
TWorkspaceWindow* WorkspaceWindowOf(TMainForm& Form, bool Create) {
    auto* W = Form.findChild<TWorkspaceWindow*>(QStringLiteral("WorkspaceWindow"),
                                                Qt::FindDirectChildrenOnly);
    if (!W && Create) W = new TWorkspaceWindow(Form, &Form);
    return W;
}

void InstallWorkspace(TMainForm& Form) {
    QMenu* Tools = ToolsMenu(Form);
    QAction* Show = MakeItem(Tools, QStringLiteral("&Workspace"), QStringLiteral("WorkspaceMI"));
    Show->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    QMenu* File = Form.FileMI;
    QAction* Before = File->findChild<QAction*>(QStringLiteral("FileSeparator"));
    // If the File menu has no such separator, the items go by the Exit item.
    if (!Before) Before = Form.FileExitMI;
    QAction* Save = MakeItem(File, QStringLiteral("Save &Workspace..."),
                             QStringLiteral("SaveWorkspaceMI"), Before);
    QAction* Open = MakeItem(File, QStringLiteral("Open Wor&kspace..."),
                             QStringLiteral("OpenWorkspaceMI"), Before);

    QObject::connect(Show, &QAction::triggered, &Form, [&Form, Show] {
        // Has to be read before the next line, which creates the window.
        const bool First = WorkspaceWindowOf(Form, false) == nullptr;
        TWorkspaceWindow* W = WorkspaceWindowOf(Form, true);
        if (First || !W->isVisible()) {
            // With the action added to it, the window answers the item's shortcut itself. A window
            // already on screen skips this block and stays where the user has put it.
            W->addAction(Show);
            PlaceBeside(W, &Form);
        }
        W->show();
        W->raise();
        W->activateWindow();
        W->ExpressionEdit->setFocus();
    });
    QObject::connect(Save, &QAction::triggered, &Form,
                     [&Form] { WorkspaceWindowOf(Form, true)->SaveWorkspace(); });
    QObject::connect(Open, &QAction::triggered, &Form,
                     [&Form] { WorkspaceWindowOf(Form, true)->OpenWorkspace(); });
    new TCloseGuard(Form);
}

} // namespace tessarin
