// TMainForm: the main window of Tessarin.
//
// Three bands: the speed bar with the size spin edits and the Auto Size check
// box (33 pixels high), the matrix grid taking all room left over, and the
// control panel with the command buttons above the status panel (198 pixels
// high). Sizes and places are design pixels at 96 dpi; Qt scales them on
// screens of higher resolution.
//
// The window holds no calculator logic. It implements the calculator's view of
// it with its controls, and every handler below hands the event to the
// TCalculator it owns. A control's focus loss reaches the calculator before
// the command of the control that took the focus (see FocusExits.h).
#pragma once

#include "app/bridge/Clipboard.h"
#include "app/bridge/FileDialog.h"
#include "app/bridge/LongWork.h"
#include "app/bridge/MessageForms.h"
#include "app/form/AccelGroupBox.h"
#include "app/form/CheckBox.h"
#include "app/form/CommandButton.h"
#include "app/form/MatrixGrid.h"
#include "app/form/SpinEdit.h"
#include "app/form/StatusPanel.h"
#include "calculator/Calculator.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;

namespace tessarin {

class TFocusExits;
class TKeyRouter;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int DesignedClientWidth = 687;
    static constexpr int DesignedClientHeight = 362;
    static constexpr int DesignedLeft = 432;
    static constexpr int DesignedTop = 523;

    // Builds every control, runs FormCreate and gives the Zero button the
    // focus. The window is not shown yet.
    explicit TMainForm(QWidget* Parent = nullptr);
    // Runs FormDestroy.
    ~TMainForm() override;

    TCalculator& Calculator() { return *FCalculator; }
    // The keys the window takes before its controls (KeyRouter.h).
    TKeyRouter& KeyRouter() { return *FKeyRouter; }
    TMessageForms& MessageForms() { return FMessageForms; }

    // The controls that take the focus, in tab order: the Matrix, Scalar and
    // Memory buttons, Clear, Total, the grid, the spin edits, Auto Size.
    std::vector<QWidget*> TabOrder() const;

    // Components, in the order of the window's design.
    QMenuBar* MainMenu1;
    QMenu* FileMI;
    QAction* FileExitMI;
    QFrame* ControlPanel;
    TMatrixGrid* MatrixGrid;
    QFrame* SpeedBar;
    QLabel* StaticText1;
    QLabel* StaticText2;
    TSpinEdit* ColsEdit;
    TSpinEdit* RowsEdit;
    TCommandButton* ClearBtn;
    TStatusPanel* StatusBar;
    TCommandButton* TotalBtn;
    TAccelGroupBox* GroupBox1;
    TCommandButton* ZeroBtn;
    TCommandButton* UnitBtn;
    TCommandButton* NegateBtn;
    TCommandButton* TransposeBtn;
    TCommandButton* MAddBtn;
    TCommandButton* MSubBtn;
    TCommandButton* MMultBtn;
    TCommandButton* DeterminantBtn;
    TCommandButton* InvertBtn;
    TAccelGroupBox* GroupBox2;
    TCommandButton* SMultBtn;
    TCommandButton* SDivBtn;
    TAccelGroupBox* GroupBox3;
    TCommandButton* MemRecBtn;
    TCommandButton* MemoryBtn;
    QMenu* Help1;
    QAction* HelpTopics1;
    QAction* N1;
    QAction* About1;
    TCommandButton* AdjBtn;
    QMenu* Edit1;
    QAction* Copy1;
    QAction* Paste1;
    QAction* N2;
    QAction* ExportTextMI;
    QAction* ImportText1;
    TCheckBox* AutoSizeCB;
    TFileDialog OpenDialog;
    TFileDialog SaveDialog;

    // Runs command Id as its control does, without the additions around it
    // (RunCommand in Additions.h wraps them around): Help Topics, About and
    // Exit here, every other by the calculator (TCalculator::Run), a binary
    // command with its button as the sender. The window's controls run their
    // commands through RunCommand.
    void Run(TCommandId Id);

    // Event handlers; each runs its command (Run).
    void MatrixGridExit();
    void ColsEditExit();
    void RowsEditExit();
    void ZeroBtnClick();
    void UnitBtnClick();
    void NegateBtnClick();
    void TransposeBtnClick();
    void DeterminantBtnClick();
    void AdjBtnClick();
    void InvertBtnClick();
    void MAddBtnClick();
    void MSubBtnClick();
    void MMultBtnClick();
    void SMultBtnClick();
    void SDivBtnClick();
    void TotalBtnClick();
    void ClearBtnClick();
    void MemoryBtnClick();
    void MemRecBtnClick();
    void Copy1Click();
    void Paste1Click();
    void ExportTextMIClick();
    void ImportText1Click();
    void HelpTopics1Click();
    void About1Click();
    void FileExitMIClick();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void ShowHelpTopics();
    void ShowAbout();
    void BuildMenu();
    void BuildSpeedBar();
    void BuildControlPanel();
    void SetTabOrder();
    void WireHandlers();
    void PlaceOnScreen();

    TMessageForms FMessageForms;
    TClipboard FClipboard;
    TLongWork FLongWork{this};
    std::unique_ptr<TCalculator> FCalculator;
    // Declared after the calculator so that they stop before it goes.
    std::unique_ptr<TFocusExits> FFocusExits;
    std::unique_ptr<TKeyRouter> FKeyRouter;
    bool FShownOnce = false;
};

} // namespace tessarin
