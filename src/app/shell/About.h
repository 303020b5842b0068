// TAboutDlg: the About box. One instance, AboutDlg, is made hidden at
// start-up as a child of the main window and reused for every About command,
// which sets the captions of Title and Version before each showing.
//
// A fixed dialog of 324 x 198 design pixels with no title-bar buttons,
// centred on the screen each time it is shown. OKBtn closes it (click,
// Enter, or Space while it has the focus), and so does Esc, with the same
// result.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tessarin {

// The two texts the About command shows.
inline constexpr char AboutTitleText[] = "Tessarin";
inline constexpr char AboutVersionText[] = "V1.1.1";
inline constexpr char AboutLicenceText[] = "Licence: GPL-3.0-or-later";

class TAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int DesignedClientWidth = 324;
    static constexpr int DesignedClientHeight = 198;

    explicit TAboutDlg(QWidget* Owner = nullptr);

    // The About box made at start-up for this main window; one is made now
    // if there is none (a window built without the start-up, as in tests).
    static TAboutDlg& Of(QWidget* MainForm);

    QPushButton* OKBtn;
    QLabel* Image1;
    QLabel* Title;
    QLabel* Version;
    // Under the version: the licence the program is given under.
    QLabel* Licence;

    void setVisible(bool Visible) override;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};

} // namespace tessarin
