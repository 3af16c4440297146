// The program: the one application object, started and ended as the framework would.
#include "app/Subsystems.h"
#include "core/COrdersApp.h"
#include "core/LockWaitCursor.h"
#include "platform/os/DesktopOpener.h"

#include <QApplication>

#include <cstdlib>

#include <malloc.h>

int main(int argc, char *argv[]) {
    // One heap for every thread: the start-up's compaction and page check run on threads of their own,
    // and the memory they free goes back to the heap the windows and forms take theirs from, instead of
    // staying with a heap of the thread's own after its work is done.
    mallopt(M_ARENA_MAX, 1);
    QApplication application(argc, argv);
    const DesktopOpener browser;
    const LockWaitCursor lockWaits;
    RegisterSubsystems();
    // Built once the GUI application exists: what it holds may draw pixmaps or read fonts.
    COrdersApp theApp;
    if (!theApp.InitInstance()) {
        theApp.ExitInstance();
        return EXIT_FAILURE;
    }
    const int result = QApplication::exec();
    const int exitCode = theApp.ExitInstance();
    return result != 0 ? result : exitCode;
}
