#include "app/bridge/LongWork.h"

#include "app/bridge/ModalRun.h"
#include "calculator/WorkThread.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

namespace tessarin {

namespace {

// How often the dialog's event loop looks whether the work has ended.
constexpr int WatchInterval = 10; // ms

// The busy cursor for the life of a scope.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

} // namespace

void TLongWork::Run(const std::string& Caption, const TWork& Work) {
    TWorkThread Thread(Work);
    if (!Thread.WaitFor(Patience)) WaitWithProgress(Thread, Caption);
    // After a Cancel the work gives up at its next check: the join is prompt.
    Thread.Finish();
}

void TLongWork::WaitWithProgress(TWorkThread& Thread, const std::string& Caption) {
    const QPointer<QWidget> Beneath = WindowBeneathModal();
    const TBusyCursor Busy;
    // A range of 0 to 0: the bar shows that something goes on, not how far.
    QProgressDialog Dialog(QString::fromStdString(Caption + "..."), QStringLiteral("Cancel"), 0, 0,
                           FOwner);
    Dialog.setObjectName(QString::fromLatin1(DialogName));
    Dialog.setWindowTitle(QStringLiteral("Tessarin"));
    Dialog.setWindowModality(Qt::ApplicationModal);
    Dialog.setAutoClose(false);
    Dialog.setAutoReset(false);
    Dialog.setMinimumDuration(0);

    QEventLoop Loop;
    auto Cancel = [&Thread, &Loop] {
        Thread.Cancel();
        Loop.quit();
    };
    QObject::connect(&Dialog, &QProgressDialog::canceled, &Loop, Cancel);
    QObject::connect(&Dialog, &QDialog::rejected, &Loop, Cancel);
    QTimer Watch;
    Watch.setInterval(WatchInterval);
    QObject::connect(&Watch, &QTimer::timeout, &Loop, [&Thread, &Loop] {
        if (Thread.Ended()) Loop.quit();
    });
    Watch.start();
    Dialog.show();
    Loop.exec();
    Watch.stop();
    Dialog.hide();
    // Without a window manager nothing gives the keyboard back (ModalRun.h).
    if (Beneath && Beneath->isVisible() && !QApplication::activeModalWidget())
        Beneath->activateWindow();
}

} // namespace tessarin
