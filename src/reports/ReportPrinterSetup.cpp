#include "reports/ReportPrinterSetup.h"

#include "platform/ui/UiHost.h"

#include <QPrinter>

QPrinter &ReportPrinterDevice() {
    static QPrinter *printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

void OnFilePrintSetup(QWidget *parent) {
    CurrentUiHost().pageSetupDialog(parent, ReportPrinterDevice());
}
