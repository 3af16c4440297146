// The program: the one application object, started and ended as the framework would.
#include "core/COrdersApp.h"

#include <QApplication>

COrdersApp theApp;

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    if (!theApp.InitInstance())
        return theApp.ExitInstance();
    const int result = QApplication::exec();
    const int exitCode = theApp.ExitInstance();
    return result != 0 ? result : exitCode;
}
