#include "app/shell/About.h"

#include "app/shell/ProgramIcon.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace tessarin {

namespace {

QLabel* MakeStaticText(const QString& Caption, const QString& Name, const QRect& Place,
                       QWidget* Parent) {
    auto* Label = new QLabel(Caption, Parent);
    Label->setObjectName(Name);
    Label->setGeometry(Place);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label->setFocusPolicy(Qt::NoFocus);
    return Label;
}

} // namespace

TAboutDlg::TAboutDlg(QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("AboutDlg"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(DesignedClientWidth, DesignedClientHeight);
    setSizeGripEnabled(false);
    QFont Font(QStringLiteral("Liberation Sans"));
    Font.setPixelSize(11);
    setFont(Font);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(228, 161, 71, 24);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(13, 20, 32, 32);
    Image1->setPixmap(ProgramPicture(32));

    Title =
        MakeStaticText(QStringLiteral("Title"), QStringLiteral("Title"), {59, 13, 221, 16}, this);
    Version = MakeStaticText(QStringLiteral("Version"), QStringLiteral("Version"),
                             {59, 33, 221, 16}, this);
    Licence = MakeStaticText(QString::fromLatin1(AboutLicenceText), QStringLiteral("Licence"),
                             {59, 53, 221, 16}, this);
    OKBtn->setFocus();
}

TAboutDlg& TAboutDlg::Of(QWidget* MainForm) {
    auto* Dlg =
        MainForm->findChild<TAboutDlg*>(QStringLiteral("AboutDlg"), Qt::FindDirectChildrenOnly);
    return Dlg ? *Dlg : *new TAboutDlg(MainForm);
}

void TAboutDlg::setVisible(bool Visible) {
    if (Visible) {
        // Centre on the screen, not on the main window; moving first also
        // keeps QDialog from placing the box over its owner.
        const QWidget* Owner = parentWidget();
        QScreen* Screen = Owner ? Owner->screen() : QGuiApplication::primaryScreen();
        if (Screen) {
            // The frame is known once the box has been shown; until then the
            // client area stands for it.
            const QSize Frame = frameGeometry().size() - geometry().size();
            QRect Place(QPoint(), size() + Frame);
            Place.moveCenter(Screen->availableGeometry().center());
            move(Place.topLeft());
        }
        OKBtn->setFocus();
    }
    QDialog::setVisible(Visible);
}

void TAboutDlg::keyPressEvent(QKeyEvent* Event) {
    // Esc closes the box as OK does: its one button is also its cancel.
    if (Event->matches(QKeySequence::Cancel)) {
        Event->accept();
        accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

} // namespace tessarin
