/*
 * Builds the main window, joins its controls to the calculator and routes commands between them.
 * The constructor creates menu, speed bar, grid and control panel first, hands the finished
 * controls to TCalculator, and connects signals after FormCreate. A click, menu choice or focus
 * exit then goes through RunCommand to Run, which handles help, about and exit itself and passes
 * the rest to FCalculator. The controls are reached through members set while building, so the
 * order of the build steps matters.
 */
#include "app/form/MainForm.h"

#include "app/form/CommandTable.h"
#include "app/form/MenuItems.h"

#include "app/bridge/ModalRun.h"
#include "app/form/Additions.h"
#include "app/help/HelpEngine.h"
#include "app/input/FocusExits.h"
#include "app/input/KeyRouter.h"
#include "app/platform/ScreenFit.h"
#include "app/shell/About.h"
#include "calculator/ErrorReport.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace tessarin {

namespace {

constexpr int SpeedBarHeight = 33;
constexpr int ControlPanelHeight = 198;
constexpr int StatusBarHeight = 24;
constexpr int ButtonWidth = 49;
constexpr int ButtonHeight = 25;

// The size is in pixels, not points, so text keeps to the fixed pixel geometry of the controls
// whatever the screen's resolution setting.
QFont PixelFont(int PixelSize) {
    QFont Font(QStringLiteral("Liberation Sans"));
    Font.setPixelSize(PixelSize);
    return Font;
}

QLabel* MakeStaticText(const QString& Caption, const QString& Name, QWidget* Parent) {
    auto* Label = new QLabel(Caption, Parent);
    Label->setObjectName(Name);
    Label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label->setAccessibleName(QString(Caption).remove(QLatin1Char('&')));
    return Label;
}

QAction* MakeSeparator(QMenu* Menu, const QString& Name) {
    QAction* Separator = Menu->addSeparator();
    Separator->setObjectName(Name);
    return Separator;
}

} // namespace

TMainForm::TMainForm(QWidget* Parent)
    : QMainWindow(Parent),
      OpenDialog(this, TFileDialog::TKind::Open, QStringLiteral("Import Text File"),
                 QStringLiteral("OpenDialog")),
      SaveDialog(this, TFileDialog::TKind::Save, QStringLiteral("Export Text File"),
                 QStringLiteral("SaveDialog")) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tessarin"));
    setAccessibleName(QStringLiteral("Tessarin"));
    setFont(PixelFont(11));

    BuildMenu();

    auto* Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("ClientArea"));
    auto* Bands = new QVBoxLayout(Client);
    Bands->setContentsMargins(0, 0, 0, 0);
    Bands->setSpacing(0);

    SpeedBar = new QFrame(Client);
    SpeedBar->setObjectName(QStringLiteral("SpeedBar"));
    SpeedBar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SpeedBar->setFixedHeight(SpeedBarHeight);
    BuildSpeedBar();

    MatrixGrid = new TMatrixGrid(Client);
    MatrixGrid->setObjectName(QStringLiteral("MatrixGrid"));
    MatrixGrid->setAccessibleName(QStringLiteral("Matrix"));
    MatrixGrid->setAccessibleDescription(QStringLiteral("The current matrix"));

    ControlPanel = new QFrame(Client);
    ControlPanel->setObjectName(QStringLiteral("ControlPanel"));
    ControlPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ControlPanel->setFixedHeight(ControlPanelHeight);
    BuildControlPanel();

    Bands->addWidget(SpeedBar);
    // Stretch 1 gives the grid the height that the two fixed bands, 33 and 198 pixels, leave free.
    Bands->addWidget(MatrixGrid, 1);
    Bands->addWidget(ControlPanel);
    setCentralWidget(Client);

    SetTabOrder();

    // The view is built by dereferencing the controls, so the speed bar and control panel must
    // have been filled by now. StatusBar, for one, does not exist before BuildControlPanel has
    // run.
    FCalculator = std::make_unique<TCalculator>(
        TCalculatorView{*MatrixGrid, *ColsEdit, *RowsEdit, *StatusBar, *AutoSizeCB, FMessageForms,
                        FClipboard, OpenDialog, SaveDialog});
    FCalculator->SetLongWork(FLongWork);
    FCalculator->FormCreate();

    // Connected after FormCreate, so nothing the calculator sets in the controls while starting
    // can come back as a command through these connections.
    WireHandlers();
    InstallAdditions(*this);
    // Comes after the additions, because PlaceOnScreen measures the menu bar with whatever menus
    // they put in it.
    PlaceOnScreen();
    ZeroBtn->setFocus(Qt::OtherFocusReason);
}

TMainForm::~TMainForm() {
    // The router and the exits hold callbacks that lead to the controls and FCalculator, so they
    // go first. FormDestroy then still finds the controls alive: Qt deletes the child widgets
    // after this body, in the base class destructor.
    FKeyRouter.reset();
    FFocusExits.reset();
    FCalculator->FormDestroy();
}

void TMainForm::BuildMenu() {
    // menuBar() creates the bar on this first call, and the window owns it. The items get their
    // commands later, in WireHandlers.
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    FileMI = MainMenu1->addMenu(QStringLiteral("&File"));
    FileMI->setObjectName(QStringLiteral("FileMI"));
    FileExitMI = MakeItem(FileMI, QStringLiteral("E&xit"), QStringLiteral("FileExitMI"));

    Edit1 = MainMenu1->addMenu(QStringLiteral("&Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Copy1 = MakeItem(Edit1, QStringLiteral("&Copy"), QStringLiteral("Copy1"));
    Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Paste1 = MakeItem(Edit1, QStringLiteral("&Paste"), QStringLiteral("Paste1"));
    Paste1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    N2 = MakeSeparator(Edit1, QStringLiteral("N2"));
    ExportTextMI =
        MakeItem(Edit1, QStringLiteral("&Export Text..."), QStringLiteral("ExportTextMI"));
    ImportText1 = MakeItem(Edit1, QStringLiteral("&Import Text..."), QStringLiteral("ImportText1"));

    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    HelpTopics1 = MakeItem(Help1, QStringLiteral("&Help Topics"), QStringLiteral("HelpTopics1"));
    N1 = MakeSeparator(Help1, QStringLiteral("N1"));
    About1 = MakeItem(Help1, QStringLiteral("&About..."), QStringLiteral("About1"));

    // Menus open as windows of their own and do not take the window's font.
    for (QMenu* Menu : {FileMI, Edit1, Help1})
        Menu->setFont(font());
}

void TMainForm::BuildSpeedBar() {
    ColsEdit = new TSpinEdit(SpeedBar);
    ColsEdit->setObjectName(QStringLiteral("ColsEdit"));
    ColsEdit->setGeometry(48, 6, 49, 22);
    ColsEdit->setAccessibleName(QStringLiteral("Cols"));
    ColsEdit->setAccessibleDescription(QStringLiteral("Number of columns"));

    RowsEdit = new TSpinEdit(SpeedBar);
    RowsEdit->setObjectName(QStringLiteral("RowsEdit"));
    RowsEdit->setGeometry(160, 6, 49, 22);
    RowsEdit->setAccessibleName(QStringLiteral("Rows"));
    RowsEdit->setAccessibleDescription(QStringLiteral("Number of rows"));

    // The labels' letters focus their spin edits.
    StaticText1 = MakeStaticText(QStringLiteral("&Cols:"), QStringLiteral("StaticText1"), SpeedBar);
    StaticText1->setGeometry(8, 13, 33, 17);
    StaticText1->setBuddy(ColsEdit);
    StaticText2 = MakeStaticText(QStringLiteral("&Rows:"), QStringLiteral("StaticText2"), SpeedBar);
    StaticText2->setGeometry(112, 13, 40, 17);
    StaticText2->setBuddy(RowsEdit);

    AutoSizeCB = new TCheckBox(QStringLiteral("Auto Si&ze"), SpeedBar);
    AutoSizeCB->setObjectName(QStringLiteral("AutoSizeCB"));
    AutoSizeCB->setGeometry(240, 8, 97, 17);
    AutoSizeCB->setFocusPolicy(Qt::StrongFocus);
    const QString AutoSizeHint = QStringLiteral("Automatic sizing for import or paste");
    AutoSizeCB->setToolTip(AutoSizeHint);
    AutoSizeCB->setAccessibleName(QStringLiteral("Auto Size"));
    AutoSizeCB->setAccessibleDescription(AutoSizeHint);
}

void TMainForm::BuildControlPanel() {
    // The status panel keeps to the bottom and spans the width; everything
    // else sits at its designed place.
    StatusBar = new TStatusPanel(ControlPanel);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFixedHeight(StatusBarHeight);
    // The layout works inside the panel's 1-pixel bevel: the status panel
    // lands at (1, 173), 24 high, as wide as the panel less its bevel.
    auto* Bottom = new QVBoxLayout(ControlPanel);
    // The margin is 198 - 2 - 24 = 172 pixels: the 2 is the bevel's top and bottom line, and
    // exactly 24 remain for the status panel.
    Bottom->setContentsMargins(0, ControlPanelHeight - 2 - StatusBarHeight, 0, 0);
    Bottom->addWidget(StatusBar);

    struct TGroupDesign {
        TAccelGroupBox* TMainForm::*Member;
        const char* Title;
        const char* Name;
        QRect Place;
    };
    const TGroupDesign GroupDesigns[] = {
        {&TMainForm::GroupBox1, "&Matrix", "GroupBox1", QRect(8, 8, 161, 153)},
        {&TMainForm::GroupBox2, "&Scalar", "GroupBox2", QRect(176, 8, 113, 65)},
        {&TMainForm::GroupBox3, "&Memory", "GroupBox3", QRect(176, 80, 113, 65)},
    };
    for (const TGroupDesign& Design : GroupDesigns) {
        auto* Group = new TAccelGroupBox(QString::fromLatin1(Design.Title), ControlPanel);
        Group->setObjectName(QString::fromLatin1(Design.Name));
        Group->setGeometry(Design.Place);
        Group->setAccessibleName(QString::fromLatin1(Design.Title).remove(QLatin1Char('&')));
        this->*Design.Member = Group;
    }

    for (const TButtonCommand& Design : ButtonCommands()) {
        // Filled after the groups were made, since they are the parents; index 0 is the panel
        // itself. Det has group 1 and place (104, 56), and GroupBox1 stands at (8, 8), so the
        // button lands at (112, 64) in the panel.
        QWidget* const Parents[] = {ControlPanel, GroupBox1, GroupBox2, GroupBox3};
        QWidget* Parent = Parents[Design.Group];
        auto* Button = new TCommandButton(QString::fromLatin1(Design.Caption),
                                          QString::fromLatin1(Design.Hint), Parent);
        Button->setObjectName(QString::fromLatin1(Design.Name));
        Button->setGeometry(Design.Left, Design.Top, ButtonWidth, ButtonHeight);
        this->*Design.Member = Button;
    }

    // Clear's caption is a size larger; its colour is the palette's button
    // text, black in a light theme and legible in a dark one.
    ClearBtn->setFont(PixelFont(12));

    // The Memory group's letter is the Matrix group's: both lead to Zero.
    GroupBox1->SetAccelTarget(ZeroBtn);
    GroupBox2->SetAccelTarget(SMultBtn);
    GroupBox3->SetAccelTarget(ZeroBtn);
}

std::vector<QWidget*> TMainForm::TabOrder() const {
    // A separate list beside the command table: a new button needs an entry here too, or
    // SetTabOrder leaves it out of the chain. The buttons follow the table's order; then come
    // grid, size fields and check box.
    return {ZeroBtn,  UnitBtn,  NegateBtn,  TransposeBtn, DeterminantBtn, AdjBtn,    InvertBtn,
            MAddBtn,  MSubBtn,  MMultBtn,   SMultBtn,     SDivBtn,        MemoryBtn, MemRecBtn,
            ClearBtn, TotalBtn, MatrixGrid, ColsEdit,     RowsEdit,       AutoSizeCB};
}

void TMainForm::SetTabOrder() {
    const std::vector<QWidget*> Order = TabOrder();
    // Qt links one pair at a time, so the pairs must run from the front: Zero to Unity, Unity to
    // Negate, and on. The 20 controls make 19 calls.
    for (std::size_t I = 1; I < Order.size(); ++I)
        setTabOrder(Order[I - 1], Order[I]);
}

void TMainForm::WireHandlers() {
    // The free RunCommand is used here, not the member Run, so that the trust bar and the undo
    // step take part. The id is copied into the lambda, as the loop variable is gone when a click
    // comes.
    for (const TButtonCommand& Command : ButtonCommands())
        connect(this->*Command.Member, &QPushButton::clicked, this,
                [this, Id = Command.Id] { RunCommand(*this, Id); });

    const std::pair<QAction*, TCommandId> Choices[] = {
        {FileExitMI, TCommandId::Exit},        {Copy1, TCommandId::Copy},
        {Paste1, TCommandId::Paste},           {ExportTextMI, TCommandId::ExportText},
        {ImportText1, TCommandId::ImportText}, {HelpTopics1, TCommandId::HelpTopics},
        {About1, TCommandId::About},
    };
    // Id = Id copies the id, since the structured binding refers into Choices, which ends with
    // this function.
    for (const auto& [Item, Id] : Choices)
        connect(Item, &QAction::triggered, this, [this, Id = Id] { RunCommand(*this, Id); });

    // An exit runs inside Qt's focus change, where no error may pass.
    auto Guarded = [this](TCommandId Id) {
        // The returned callback is kept for later focus changes and outlives this call, so it
        // holds Id by value.
        return [this, Id] { GuardCommand(FMessageForms, [&] { RunCommand(*this, Id); }); };
    };
    FFocusExits = std::make_unique<TFocusExits>(this, MainMenu1);
    FFocusExits->Watch(MatrixGrid, Guarded(TCommandId::GridExit));
    FFocusExits->Watch(ColsEdit, Guarded(TCommandId::ColsExit));
    FFocusExits->Watch(RowsEdit, Guarded(TCommandId::RowsExit));

    auto FocusOn = [](QWidget* Control) {
        return [Control] { Control->setFocus(Qt::ShortcutFocusReason); };
    };
    // The letters are those underlined in the captions, M, S, C, R and Z; moving an ampersand
    // there means changing the key here.
    FKeyRouter = std::make_unique<TKeyRouter>(
        this,
        std::map<int, TKeyRouter::TAction>{
            {Qt::Key_M, FocusOn(ZeroBtn)},
            {Qt::Key_S, FocusOn(SMultBtn)},
            {Qt::Key_C, FocusOn(ColsEdit)},
            {Qt::Key_R, FocusOn(RowsEdit)},
            {Qt::Key_Z,
             [this] {
                 // Unlike the other letters, Z also changes state: the box is focused and then
                 // ticked or cleared.
                 AutoSizeCB->setFocus(Qt::ShortcutFocusReason);
                 AutoSizeCB->toggle();
             }},
        },
        [this] {
            // OpenEditor takes the column first, then the row, the reverse of Qt's usual order.
            return MatrixGrid->OpenEditor(MatrixGrid->currentColumn(), MatrixGrid->currentRow());
        });
}

void TMainForm::PlaceOnScreen() {
    // The size hint is used because the bar has no laid-out height before the window is first
    // shown. The bar lies inside the size that resize sets, so its height is added: a bar of 22
    // pixels makes the window 22 taller, and the client area keeps its designed size.
    const int MenuHeight = MainMenu1->sizeHint().height();
    resize(DesignedClientWidth, DesignedClientHeight + MenuHeight);
    move(DesignedLeft, DesignedTop);
    // The designed place lies partly off screens below 1280 x 1024 or so.
    KeepOnScreen(this);
}

void TMainForm::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    // The styles draw the focus frame only while the window's keyboard-focus
    // mark is set, which Qt clears whenever a window is shown (and a mouse
    // click clears later). A user who presses Enter first must see that the
    // focus is on Zero: the mark is set here, after Qt has cleared it.
    setAttribute(Qt::WA_KeyboardFocusChange);
    // Showing or restoring the window later does not ask for the activation a second time.
    if (!FShownOnce) {
        // A window manager activates a new window; on a display without one
        // nothing does, and the keys typed before a click would reach no
        // control. Ask for the keyboard ourselves: the focus goes to Zero.
        activateWindow();
    }
    FShownOnce = true;
}

// --- Commands --------------------------------------------------------------

void TMainForm::Run(TCommandId Id) {
    // Help, About and Exit concern the window and return from here; the other commands go on to
    // the calculator below.
    switch (Id) {
    case TCommandId::HelpTopics:
        return ShowHelpTopics();
    case TCommandId::About:
        return ShowAbout();
    case TCommandId::Exit:
        close();
        return;
    case TCommandId::GridExit:
        // An editor kept open while a menu had the focus ends here.
        MatrixGrid->CommitEditor();
        // This is a break and not a return: the calculator must still get GridExit, after the
        // editor has been closed.
        break;
    default:
        break;
    }
    const ISender* Sender = nullptr;
    // A command with a button gets it as its sender: MatrixAdd finds MAddBtn, whose Hint() is
    // "Matrix add". Menu commands such as Copy and the focus exits have no row, so Sender stays
    // null. The lookup goes by id, so the sender is the same whether a click or a handler below
    // started the command.
    for (const TButtonCommand& Button : ButtonCommands())
        if (Button.Id == Id) Sender = this->*Button.Member;
    FCalculator->Run(Id, Sender);
}

void TMainForm::ShowHelpTopics() {
    SetApplicationHelpFile(QStringLiteral("TESSARIN.HLP"));
    // The engine finds the file itself and reports a missing one itself.
    ApplicationHelpCommand(this, THelpCommand::Finder, 0);
}

void TMainForm::ShowAbout() {
    TAboutDlg& AboutDlg = TAboutDlg::Of(this);
    // The texts must be in place before RunModal, which returns after the dialog is closed.
    AboutDlg.Title->setText(QString::fromLatin1(AboutTitleText));
    AboutDlg.Version->setText(QString::fromLatin1(AboutVersionText));
    RunModal(AboutDlg);
}

// --- Handlers --------------------------------------------------------------

void TMainForm::MatrixGridExit() {
    // This and the handlers below call the member Run directly. Unlike the connections in
    // WireHandlers they bypass RunCommand, and with it the trust bar and the undo step; there is
    // no guard either, so an exception from Run reaches the caller.
    Run(TCommandId::GridExit);
}
void TMainForm::ColsEditExit() {
    Run(TCommandId::ColsExit);
}
void TMainForm::RowsEditExit() {
    Run(TCommandId::RowsExit);
}
void TMainForm::ZeroBtnClick() {
    Run(TCommandId::Zero);
}
void TMainForm::UnitBtnClick() {
    Run(TCommandId::Unity);
}
void TMainForm::NegateBtnClick() {
    Run(TCommandId::Negate);
}
void TMainForm::TransposeBtnClick() {
    Run(TCommandId::Transpose);
}
void TMainForm::DeterminantBtnClick() {
    Run(TCommandId::Determinant);
}
void TMainForm::AdjBtnClick() {
    Run(TCommandId::Adjoint);
}
void TMainForm::InvertBtnClick() {
    Run(TCommandId::Inverse);
}
void TMainForm::MAddBtnClick() {
    Run(TCommandId::MatrixAdd);
}
void TMainForm::MSubBtnClick() {
    Run(TCommandId::MatrixSubtract);
}
void TMainForm::MMultBtnClick() {
    Run(TCommandId::MatrixMultiply);
}
void TMainForm::SMultBtnClick() {
    Run(TCommandId::ScalarMultiply);
}
void TMainForm::SDivBtnClick() {
    Run(TCommandId::ScalarDivide);
}
void TMainForm::TotalBtnClick() {
    Run(TCommandId::Total);
}
void TMainForm::ClearBtnClick() {
    Run(TCommandId::Clear);
}
void TMainForm::MemoryBtnClick() {
    Run(TCommandId::Store);
}
void TMainForm::MemRecBtnClick() {
    Run(TCommandId::Recall);
}
void TMainForm::Copy1Click() {
    // Copy, Paste and the two text commands have no button row, so the calculator gets a null
    // sender.
    Run(TCommandId::Copy);
}
void TMainForm::Paste1Click() {
    Run(TCommandId::Paste);
}
void TMainForm::ExportTextMIClick() {
    Run(TCommandId::ExportText);
}
void TMainForm::ImportText1Click() {
    Run(TCommandId::ImportText);
}
void TMainForm::HelpTopics1Click() {
    Run(TCommandId::HelpTopics);
}
void TMainForm::About1Click() {
    Run(TCommandId::About);
}
void TMainForm::FileExitMIClick() {
    // Run answers this with close(), so the window gets a close event, as it does from the close
    // button of its frame.
    Run(TCommandId::Exit);
}

} // namespace tessarin
