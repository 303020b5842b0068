/*
 * Shows the answers about the grid's matrix on tabbed pages and follows the grid as it changes. A
 * change reaches Follow through ScheduleFollow; Follow packs the grid, the memory and the page's
 * choices into one input and submits it to the worker, whose report comes back to ShowPageReport
 * on the window's thread. Job numbers discard overtaken reports, and generation numbers tell
 * PageChanged whether a page's answers are out of date. FStepSource carries a suggested task to
 * the Steps page, for Inv and Det with the matrix as it was before the command.
 */
#include "app/tools/analyse/AnalyseWindow.h"

#include "analysis/report/AnalyseWorker.h"
#include "app/form/Additions.h"
#include "app/form/MainForm.h"
#include "app/form/MatrixGrid.h"
#include "app/form/MenuItems.h"
#include "app/platform/Logging.h"
#include "app/platform/ScreenFit.h"
#include "app/tools/analyse/PlanePicture.h"
#include "app/tools/analyse/ResultSection.h"
#include "calculator/GridReading.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tessarin {

namespace {

// The grid as the analysis takes it: the exact values the calculator carries
// for it where it knows them (Exact set), else the decimals shown. Made on
// the thread that owns the decimal separator.
TExactCells GridMatrix(TMainForm& Form, bool* Exact = nullptr,
                       std::optional<TExactMatrix>* Value = nullptr) {
    TExactCells G;
    G.M = ReadGridNumbers(*Form.MatrixGrid);
    std::optional<TExactMatrix> Known = Form.Calculator().GridExactValue();
    // The texts are taken from Known before it is moved out to Value below, which would leave
    // nothing to read.
    G.Texts = Known ? ExactTexts(*Known) : CellTexts(G.M);
    if (Exact) *Exact = Known.has_value();
    if (Value) *Value = std::move(Known);
    return G;
}

} // namespace

// One page: its options (if any) above a scrolling list of answers, and the
// matrix generation its answers belong to.
struct TAnalyseWindow::TPageView {
    const TPageKind* Kind = nullptr;
    QWidget* Page = nullptr;
    QWidget* Answers = nullptr;
    QVBoxLayout* AnswerLayout = nullptr;
    // Compared with FGeneration when the page's tab is opened: a difference makes PageChanged
    // compute the page again. 0 is also written here by hand to mark the answers as old.
    uint64_t ShownGeneration = 0;
    // The right-hand side chooser of this page, if it has one.
    QComboBox* RightSide = nullptr;
};

// Builds a page for each entry of ReportPages, then the timer, the grid connections and the
// worker. No job starts here: Follow does nothing until the window is visible, and showEvent calls
// it then.
TAnalyseWindow::TAnalyseWindow(TMainForm& Form, QWidget* Parent)
    : QWidget(Parent, Qt::Window), FForm(Form) {
    setObjectName(QStringLiteral("AnalyseWindow"));
    setWindowTitle(QStringLiteral("Analyse"));
    setFont(Form.font());
    resize(560, 600);
    auto* Outer = new QVBoxLayout(this);
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("AnalyseStatus"));
    Outer->addWidget(FStatus);
    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("AnalysePages"));
    Outer->addWidget(FTabs);
    for (const TPageKind& Kind : ReportPages()) {
        auto View = std::make_unique<TPageView>();
        // A pointer into the page table, not a copy, so the table must outlive the window's use of
        // it.
        View->Kind = &Kind;
        View->Page = new QWidget(FTabs);
        View->Page->setObjectName(QString::fromStdString(Kind.Name) + QStringLiteral("Page"));
        auto* Layout = new QVBoxLayout(View->Page);
        if (QWidget* Options = MakeOptions(Kind)) {
            Layout->addWidget(Options);
            // The search goes through nested widgets too, so it also finds the Steps page's
            // chooser, which sits in a box of its own. Pages without a chooser get null.
            View->RightSide = Options->findChild<QComboBox*>(QStringLiteral("RightSide"));
        }
        auto* Scroll = new QScrollArea(View->Page);
        Scroll->setWidgetResizable(true);
        View->Answers = new QWidget(Scroll);
        View->AnswerLayout = new QVBoxLayout(View->Answers);
        // The stretch stays the last item: ShowPageReport inserts its widgets from index 0, so
        // they all land above it and stay packed at the top.
        View->AnswerLayout->addStretch();
        Scroll->setWidget(View->Answers);
        Layout->addWidget(Scroll);
        FTabs->addTab(View->Page, QString::fromStdString(Kind.Caption));
        FPages.push_back(std::move(View));
    }
    // Connected only after the pages are added, because adding the first tab already emits
    // currentChanged, at a time when FPages is still empty and PageChanged would index into it.
    connect(FTabs, &QTabWidget::currentChanged, this, &TAnalyseWindow::PageChanged);

    FWorkingTimer = new QTimer(this);
    FWorkingTimer->setSingleShot(true);
    FWorkingTimer->setInterval(WorkingDelayMs);
    connect(FWorkingTimer, &QTimer::timeout, this, &TAnalyseWindow::ShowWorking);

    // Every change of a cell or of the grid's size; a command that rewrites
    // all cells gives one job, not one per cell.
    QAbstractItemModel* Model = Form.MatrixGrid->model();
    connect(Model, &QAbstractItemModel::dataChanged, this, &TAnalyseWindow::ScheduleFollow);
    connect(Model, &QAbstractItemModel::rowsInserted, this, &TAnalyseWindow::ScheduleFollow);
    connect(Model, &QAbstractItemModel::rowsRemoved, this, &TAnalyseWindow::ScheduleFollow);
    connect(Model, &QAbstractItemModel::columnsInserted, this, &TAnalyseWindow::ScheduleFollow);
    connect(Model, &QAbstractItemModel::columnsRemoved, this, &TAnalyseWindow::ScheduleFollow);
    connect(Model, &QAbstractItemModel::modelReset, this, &TAnalyseWindow::ScheduleFollow);

    // The report travels as a shared pointer captured by the queued call, so it stays alive until
    // ShowPageReport has read it, whatever the worker does next.
    FWorker = std::make_unique<TAnalyseWorker>(
        [this](uint64_t Job, std::shared_ptr<const TReportPage> Page) {
            // On the worker thread: hand the page to the window's thread. The
            // worker never calls this once it is destroyed, and a call queued
            // before that is dropped with the window.
            QMetaObject::invokeMethod(
                this, [this, Job, Page = std::move(Page)] { ShowPageReport(Job, *Page); },
                Qt::QueuedConnection);
        });
}

// Defined here because TPageView is complete only in this file, and destroying FPages has to
// delete its pages.
TAnalyseWindow::~TAnalyseWindow() = default;

// Returns the row of choices above a page's answers, or null for a page without any, which the
// constructor then leaves out of the layout. In each chooser the initial items and values are set
// before the signal is connected, since filling an empty combo box already changes its index and
// would call ChoiceChanged before the pages exist.
QWidget* TAnalyseWindow::MakeOptions(const TPageKind& Kind) {
    auto RightSideChooser = [this](QWidget* Parent, QHBoxLayout* Row) {
        auto* Label = new QLabel(QStringLiteral("&Right-hand side:"), Parent);
        auto* Choice = new QComboBox(Parent);
        Choice->setObjectName(QStringLiteral("RightSide"));
        // The order matters: Follow takes index 1 as Memory. The chooser on the Steps page must
        // list the same two in the same order.
        Choice->addItems({QStringLiteral("Last column of the grid"), QStringLiteral("Memory")});
        Label->setBuddy(Choice);
        Row->addWidget(Label);
        Row->addWidget(Choice);
        connect(Choice, &QComboBox::currentIndexChanged, this, &TAnalyseWindow::ChoiceChanged);
    };
    const std::string& Name = Kind.Name;
    if (Name != "Solve" && Name != "Functions" && Name != "Steps") return nullptr;
    auto* Options = new QWidget(this);
    auto* Row = new QHBoxLayout(Options);
    Row->setContentsMargins(0, 0, 0, 0);
    if (Name == "Solve") RightSideChooser(Options, Row);
    if (Name == "Functions") {
        auto* Label = new QLabel(QStringLiteral("Power &k:"), Options);
        FPower = new QSpinBox(Options);
        FPower->setObjectName(QStringLiteral("Power"));
        FPower->setRange(-1000, 1000);
        FPower->setValue(2);
        Label->setBuddy(FPower);
        Row->addWidget(Label);
        Row->addWidget(FPower);
        connect(FPower, &QSpinBox::valueChanged, this, &TAnalyseWindow::ChoiceChanged);
    }
    if (Name == "Steps") MakeStepOptions(Options, Row);
    Row->addStretch();
    return Options;
}

// The Steps page's choices: the task (Alt+K: the page's tab has Alt+T), the
// line of a cofactor expansion, the right-hand side, and the copy of the
// whole solution.
void TAnalyseWindow::MakeStepOptions(QWidget* Options, QHBoxLayout* Row) {
    auto* Label = new QLabel(QStringLiteral("Tas&k:"), Options);
    FStepTask = new QComboBox(Options);
    FStepTask->setObjectName(QStringLiteral("StepTask"));
    // The caption is what the user sees; the key is kept as item data, and StepTask,
    // UpdateStepOptions and ApplyStepSuggestion work with the key alone.
    for (const TStepTaskName& Task : StepTasks())
        FStepTask->addItem(QString::fromStdString(Task.Caption), QString::fromStdString(Task.Key));
    Label->setBuddy(FStepTask);
    Row->addWidget(Label);
    Row->addWidget(FStepTask);
    connect(FStepTask, &QComboBox::currentIndexChanged, this, [this] {
        UpdateStepOptions();
        ChoiceChanged();
    });

    auto* AlongLabel = new QLabel(QStringLiteral("&Along:"), Options);
    AlongLabel->setObjectName(QStringLiteral("StepAlongLabel"));
    FStepAlong = new QComboBox(Options);
    FStepAlong->setObjectName(QStringLiteral("StepAlong"));
    FStepAlong->setToolTip(QStringLiteral("The row or column the cofactor expansion runs along"));
    // Filled to the largest order for now, as no matrix has been read yet; Follow fits the list to
    // the actual matrix.
    FitStepAlong(MaxCofactorOrder);
    AlongLabel->setBuddy(FStepAlong);
    Row->addWidget(AlongLabel);
    Row->addWidget(FStepAlong);
    connect(FStepAlong, &QComboBox::currentIndexChanged, this, &TAnalyseWindow::ChoiceChanged);

    // The right-hand side chooser in a box of its own, hidden for the tasks
    // without one.
    FStepRightSide = new QWidget(Options);
    FStepRightSide->setObjectName(QStringLiteral("StepRightSide"));
    auto* Side = new QHBoxLayout(FStepRightSide);
    Side->setContentsMargins(0, 0, 0, 0);
    auto* SideLabel = new QLabel(QStringLiteral("&Right-hand side:"), FStepRightSide);
    auto* Choice = new QComboBox(FStepRightSide);
    Choice->setObjectName(QStringLiteral("RightSide"));
    Choice->addItems({QStringLiteral("Last column of the grid"), QStringLiteral("Memory")});
    SideLabel->setBuddy(Choice);
    Side->addWidget(SideLabel);
    Side->addWidget(Choice);
    connect(Choice, &QComboBox::currentIndexChanged, this, &TAnalyseWindow::ChoiceChanged);
    Row->addWidget(FStepRightSide);

    FCopyWhole =
        new QPushButton(QStringLiteral("Copy &whole solution as LaTeX / Markdown"), Options);
    FCopyWhole->setObjectName(QStringLiteral("StepCopyWhole"));
    FCopyWhole->setToolTip(QStringLiteral(
        "Puts the whole worked solution on the clipboard: as LaTeX (a document body for "
        "pdflatex with amsmath) or as Markdown"));
    auto* Menu = new QMenu(FCopyWhole);
    QAction* Latex = Menu->addAction(QStringLiteral("As &LaTeX"));
    Latex->setObjectName(QStringLiteral("StepCopyWholeLatex"));
    QAction* Markdown = Menu->addAction(QStringLiteral("As &Markdown"));
    Markdown->setObjectName(QStringLiteral("StepCopyWholeMarkdown"));
    connect(Latex, &QAction::triggered, this, [this] { CopyWhole(true); });
    connect(Markdown, &QAction::triggered, this, [this] { CopyWhole(false); });
    FCopyWhole->setMenu(Menu);
    FCopyWhole->setEnabled(false);
    Row->addStretch();
    Row->addWidget(FCopyWhole);
    // Called last because it shows or hides the line chooser, its label and the right-hand side
    // box, which all have to exist by now.
    UpdateStepOptions();
}

void TAnalyseWindow::FitStepAlong(int Order) {
    // The rows and columns of the matrix, up to the largest order expanded;
    // the choice stays when the new matrix has its line.
    Order = std::clamp(Order, 1, MaxCofactorOrder);
    // One entry for the line with most zeros plus a row and a column for each index: order 3 gives
    // 1 + 2 * 3 = 7 entries. If the count already fits, the list and the choice are left alone.
    if (FStepAlong->count() == 1 + 2 * Order) return;
    // Clearing and refilling changes the current index. Unblocked, that would call ChoiceChanged
    // and so Follow, from which this method is itself called.
    const QSignalBlocker Blocker(FStepAlong);
    const QString Kept = FStepAlong->currentData().toString();
    FStepAlong->clear();
    FStepAlong->addItem(QStringLiteral("Line with most zeros"), QStringLiteral("best"));
    for (const char* Kind : {"Row", "Column"})
        for (int i = 1; i <= Order; ++i)
            FStepAlong->addItem(QStringLiteral("%1 %2").arg(QLatin1String(Kind)).arg(i),
                                QStringLiteral("%1 %2").arg(QLatin1String(Kind)).arg(i));
    // findData gives -1 when the kept line is gone, and max turns that into 0, the "best" entry.
    // With "Row 4" chosen, a change to order 3 falls back to it, while "Row 2" would be found
    // again.
    FStepAlong->setCurrentIndex(std::max(0, FStepAlong->findData(Kept)));
}

void TAnalyseWindow::UpdateStepOptions() {
    const std::string Task = StepTask().toStdString();
    bool RightSide = false;
    for (const TStepTaskName& T : StepTasks())
        if (T.Key == Task) RightSide = T.RightHandSide;
    FStepRightSide->setVisible(RightSide);
    FStepAlong->setVisible(Task == "cofactor");
    findChild<QLabel*>(QStringLiteral("StepAlongLabel"))->setVisible(Task == "cofactor");
}

QString TAnalyseWindow::StepTask() const {
    return FStepTask ? FStepTask->currentData().toString() : QString();
}

// Copies the texts kept from the last Steps report, so no job is started by copying.
void TAnalyseWindow::CopyWhole(bool Latex) {
    QApplication::clipboard()->setText(
        QString::fromStdString(Latex ? FWholeLatex.Text() : FWholeMarkdown.Text()));
}

void TAnalyseWindow::PageChanged(int Index) {
    // The signal gives only the new index, so the page being left has to be remembered from the
    // previous call.
    const int Previous = FPreviousPage;
    FPreviousPage = Index;
    const std::string& Name = FPages[size_t(std::max(0, Index))]->Kind->Name;
    if (Name == "Steps") {
        // Coming from the Solve page, the steps of solving it.
        if (FPages[size_t(std::max(0, Previous))]->Kind->Name == "Solve" &&
            !(FStepSource && FStepSource->Pending)) {
            FStepSource.reset();
            FStepSource = TStepSource{QStringLiteral("solve"), QString(), {}, {}, true};
        }
        ApplyStepSuggestion();
    }
    if (CurrentPage().ShownGeneration != FGeneration) Follow();
}

// Called before the command runs, with the matrix it is about to work on. If the Steps page is not
// in front, the suggestion stays pending until PageChanged opens that page.
void TAnalyseWindow::SuggestSteps(const QString& Task, const QString& Command, TExactCells Before) {
    FStepSource = TStepSource{Task, Command, std::move(Before), {}, true};
    if (CurrentPage().Kind->Name == "Steps") ApplyStepSuggestion();
}

// Records what the command left in the grid, so that Follow can tell a later edit from the
// command's own result. A source with an empty Command came from the Solve page and needs no such
// record.
void TAnalyseWindow::StepCommandEnded() {
    if (!FStepSource || FStepSource->Command.isEmpty()) return;
    FStepSource->After = GridMatrix(FForm);
}

void TAnalyseWindow::ApplyStepSuggestion() {
    if (!FStepSource || !FStepSource->Pending || !FStepTask) return;
    // Cleared first, so each suggestion sets the task once and a task the user picks afterwards is
    // not overridden. Follow also waits for this flag to drop before it uses the command's matrix.
    FStepSource->Pending = false;
    const int Index = FStepTask->findData(FStepSource->Task);
    if (Index >= 0 && Index != FStepTask->currentIndex()) {
        // The blocked signal would have run Follow at once; ScheduleFollow below does that later
        // instead. UpdateStepOptions has to be called by hand for the same reason.
        const QSignalBlocker Blocker(FStepTask);
        FStepTask->setCurrentIndex(Index);
        UpdateStepOptions();
    }
    // Only a command's matrix is kept; the Solve page's is the grid's.
    if (FStepSource->Command.isEmpty()) FStepSource.reset();
    // The page is marked old even when the task stays the same: a second Inv on another matrix
    // leaves the chooser at "inv", yet the steps are different.
    for (const auto& Page : FPages)
        if (Page->Kind->Name == "Steps") Page->ShownGeneration = 0;
    ScheduleFollow();
}

void TAnalyseWindow::ChoiceChanged() {
    // Only the page with the choice changes; its answers are now old.
    CurrentPage().ShownGeneration = 0;
    Follow();
}

void TAnalyseWindow::SetJobGate(std::function<void(uint64_t)> Gate) {
    FWorker->SetGate(std::move(Gate));
}

void TAnalyseWindow::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // Changes made while the window was hidden were ignored by ScheduleFollow, so the page in
    // front is computed afresh at every showing.
    Follow();
}

void TAnalyseWindow::hideEvent(QHideEvent* Event) {
    QWidget::hideEvent(Event);
    // Nobody sees the answers now: stop working on them.
    FWorker->Cancel();
    FLatestJob = 0; // and a result already on its way is not shown
    FWorkingTimer->stop();
    ++FGeneration; // the grid may change unseen meanwhile
}

// Gathers a burst of changes into one Follow. When a command rewrites the 9 cells of a 3 x 3 grid
// one by one, the first change raises the generation and sets the timer, the other 8 return at the
// first line, and Follow runs once control is back in the event loop.
void TAnalyseWindow::ScheduleFollow() {
    if (FFollowScheduled || !isVisible()) return;
    FFollowScheduled = true;
    ++FGeneration;
    QTimer::singleShot(0, this, [this] {
        FFollowScheduled = false;
        Follow();
    });
}

TAnalyseWindow::TPageView& TAnalyseWindow::CurrentPage() const {
    // An index of -1, meaning no current tab, is read as the first page; there must be at least
    // one page.
    return *FPages[size_t(std::max(0, FTabs->currentIndex()))];
}

// A name that no page has leaves the current tab as it is.
void TAnalyseWindow::ShowPage(const QString& Name) {
    for (size_t i = 0; i < FPages.size(); ++i)
        if (QString::fromStdString(FPages[i]->Kind->Name) == Name) FTabs->setCurrentIndex(int(i));
}

// Starts the job for the page in front from the present state of the grid, the memory and the
// choices. Everything is read here on the window's thread; the job sees only its own copy.
void TAnalyseWindow::Follow() {
    if (!isVisible()) return;
    // The exact texts are made here, on the thread that owns the separator.
    TPageInput In;
    In.Grid = GridMatrix(FForm, &In.ExactInput, &In.GridExact);
    TExactCells Memory;
    FForm.Calculator().Memory().CopyTo(Memory.M);
    const std::optional<TExactMatrix>& MemoryExact = FForm.Calculator().MemoryExact();
    Memory.Texts = MemoryExact ? ExactTexts(*MemoryExact) : CellTexts(Memory.M);
    In.Memory = std::move(Memory);
    const TPageView& Page = CurrentPage();
    In.RightSideFromMemory = Page.RightSide && Page.RightSide->currentIndex() == 1;
    if (FPower) In.Power = FPower->value();
    if (FStepTask) In.StepTask = StepTask().toStdString();
    // A command's matrix (SuggestSteps) while the grid holds what it left.
    if (FStepSource && !FStepSource->Command.isEmpty()) {
        const auto Same = [](const TExactCells& X, const TExactCells& Y) {
            return X.M.FRows == Y.M.FRows && X.M.FCols == Y.M.FCols && X.Texts == Y.Texts;
        };
        // Once the grid differs from what the command left, say after one cell is edited, the
        // command's matrix is dropped and the Steps page works on the grid again. Before
        // StepCommandEnded has filled After there is nothing to compare, and the source is kept.
        if (FStepSource->After && !Same(*FStepSource->After, In.Grid)) FStepSource.reset();
    }
    // The other pages keep answering for the grid itself; only the Steps page goes back to the
    // matrix from before the command.
    if (FStepSource && !FStepSource->Command.isEmpty() && !FStepSource->Pending &&
        Page.Kind->Name == "Steps") {
        In.Grid = FStepSource->Before;
        // The calculator's exact value is the grid's now: the command's
        // matrix is its texts.
        In.GridExact.reset();
        In.StepSource = "the matrix " + FStepSource->Command.toStdString() + " was given";
    }
    if (FStepAlong) {
        // Done after In.Grid may have been replaced above, so the lines offered are those of the
        // matrix the steps will work on. A 2 x 3 matrix asks for order 3.
        FitStepAlong(std::max(In.Grid.M.FRows, In.Grid.M.FCols));
        const QStringList Along = FStepAlong->currentData().toString().split(QLatin1Char(' '));
        // "Row 2" splits into two parts and gives the row with index 1, as lines count from 0 in
        // the job. "best" is a single part and leaves StepAlong at its default.
        if (Along.size() == 2)
            In.StepAlong = {Along[0] == QStringLiteral("Row") ? TCofactorLine::TKind::Row
                                                              : TCofactorLine::TKind::Column,
                            Along[1].toInt() - 1};
    }
    // The page and generation are noted at submission because the user may change the tab or the
    // grid before the report arrives. The report is then still filed under the right page, and
    // counts as old if the grid has moved on.
    FJobGeneration = FGeneration;
    FJobPage = size_t(std::max(0, FTabs->currentIndex()));
    // The job owns copies of all it reads: its thread may outlive the window
    // and, at the program's end, the page table.
    FLatestJob =
        FWorker->Submit([Kind = *Page.Kind, In = std::move(In)](const TAnalyseWorker::TPoll& Poll) {
            return MakeReportPage(Kind, In, Poll);
        });
    // A running timer is not restarted, so steady changes to the grid cannot keep putting off the
    // "Working..." notice. A report that arrives before the delay is over stops the timer, and the
    // notice is not shown.
    if (!FWorkingTimer->isActive()) FWorkingTimer->start();
}

void TAnalyseWindow::ShowWorking() {
    if (FShownJob != FLatestJob) FStatus->setText(QStringLiteral("Working..."));
}

// Searches the page in front only; an answer on another page gives null, which SectionText turns
// into an empty string.
TResultSection* TAnalyseWindow::Section(const QString& Name) const {
    return CurrentPage().Answers->findChild<TResultSection*>(Name);
}

QString TAnalyseWindow::SectionText(const QString& Name) const {
    const TResultSection* S = Section(Name);
    return S ? S->Text() : QString();
}

QString TAnalyseWindow::StatusText() const {
    return FStatus->text();
}

void TAnalyseWindow::ShowPageReport(uint64_t Job, const TReportPage& Report) {
    if (Job != FLatestJob) return; // stale: a newer job is on its way
    FShownJob = Job;
    FWorkingTimer->stop();
    ++FShownResults;
    TPageView& Page = *FPages[FJobPage];
    Page.ShownGeneration = FJobGeneration;
    // Deleted at once rather than later, so that Section cannot find an old answer beside the new
    // one of the same name.
    for (TResultSection* Old :
         Page.Answers->findChildren<TResultSection*>(Qt::FindDirectChildrenOnly))
        delete Old;
    const QString Size = QString::fromStdString(SizeText(Report.Rows, Report.Cols));
    if (!Report.Abandoned.empty())
        qCInfo(AnalysisLog) << Page.Kind->Name.c_str()
                            << "page abandoned:" << Report.Abandoned.c_str();
    FStatus->setText(Report.Abandoned.empty()
                         ? Size
                         : Size + QStringLiteral(": ") + QString::fromStdString(Report.Abandoned));
    int At = 0;
    // Each page keeps at most one picture panel and reuses it: a report without a picture hides
    // it, and the next one with a picture moves it back to the top.
    auto* Picture = Page.Answers->findChild<TPlanePanel*>(QString(), Qt::FindDirectChildrenOnly);
    if (Report.Picture) {
        if (!Picture) Picture = new TPlanePanel(Page.Answers);
        Picture->SetPicture(*Report.Picture);
        Page.AnswerLayout->insertWidget(At++, Picture);
        Picture->show();
    } else if (Picture) {
        Picture->hide();
    }
    for (const TReportItem& Item : Report.Items)
        Page.AnswerLayout->insertWidget(At++, new TResultSection(Item, Page.Answers));
    // Reports for other pages leave the kept solution and its button alone, so they still match
    // what the Steps page shows.
    if (Page.Kind->Name == "Steps") {
        FWholeLatex = Report.WholeLatex;
        FWholeMarkdown = Report.WholeMarkdown;
        FCopyWhole->setEnabled(!FWholeLatex.Empty());
    }
    // Emitted last, when the sections and the status are in place and a receiver can read them.
    emit ResultShown(Job);
}

// Adds the menu item and hooks up the Inv and Det buttons. The window is made on first use as a
// child of the form, and found again by the object name its constructor sets, so that name has to
// match here.
void InstallAnalyseWindow(TMainForm& Form) {
    QAction* Item =
        MakeItem(ToolsMenu(Form), QStringLiteral("&Analyse..."), QStringLiteral("AnalyseMI"));
    Item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // The last Inv or Det before the window was made, handed to it when it is.
    struct TSuggestion {
        QString Task, Command;
        TExactCells Before;
    };
    // Shared by the button handlers and the menu handler, all of which outlive this call; each
    // holds a copy of the pointer to the same slot. A later command overwrites an earlier one.
    auto Pending = std::make_shared<std::optional<TSuggestion>>();
    const auto Watch = [&Form, Pending](QAbstractButton* Button, const QString& Task,
                                        const QString& Command) {
        // On the press, before the command changes the grid.
        QObject::connect(Button, &QAbstractButton::pressed, &Form, [&Form, Pending, Task, Command] {
            TExactCells Before = GridMatrix(Form);
            if (auto* Window = Form.findChild<TAnalyseWindow*>(QStringLiteral("AnalyseWindow")))
                Window->SuggestSteps(Task, Command, std::move(Before));
            else
                *Pending = TSuggestion{Task, Command, std::move(Before)};
        });
        // After the command's own handler, connected first.
        QObject::connect(Button, &QAbstractButton::clicked, &Form, [&Form] {
            if (auto* Window = Form.findChild<TAnalyseWindow*>(QStringLiteral("AnalyseWindow")))
                Window->StepCommandEnded();
        });
    };
    Watch(Form.InvertBtn, QStringLiteral("inv"), QStringLiteral("Inv"));
    Watch(Form.DeterminantBtn, QStringLiteral("det"), QStringLiteral("Det"));
    QObject::connect(Item, &QAction::triggered, &Form, [&Form, Pending] {
        auto* Window = Form.findChild<TAnalyseWindow*>(QStringLiteral("AnalyseWindow"));
        if (!Window) {
            Window = new TAnalyseWindow(Form, &Form);
            PlaceBeside(Window, &Form);
            // Handed over before the window is shown, so the suggestion is already waiting when
            // the user opens the Steps page. The slot is then emptied, as from now on the buttons
            // reach the window directly.
            if (*Pending) {
                Window->SuggestSteps((*Pending)->Task, (*Pending)->Command,
                                     std::move((*Pending)->Before));
                Window->StepCommandEnded();
                Pending->reset();
            }
        }
        Window->show();
        Window->raise();
        Window->activateWindow();
    });
}

} // namespace tessarin
