/*
 * Keeps one transcript, a start matrix plus the steps taken, and redraws the widgets from it. A
 * typed operation or a typed next matrix becomes a step through Take, which appends it and calls
 * Refresh; undo and a moved bar change the transcript and call Refresh too. Refresh rebuilds the
 * step list, has ShowSelected draw the selected matrix with its pivots, and refills the editable
 * grid from the current matrix. Input that raises EError goes to the message label and leaves the
 * transcript as it was. The constructor must have made every widget and both bar delegates before
 * its closing StartFromGrid, because Refresh uses them.
 */
#include "app/tools/rowreduce/RowReduceWindow.h"

#include "analysis/Analysis.h"
#include "analysis/RowOperationText.h"
#include "analysis/StepCheck.h"
#include "analysis/StepHint.h"
#include "analysis/StepText.h"
#include "app/form/Additions.h"
#include "app/form/MainForm.h"
#include "app/form/MatrixGrid.h"
#include "app/form/MenuItems.h"
#include "app/platform/ScreenFit.h"
#include "app/tools/analyse/FullTextView.h"
#include "calculator/GridReading.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

namespace tessarin {

namespace {

// Draws the bar of [A | B] at the left edge of the first column of B.
class TBarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Counted from 0; -1 matches no column of a cell, so no bar is drawn. A change shows only when
    // the cells are painted again, which is why the callers set it just before they refill the
    // grid.
    int BarCol = -1;

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        // The cell is painted first so that its background does not cover the line. The line is
        // drawn per cell, and the pieces of all rows join into one bar.
        QStyledItemDelegate::paint(Painter, Option, Index);
        if (Index.column() != BarCol) return;
        // The view paints all its cells with the same painter, so the wider pen must not leak into
        // the next cell.
        Painter->save();
        Painter->setPen(QPen(Option.palette.color(QPalette::WindowText), 2));
        Painter->drawLine(Option.rect.topLeft(), Option.rect.bottomLeft());
        Painter->restore();
    }
};

// The next matrix's grid: Enter, when no cell is being edited, asks for the
// check (while editing it only ends the edit, as in every grid).
class TNextGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // May be left empty; Enter then does what it does in a plain table.
    std::function<void()> OnEnter;

protected:
    // Both Enter keys count, the main one and the one on the keypad. A handled Enter is not passed
    // on to the table, and every other key is, so that arrows and typing into a cell keep working.
    void keyPressEvent(QKeyEvent* Event) override {
        const bool Enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
        if (Enter && state() != QAbstractItemView::EditingState && OnEnter) {
            OnEnter();
            return;
        }
        QTableWidget::keyPressEvent(Event);
    }
};

QString Q(const std::string& Text) {
    return QString::fromStdString(Text);
}

// A cell as the student typed it, as exact number text: blanks trimmed, the
// Unicode minus and a leading "+" taken, ".5" as "0.5".
std::string CellNumber(const QString& Cell) {
    // Trimming comes first, since the sign tests below look only at the first character. For
    // example " +.5 " becomes "+.5", then ".5", and at last "0.5".
    QString Text = Cell.trimmed();
    Text.replace(QChar(0x2212), QLatin1Char('-'));
    if (Text.startsWith(QLatin1Char('+'))) Text.remove(0, 1);
    // The sign is set aside so that the zero goes between it and the point: "-.5" has the digits
    // ".5" and becomes "-0.5". A leading comma gets its zero in the same way, and an empty cell
    // stays empty text.
    const bool Negative = Text.startsWith(QLatin1Char('-'));
    const QString Digits = Negative ? Text.mid(1) : Text;
    if (Digits.startsWith(QLatin1Char('.')) || Digits.startsWith(QLatin1Char(',')))
        Text = (Negative ? QStringLiteral("-0") : QStringLiteral("0")) + Digits;
    return Text.toStdString();
}

// Replaces the whole content of Grid with M. Every cell gets a new item, so bold pivots and typed
// text from the matrix before do not survive. The size is set first because an item can only be
// placed inside the table.
void Fill(QTableWidget* Grid, const TFractionMatrix& M, bool Editable) {
    Grid->setRowCount(M.Rows);
    Grid->setColumnCount(M.Cols);
    for (int r = 0; r < M.Rows; ++r)
        for (int c = 0; c < M.Cols; ++c) {
            auto* Item = new QTableWidgetItem(Q(M.At(r, c)));
            Item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Flags are cleared per item, so the shown matrix can still be selected but not
            // changed.
            if (!Editable) Item->setFlags(Item->flags() & ~Qt::ItemIsEditable);
            // The table takes ownership of the item and deletes the one that was in the cell.
            Grid->setItem(r, c, Item);
        }
    Grid->resizeColumnsToContents();
}

// Describes the matrix for accessible descriptions, where the drawn bar cannot be seen. With 4
// columns of which 1 is right of the bar, it says "bar before column 4" (4 - 1 + 1); without a bar
// that part is left out.
QString SizeDescription(const TFractionMatrix& M, int AugmentedCols) {
    QString Text = QStringLiteral("%1 rows, %2 columns").arg(M.Rows).arg(M.Cols);
    if (AugmentedCols > 0)
        Text += QStringLiteral(", bar before column %1").arg(M.Cols - AugmentedCols + 1);
    return Text;
}

// The visible line of a step in the list. Index counts from 1, and a step found as two operations
// shows both, joined by "then".
QString StepCaption(int Index, const TTranscriptStep& Step) {
    QString Text = QStringLiteral("%1. ").arg(Index) + Q(OperationUnicode(Step.Operation));
    if (Step.Second) Text += QStringLiteral(", then ") + Q(OperationUnicode(*Step.Second));
    return Text;
}

// The same step in words, set as the accessible text of the list item whose caption holds the
// symbols.
QString StepWords(int Index, const TTranscriptStep& Step) {
    QString Text = QStringLiteral("Step %1: ").arg(Index) + Q(CourseWords(Step.Operation));
    if (Step.Second) Text += QStringLiteral(", then ") + Q(CourseWords(*Step.Second));
    return Text;
}

QPushButton* Button(const QString& Caption, const QString& Name, QWidget* Parent) {
    auto* B = new QPushButton(Caption, Parent);
    B->setObjectName(Name);
    B->setAutoDefault(false);
    return B;
}

// The buddy gets the focus when the caption's mnemonic is pressed, so Buddy must already exist
// when the label is made.
QLabel* Label(const QString& Caption, QWidget* Buddy, QWidget* Parent) {
    auto* L = new QLabel(Caption, Parent);
    L->setBuddy(Buddy);
    return L;
}

} // namespace

// Builds the widgets, lays them out, connects them and then loads the grid's matrix. Parent is
// used at once for its font, so it must not be null.
TRowReduceWindow::TRowReduceWindow(TMainForm& Form, QWidget* Parent)
    : QWidget(Parent, Qt::Window), FForm(Form) {
    setObjectName(QStringLiteral("RowReduceWindow"));
    setWindowTitle(QStringLiteral("Row Reduce"));
    setAccessibleName(QStringLiteral("Row Reduce"));
    setFont(Parent->font()); // a window of its own does not take its parent's font
    // Qt quits when the last window with this attribute closes; without it, this window does not
    // count as one that keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(560, 520); // fits beside the main window on a 1366 x 768 screen

    BarEdit = new QSpinBox(this);
    BarEdit->setObjectName(QStringLiteral("BarEdit"));
    // A spin box shows this text at its minimum, so it stands for 0 as long as StartFromGrid keeps
    // the range starting there.
    BarEdit->setSpecialValueText(QStringLiteral("no bar"));
    BarEdit->setAccessibleName(QStringLiteral("Bar after column"));
    BarEdit->setAccessibleDescription(QStringLiteral(
        "The columns right of the bar are the right-hand side [A | B]; 0 is no bar"));
    StartBtn = Button(QStringLiteral("&Start from Grid"), QStringLiteral("StartBtn"), this);
    StartBtn->setToolTip(QStringLiteral("Start again from the matrix in the main window's grid"));

    StepList = new QListWidget(this);
    StepList->setObjectName(QStringLiteral("StepList"));
    StepList->setAccessibleName(QStringLiteral("Transcript"));
    StepList->setAccessibleDescription(
        QStringLiteral("Every step taken; the matrix of the selected one is shown beside"));

    // Each grid has a delegate of its own, holding its own bar column. A view does not own its
    // delegate, so the window is made its parent. Refresh and ShowSelected cast the delegate back
    // to TBarDelegate; giving a grid another kind of delegate would break those casts.
    auto* Bar = new TBarDelegate(this);
    MatrixView = new QTableWidget(this);
    MatrixView->setObjectName(QStringLiteral("MatrixView"));
    MatrixView->setAccessibleName(QStringLiteral("Matrix"));
    MatrixView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MatrixView->setItemDelegate(Bar);
    FormLabel = new QLabel(this);
    FormLabel->setObjectName(QStringLiteral("FormLabel"));
    FormLabel->setWordWrap(true);
    FormLabel->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);

    OperationEdit = new QLineEdit(this);
    OperationEdit->setObjectName(QStringLiteral("OperationEdit"));
    OperationEdit->setAccessibleName(QStringLiteral("Operation"));
    OperationEdit->setPlaceholderText(QStringLiteral("R2 <- R2 - 3R1,  1/2 R3,  R1 <-> R2"));
    OperationEdit->setAccessibleDescription(
        QStringLiteral("A row operation such as R2 <- R2 - 3R1; Enter applies it exactly"));
    ApplyBtn = Button(QStringLiteral("A&pply"), QStringLiteral("ApplyBtn"), this);

    auto* NextBar = new TBarDelegate(this);
    auto* Next = new TNextGrid(this);
    NextGrid = Next;
    NextGrid->setObjectName(QStringLiteral("NextGrid"));
    NextGrid->setAccessibleName(QStringLiteral("Next matrix"));
    NextGrid->setAccessibleDescription(QStringLiteral(
        "Write the matrix after your next step, fractions allowed; Enter checks it"));
    NextGrid->setItemDelegate(NextBar);
    // Typing on a selected cell starts an edit at once, so a matrix can be filled in from the
    // keyboard.
    NextGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    CheckBtn = Button(QStringLiteral("&Check"), QStringLiteral("CheckBtn"), this);

    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setWordWrap(true);
    MessageLabel->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);

    UndoBtn = Button(QStringLiteral("&Undo Step"), QStringLiteral("UndoBtn"), this);
    HintBtn = Button(QStringLiteral("&Hint"), QStringLiteral("HintBtn"), this);
    SolutionBtn =
        Button(QStringLiteral("&Worked Solution..."), QStringLiteral("SolutionBtn"), this);
    CopyTextBtn = Button(QStringLiteral("Copy as &Text"), QStringLiteral("CopyTextBtn"), this);
    CopyLatexBtn = Button(QStringLiteral("Copy as &LaTeX"), QStringLiteral("CopyLatexBtn"), this);
    CopyMarkdownBtn =
        Button(QStringLiteral("Copy as Mar&kdown"), QStringLiteral("CopyMarkdownBtn"), this);
    CloseBtn = Button(QStringLiteral("Close"), QStringLiteral("CloseBtn"), this);

    for (QTableWidget* Grid : {MatrixView, static_cast<QTableWidget*>(NextGrid)}) {
        Grid->horizontalHeader()->hide();
        Grid->verticalHeader()->hide();
        Grid->setTabKeyNavigation(false); // Tab leaves the grid; arrows move in it
    }

    auto* Layout = new QVBoxLayout(this);
    auto* Top = new QHBoxLayout;
    Top->addWidget(Label(QStringLiteral("&Bar after column:"), BarEdit, this));
    Top->addWidget(BarEdit);
    Top->addStretch();
    Top->addWidget(StartBtn);
    Layout->addLayout(Top);
    auto* Middle = new QGridLayout;
    Middle->addWidget(Label(QStringLiteral("T&ranscript:"), StepList, this), 0, 0);
    Middle->addWidget(Label(QStringLiteral("&Matrix:"), MatrixView, this), 0, 1);
    Middle->addWidget(StepList, 1, 0, 2, 1);
    Middle->addWidget(MatrixView, 1, 1);
    Middle->addWidget(FormLabel, 2, 1);
    Middle->setColumnStretch(0, 2);
    Middle->setColumnStretch(1, 3);
    Layout->addLayout(Middle, 3);
    auto* Operation = new QHBoxLayout;
    Operation->addWidget(Label(QStringLiteral("&Operation:"), OperationEdit, this));
    Operation->addWidget(OperationEdit, 1);
    Operation->addWidget(ApplyBtn);
    Layout->addLayout(Operation);
    auto* NextRow = new QHBoxLayout;
    NextRow->addWidget(Label(QStringLiteral("&Next matrix:"), NextGrid, this));
    NextRow->addStretch();
    NextRow->addWidget(CheckBtn);
    Layout->addLayout(NextRow);
    Layout->addWidget(NextGrid, 2);
    Layout->addWidget(MessageLabel);
    auto* Buttons = new QHBoxLayout;
    for (QPushButton* B : {UndoBtn, HintBtn, SolutionBtn})
        Buttons->addWidget(B);
    Buttons->addStretch();
    for (QPushButton* B : {CopyTextBtn, CopyLatexBtn, CopyMarkdownBtn, CloseBtn})
        Buttons->addWidget(B);
    Layout->addLayout(Buttons);

    // The order of reading: top to bottom, left to right.
    setTabOrder(BarEdit, StartBtn);
    setTabOrder(StartBtn, StepList);
    setTabOrder(StepList, MatrixView);
    setTabOrder(MatrixView, OperationEdit);
    setTabOrder(OperationEdit, ApplyBtn);
    setTabOrder(ApplyBtn, CheckBtn);
    // Check sits in the row above the grid, so it comes before the grid in the order too.
    setTabOrder(CheckBtn, NextGrid);

    connect(BarEdit, &QSpinBox::valueChanged, this, &TRowReduceWindow::BarChanged);
    connect(StartBtn, &QPushButton::clicked, this, &TRowReduceWindow::StartFromGrid);
    connect(StepList, &QListWidget::currentRowChanged, this, &TRowReduceWindow::ShowSelected);
    connect(OperationEdit, &QLineEdit::returnPressed, this, &TRowReduceWindow::ApplyOperation);
    connect(ApplyBtn, &QPushButton::clicked, this, &TRowReduceWindow::ApplyOperation);
    Next->OnEnter = [this] { CheckNextMatrix(); };
    connect(CheckBtn, &QPushButton::clicked, this, &TRowReduceWindow::CheckNextMatrix);
    connect(UndoBtn, &QPushButton::clicked, this, &TRowReduceWindow::UndoStep);
    connect(HintBtn, &QPushButton::clicked, this, &TRowReduceWindow::ShowHint);
    connect(SolutionBtn, &QPushButton::clicked, this, &TRowReduceWindow::ShowWorkedSolution);
    connect(CopyTextBtn, &QPushButton::clicked, this,
            [this] { Copy(TranscriptText, QStringLiteral("text")); });
    connect(CopyLatexBtn, &QPushButton::clicked, this,
            [this] { Copy(TranscriptLatex, QStringLiteral("LaTeX")); });
    connect(CopyMarkdownBtn, &QPushButton::clicked, this,
            [this] { Copy(TranscriptMarkdown, QStringLiteral("Markdown")); });
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    auto* CloseKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(CloseKey, &QShortcut::activated, this, &QWidget::close);

    // Comes last: it fills the widgets made above, and the window then opens with a transcript
    // already started.
    StartFromGrid();
}

QString TRowReduceWindow::Message() const {
    return MessageLabel->text();
}

QString TRowReduceWindow::FormText() const {
    return FormLabel->text();
}

void TRowReduceWindow::SetMessage(const QString& Text) {
    MessageLabel->setText(Text);
}

// Throws away the present transcript and begins one with no steps and no bar. The grid in the main
// window is only read.
void TRowReduceWindow::StartFromGrid() {
    const TMatrix M = ReadGridNumbers(*FForm.MatrixGrid);
    // The exact values of the numbers the grid shows, row by row.
    const std::vector<std::string> Texts = CellTexts(M);
    std::vector<std::string> Cells;
    // CellTexts lists the values column by column and ExactFractionMatrix takes them row by row,
    // so they are reordered here. In a 2 x 3 matrix the cell in row 0, column 1 is read from index
    // 1 * 2 + 0 = 2 and becomes the second entry of Cells.
    for (int r = 0; r < M.FRows; ++r)
        for (int c = 0; c < M.FCols; ++c)
            Cells.push_back(Texts[size_t(c) * size_t(M.FRows) + size_t(r)]);
    FTranscript = TTranscript{ExactFractionMatrix(M.FRows, M.FCols, Cells), 0, {}};
    // Changing the range or the value would otherwise call BarChanged and refresh the window
    // early. The bar is set to 0 here, which agrees with the 0 augmented columns just stored.
    const QSignalBlocker Quiet(BarEdit);
    // The upper limit leaves at least one column right of the bar: 4 columns allow 0 to 3. A
    // single column leaves no place for a bar, so the box is disabled.
    BarEdit->setRange(0, M.FCols - 1);
    BarEdit->setValue(0);
    BarEdit->setEnabled(M.FCols > 1);
    Refresh();
    SetMessage(QStringLiteral("Started from the grid's %1 x %2 matrix").arg(M.FRows).arg(M.FCols));
}

// The box counts the columns left of the bar and the transcript those right of it: with 4 columns,
// 3 in the box gives 1 augmented column. 0 means no bar, not that all 4 columns lie right of it.
// The refresh selects the last step again and replaces numbers typed into the next grid but not
// yet taken.
void TRowReduceWindow::BarChanged() {
    const int Cols = FTranscript.Start.Cols;
    FTranscript.AugmentedCols = BarEdit->value() == 0 ? 0 : Cols - BarEdit->value();
    Refresh();
}

// Both ways of taking a step end here. The step must already hold its resulting matrix, since
// nothing is computed or checked at this point. Callers set their message afterwards.
void TRowReduceWindow::Take(TTranscriptStep Step) {
    FTranscript.Steps.push_back(std::move(Step));
    Refresh();
}

// Parses the text against the number of rows, applies it and takes the result as a step. The text
// is cleared only on success; after an error it stays, selected, so that it can be corrected or
// typed over.
void TRowReduceWindow::ApplyOperation() {
    const std::string Text = OperationEdit->text().toStdString();
    try {
        const TFractionMatrix& Current = FTranscript.Current();
        const TRowOperation Op = ParseRowOperation(Text, Current.Rows);
        // The result is finished before Take is called, because appending a step can move the
        // stored steps in memory and Current is not to be used after that.
        TFractionMatrix After = Applied(Current, Op);
        Take({Op, std::nullopt, std::move(After)});
        OperationEdit->clear();
        SetMessage(Q(OperationUnicode(Op)) + QStringLiteral(": applied"));
    } catch (const EError& E) {
        SetMessage(Q(E.what()));
        OperationEdit->selectAll();
    }
}

// Lets CheckStep find the operation that leads from the current matrix to the typed one. Only a
// verdict of one or two operations adds a step; with other verdicts or unreadable numbers the
// typed matrix stays in the grid for correction.
void TRowReduceWindow::CheckNextMatrix() {
    const TFractionMatrix& Current = FTranscript.Current();
    std::vector<std::string> Cells;
    // Read row by row, as ExactFractionMatrix expects. Refresh gave the grid the size of the
    // current matrix, so the number of cells fits. A cell without an item counts as empty text.
    for (int r = 0; r < NextGrid->rowCount(); ++r)
        for (int c = 0; c < NextGrid->columnCount(); ++c) {
            const QTableWidgetItem* Item = NextGrid->item(r, c);
            Cells.push_back(CellNumber(Item ? Item->text() : QString()));
        }
    try {
        const TFractionMatrix Next = ExactFractionMatrix(Current.Rows, Current.Cols, Cells);
        const TStepVerdict Verdict = CheckStep(Current, Next);
        const QString Sentence = Q(VerdictSentence(Verdict));
        if (Verdict.Kind == TVerdictKind::Correct || Verdict.Kind == TVerdictKind::TwoOperations) {
            std::optional<TRowOperation> Second;
            // Second stays empty for a single operation, and the captions say "then" only when it
            // is set.
            if (Verdict.Kind == TVerdictKind::TwoOperations) Second = Verdict.Second;
            Take({Verdict.Operation, Second, Next});
        } else if (Verdict.Kind == TVerdictKind::Wrong) {
            // Moves to the cell the verdict names, so the student can type the correction there.
            NextGrid->setCurrentCell(Verdict.Row, Verdict.Col);
        }
        SetMessage(Sentence);
    } catch (const EError& E) {
        SetMessage(Q(E.what()));
    }
}

void TRowReduceWindow::UndoStep() {
    if (FTranscript.Steps.empty()) return;
    // Copied before the removal, because the message below still needs the operation. The early
    // return above covers calls that do not come through the button, which is disabled when there
    // are no steps.
    const TTranscriptStep Last = FTranscript.Steps.back();
    FTranscript.Steps.pop_back();
    Refresh();
    SetMessage(QStringLiteral("Undone: ") + Q(OperationUnicode(Last.Operation)));
}

// The hint is for the current matrix at the end of the transcript, even when an earlier step is
// selected in the list.
void TRowReduceWindow::ShowHint() {
    try {
        SetMessage(Q(NextStepHint(FTranscript.Current(), FTranscript.AugmentedCols)));
    } catch (const EError& E) {
        SetMessage(Q(E.what()));
    }
}

void TRowReduceWindow::ShowWorkedSolution() {
    try {
        // Override cursors are stacked, so the wait cursor has to be taken off both after success
        // and after an error, or it would stay for the whole program.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const TWorkedSolution S = WorkedFrom(FTranscript.Current(), FTranscript.AugmentedCols);
        QApplication::restoreOverrideCursor();
        auto* View = new TFullTextView(QStringLiteral("Worked Solution"), Q(WorkedText(S)), this);
        View->show();
    } catch (const EError& E) {
        QApplication::restoreOverrideCursor();
        SetMessage(Q(E.what()));
    }
}

// Render is one of the transcript's text functions, which share this signature; What only names
// the format in the message. The whole transcript is copied, whichever step is selected.
void TRowReduceWindow::Copy(std::string (*Render)(const TTranscript&), const QString& What) {
    QApplication::clipboard()->setText(Q(Render(FTranscript)));
    SetMessage(QStringLiteral("Transcript copied as ") + What);
}

void TRowReduceWindow::Refresh() {
    // Clearing and refilling the list would report changes of the current row and draw matrices in
    // between. With the signals blocked, ShowSelected runs once, by the direct call after the last
    // row is selected.
    const QSignalBlocker Quiet(StepList);
    StepList->clear();
    auto* Start = new QListWidgetItem(QStringLiteral("Start"), StepList);
    Start->setData(Qt::AccessibleTextRole, QStringLiteral("Start: the grid's matrix"));
    for (size_t i = 0; i < FTranscript.Steps.size(); ++i) {
        auto* Item = new QListWidgetItem(StepCaption(int(i) + 1, FTranscript.Steps[i]), StepList);
        Item->setData(Qt::AccessibleTextRole, StepWords(int(i) + 1, FTranscript.Steps[i]));
    }
    StepList->setCurrentRow(StepList->count() - 1);
    ShowSelected();
    // The zero-based index of the first column right of the bar: 4 columns with 1 augmented give
    // 3. It is set before the grid is filled and painted.
    const int Bar =
        FTranscript.AugmentedCols > 0 ? FTranscript.Current().Cols - FTranscript.AugmentedCols : -1;
    static_cast<TBarDelegate*>(NextGrid->itemDelegate())->BarCol = Bar;
    Fill(NextGrid, FTranscript.Current(), true);
    NextGrid->setAccessibleDescription(
        QStringLiteral("Write the matrix after your next step, fractions allowed; Enter checks "
                       "it. ") +
        SizeDescription(FTranscript.Current(), FTranscript.AugmentedCols));
    UndoBtn->setEnabled(!FTranscript.Steps.empty());
}

void TRowReduceWindow::ShowSelected() {
    // Without a current row the list reports -1, which is shown as the start matrix. Row 0 is the
    // start and row 3 is the matrix after Steps[2].
    const int Row = std::max(0, StepList->currentRow());
    const TFractionMatrix& M =
        Row == 0 ? FTranscript.Start : FTranscript.Steps[size_t(Row - 1)].After;
    const int Bar = FTranscript.AugmentedCols > 0 ? M.Cols - FTranscript.AugmentedCols : -1;
    static_cast<TBarDelegate*>(MatrixView->itemDelegate())->BarCol = Bar;
    // The matrix is drawn before its pivots are looked for: the loop below needs the items, and if
    // the analysis raises an error the numbers are still shown, with the error in the label.
    Fill(MatrixView, M, false);
    QString PivotText;
    try {
        for (const TPosition& P : PivotPositions(M)) {
            QTableWidgetItem* Item = MatrixView->item(P.Row, P.Col);
            QFont Bold = Item->font();
            Bold.setBold(true);
            Item->setFont(Bold);
            Item->setBackground(palette().color(QPalette::AlternateBase));
            // The accessible text says "pivot" as well, since bold type and colour are not spoken.
            Item->setData(Qt::AccessibleTextRole, Item->text() + QStringLiteral(", pivot"));
            PivotText += (PivotText.isEmpty() ? QString() : QStringLiteral("; ")) +
                         QStringLiteral("row %1, column %2").arg(P.Row + 1).arg(P.Col + 1);
        }
        // Joins the form, with a capital first letter, and the pivots counted from 1. Pivots at
        // (0, 0) and (1, 2) end the text with "pivots in row 1, column 1; row 2, column 3".
        const QString Form = Q(EchelonText(EchelonFormOf(M)));
        FormLabel->setText((Form.left(1).toUpper() + Form.mid(1)) +
                           (PivotText.isEmpty() ? QStringLiteral("; no pivots")
                                                : QStringLiteral("; pivots in ") + PivotText));
    } catch (const EError& E) {
        FormLabel->setText(Q(E.what()));
    }
    MatrixView->setAccessibleDescription(SizeDescription(M, FTranscript.AugmentedCols) +
                                         QStringLiteral(". ") + FormLabel->text());
}

void InstallRowReduceWindow(TMainForm& Form) {
    QAction* Item =
        MakeItem(ToolsMenu(Form), QStringLiteral("&Row Reduce..."), QStringLiteral("RowReduceMI"));
    Item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    QObject::connect(Item, &QAction::triggered, &Form, [&Form] {
        // Looked up by the object name set in the constructor, so the two names must agree.
        // Closing only hides the window, so a later use finds the same one. It is placed only when
        // new and afterwards stays where the user moved it.
        auto* Window = Form.findChild<TRowReduceWindow*>(QStringLiteral("RowReduceWindow"));
        if (!Window) {
            Window = new TRowReduceWindow(Form, &Form);
            PlaceBeside(Window, &Form);
        }
        Window->show();
        Window->raise();
        Window->activateWindow();
        Window->OperationEdit->setFocus();
    });
}

} // namespace tessarin
