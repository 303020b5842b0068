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
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tessarin {

// One page: its options (if any) above a scrolling list of answers, and the
// matrix generation its answers belong to.
struct TAnalyseWindow::TPageView {
    const TPageKind* Kind = nullptr;
    QWidget* Page = nullptr;
    QWidget* Answers = nullptr;
    QVBoxLayout* AnswerLayout = nullptr;
    uint64_t ShownGeneration = 0;
    // The right-hand side chooser of this page, if it has one.
    QComboBox* RightSide = nullptr;
};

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
        View->Kind = &Kind;
        View->Page = new QWidget(FTabs);
        View->Page->setObjectName(QString::fromStdString(Kind.Name) + QStringLiteral("Page"));
        auto* Layout = new QVBoxLayout(View->Page);
        if (QWidget* Options = MakeOptions(Kind)) {
            Layout->addWidget(Options);
            View->RightSide = Options->findChild<QComboBox*>(QStringLiteral("RightSide"));
        }
        auto* Scroll = new QScrollArea(View->Page);
        Scroll->setWidgetResizable(true);
        View->Answers = new QWidget(Scroll);
        View->AnswerLayout = new QVBoxLayout(View->Answers);
        View->AnswerLayout->addStretch();
        Scroll->setWidget(View->Answers);
        Layout->addWidget(Scroll);
        FTabs->addTab(View->Page, QString::fromStdString(Kind.Caption));
        FPages.push_back(std::move(View));
    }
    connect(FTabs, &QTabWidget::currentChanged, this, [this] {
        if (CurrentPage().ShownGeneration != FGeneration) Follow();
    });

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

    FWorker = std::make_unique<TAnalyseWorker>([this](uint64_t Job, const TReportPage& Page) {
        // On the worker thread: hand the page to the window's thread. The
        // worker never calls this once it is destroyed, and a call queued
        // before that is dropped with the window.
        QMetaObject::invokeMethod(
            this, [this, Job, Page] { ShowPageReport(Job, Page); }, Qt::QueuedConnection);
    });
}

TAnalyseWindow::~TAnalyseWindow() = default;

QWidget* TAnalyseWindow::MakeOptions(const TPageKind& Kind) {
    auto RightSideChooser = [this](QWidget* Parent, QHBoxLayout* Row) {
        auto* Label = new QLabel(QStringLiteral("&Right-hand side:"), Parent);
        auto* Choice = new QComboBox(Parent);
        Choice->setObjectName(QStringLiteral("RightSide"));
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
    if (Name == "Steps") {
        auto* Label = new QLabel(QStringLiteral("&Task:"), Options);
        FStepTask = new QComboBox(Options);
        FStepTask->setObjectName(QStringLiteral("StepTask"));
        FStepTask->addItem(QStringLiteral("Reduced row echelon form"), QStringLiteral("rref"));
        FStepTask->addItem(QStringLiteral("Inverse"), QStringLiteral("inv"));
        FStepTask->addItem(QStringLiteral("Solve"), QStringLiteral("solve"));
        FStepTask->addItem(QStringLiteral("Determinant"), QStringLiteral("det"));
        Label->setBuddy(FStepTask);
        Row->addWidget(Label);
        Row->addWidget(FStepTask);
        connect(FStepTask, &QComboBox::currentIndexChanged, this, &TAnalyseWindow::ChoiceChanged);
        RightSideChooser(Options, Row);
    }
    Row->addStretch();
    return Options;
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
    Follow();
}

void TAnalyseWindow::hideEvent(QHideEvent* Event) {
    QWidget::hideEvent(Event);
    // Nobody sees the answers now: stop working on them.
    FWorker->Cancel();
    FWorkingTimer->stop();
    ++FGeneration; // the grid may change unseen meanwhile
}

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
    return *FPages[size_t(std::max(0, FTabs->currentIndex()))];
}

void TAnalyseWindow::ShowPage(const QString& Name) {
    for (size_t i = 0; i < FPages.size(); ++i)
        if (QString::fromStdString(FPages[i]->Kind->Name) == Name) FTabs->setCurrentIndex(int(i));
}

void TAnalyseWindow::Follow() {
    if (!isVisible()) return;
    // The exact texts are made here, on the thread that owns the separator.
    // The exact values the calculator carries where it knows them, else the
    // decimals shown.
    TPageInput In;
    In.Grid.M = ReadGridNumbers(*FForm.MatrixGrid);
    const std::optional<TExactMatrix> GridExact = FForm.Calculator().GridExactValue();
    In.ExactInput = GridExact.has_value();
    In.Grid.Texts = GridExact ? ExactTexts(*GridExact) : CellTexts(In.Grid.M);
    TMatrixTexts Memory;
    FForm.Calculator().Memory().CopyTo(Memory.M);
    const std::optional<TExactMatrix>& MemoryExact = FForm.Calculator().MemoryExact();
    Memory.Texts = MemoryExact ? ExactTexts(*MemoryExact) : CellTexts(Memory.M);
    In.Memory = std::move(Memory);
    const TPageView& Page = CurrentPage();
    In.RightSideFromMemory = Page.RightSide && Page.RightSide->currentIndex() == 1;
    if (FPower) In.Power = FPower->value();
    if (FStepTask) In.StepTask = FStepTask->currentData().toString().toStdString();
    const TPageKind& Kind = *Page.Kind;
    FJobGeneration = FGeneration;
    FJobPage = size_t(std::max(0, FTabs->currentIndex()));
    FLatestJob = FWorker->Submit([&Kind, In = std::move(In)](const TAnalyseWorker::TPoll& Poll) {
        return MakeReportPage(Kind, In, Poll);
    });
    if (!FWorkingTimer->isActive()) FWorkingTimer->start();
}

void TAnalyseWindow::ShowWorking() {
    if (FShownJob != FLatestJob) FStatus->setText(QStringLiteral("Working..."));
}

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
    emit ResultShown(Job);
}

void InstallAnalyseWindow(TMainForm& Form) {
    QAction* Item =
        MakeItem(ToolsMenu(Form), QStringLiteral("&Analyse..."), QStringLiteral("AnalyseMI"));
    Item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    QObject::connect(Item, &QAction::triggered, &Form, [&Form] {
        auto* Window = Form.findChild<TAnalyseWindow*>(QStringLiteral("AnalyseWindow"));
        if (!Window) {
            Window = new TAnalyseWindow(Form, &Form);
            PlaceBeside(Window, &Form);
        }
        Window->show();
        Window->raise();
        Window->activateWindow();
    });
}

} // namespace tessarin
