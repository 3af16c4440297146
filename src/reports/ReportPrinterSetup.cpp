/*
 * Both functions go through the one printer the application holds, so the setup dialog changes
 * what later reports print on.
 */
#include "reports/ReportPrinterSetup.h"

#include "core/COrdersApp.h"
#include "platform/ui/UiHost.h"

#include <QPrinter>

QPrinter &ReportPrinterDevice() {
    return AfxGetApp()->Printing().ReportPrinter();
}

void OnFilePrintSetup(QWidget *parent) {
    CurrentUiHost().pageSetupDialog(parent, ReportPrinterDevice());
}
