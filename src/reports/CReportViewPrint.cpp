// Printing and previewing a report from its view.
#include "reports/CReportView.h"

#include "core/COrdersApp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHost.h"
#include "reports/CPageSetupDlg.h"
#include "reports/CReportDoc.h"
#include "reports/ReportFontSettings.h"
#include "reports/ReportPrinter.h"
#include "reports/ReportPrinterSetup.h"

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

void SetPrinting(bool printing) {
    if (COrdersApp *app = AfxGetApp())
        app->m_bPrinting = printing;
}

} // namespace

bool CReportView::OnPreparePrinting(const QPrinter &printer) {
    if (printer.pageLayout().orientation() == QPageLayout::Landscape || !m_bTooWide)
        return true;
    return MessageBox(this,
                      QStringLiteral(
                          "This document too large for normal A4 !!\nSet for LANDSCAPE print !!\nContinue ?"),
                      QStringLiteral("WARNING"), MB_YESNO) == IDYES;
}

bool CReportView::PrintReport(QPrinter &printer) {
    ReportPrinter::Options options;
    options.plainText = !m_bRtfReport;
    options.bodyFont = PrintBodyLogfont();
    options.headerFont = ReportFonts().headerFont.current;
    options.path =
        m_pDocument->GetPathName().isEmpty() ? m_pDocument->GetTitle() : m_pDocument->GetPathName();
    ReportPrinter job(*document(), AppPageSetup(), options);
    return job.Print(printer);
}

void CReportView::OnFilePrint() {
    QPrinter &printer = ReportPrinterDevice();
    if (!CurrentUiHost().printDialog(this, printer))
        return;
    if (!OnPreparePrinting(printer))
        return;
    PrintReport(printer);
}

void CReportView::OnFilePrintPreview() {
    QPrinter &printer = ReportPrinterDevice();
    if (!OnPreparePrinting(printer))
        return;
    SetPrinting(true);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(m_pDocument->GetTitle());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *target) { PrintReport(*target); });
    CurrentUiHost().runModal(preview);
    SetPrinting(false);
}
