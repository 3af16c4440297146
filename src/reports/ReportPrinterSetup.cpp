#include "reports/ReportPrinterSetup.h"

#include "core/COrdersApp.h"
#include "platform/ui/UiHost.h"

#include <QPrinter>

QPrinter &ReportPrinterDevice() {
    COrdersApp &app = *AfxGetApp();
    if (!app.m_pReportPrinter)
        app.m_pReportPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *app.m_pReportPrinter;
}

void OnFilePrintSetup(QWidget *parent) {
    CurrentUiHost().pageSetupDialog(parent, ReportPrinterDevice());
}
