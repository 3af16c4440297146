// The program: the one application object, started and ended as the framework would.
#include "app/Subsystems.h"
#include "core/COrdersApp.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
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
