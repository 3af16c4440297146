// Starts the application on the X display it is given, over the sample database at its first default
// place, and saves a picture of the whole screen once the main frame is shown.
//   SCREENSHOT_PATH=<picture.png> core_screenshot_child
// (the picture is named in the environment: an argument would be taken for a report file to open)
#include "CoreHookDoubles.h"
#include "DatabaseBuilder.h"
#include "ScriptedUiHost.h"
#include "core/COrdersApp.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    const QString picture = qEnvironmentVariable("SCREENSHOT_PATH");
    if (picture.isEmpty())
        return 2;
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    InstallUiHost(&host);
    host.DriveDialog(
        [](QDialog &dialog) { ScriptedUiHost::PressButton(dialog, QStringLiteral("Continue")); });
    const CoreHookDoubles hooks;
    COrdersApp app;
    if (!app.InitInstance())
        return 3;
    app.m_pMainWnd->setGeometry(40, 30, 900, 640);
    // The picture is taken once the server shows the frame and every event it caused is handled, not
    // after a guessed time.
    QWindow *window = app.m_pMainWnd->windowHandle();
    QElapsedTimer guard;
    guard.start();
    while (!(window && window->isExposed()) && guard.elapsed() < 30000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        window = app.m_pMainWnd->windowHandle();
    }
    QApplication::sync();
    QApplication::processEvents();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    const bool saved = screen.save(picture);
    _exit(saved ? 0 : 4);
}
