// Printing and previewing a report from its view.
#include "reports/CReportView.h"

#include "core/COrdersApp.h"
#include "platform/ui/CWaitCursor.h"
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
        app->Printing().SetPrinting(printing);
}

} // namespace

bool CReportView::OnPreparePrinting(QPrinter &printer) {
    if (printer.pageLayout().orientation() == QPageLayout::Landscape || !PrintsWiderThanPage(printer))
        return true;
    const bool goOn =
        MessageBox(this,
                   QStringLiteral(
                       "This document too large for normal A4 !!\nSet for LANDSCAPE print !!\nContinue ?"),
                   QStringLiteral("WARNING"), MB_YESNO) == IDYES;
    // The job follows at once: the box's image goes first.
    if (goOn)
        CWaitCursor::RepaintWindowOf(this);
    return goOn;
}

ReportPrinter::Options CReportView::PrintOptions() const {
    ReportPrinter::Options options;
    options.plainText = !m_bRtfReport;
    options.bodyFont = PrintBodyLogfont();
    options.headerFont = ReportFonts().headerFont.current;
    options.path =
        m_pDocument->GetPathName().isEmpty() ? m_pDocument->GetTitle() : m_pDocument->GetPathName();
    return options;
}

// Measured as the lines print on this printer's paper, whatever the window shows of them.
bool CReportView::PrintsWiderThanPage(QPrinter &printer) const {
    ReportPrinter job(*document(), AppPageSetup(), PrintOptions());
    return job.HasLineWiderThanPage(printer);
}

bool CReportView::PrintReport(QPrinter &printer) {
    ReportPrinter job(*document(), AppPageSetup(), PrintOptions());
    return job.Print(printer);
}

void CReportView::OnFilePrint() {
    QPrinter &printer = ReportPrinterDevice();
    if (!CurrentUiHost().printDialog(this, printer))
        return;
    // From the closed dialog to the last page, the question on a wide report aside.
    CWaitCursor wait(this);
    if (!OnPreparePrinting(printer))
        return;
    PrintReport(printer);
}

void CReportView::OnFilePrintPreview() {
    QPrinter &printer = ReportPrinterDevice();
    {
        CWaitCursor wait(this);
        if (!OnPreparePrinting(printer))
            return;
    }
    SetPrinting(true);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(m_pDocument->GetTitle());
    // The preview lays the whole report out at once, and again at every change of its page setup.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) {
        CWaitCursor wait(this);
        PrintReport(*target);
    });
    CurrentUiHost().runModal(preview);
    SetPrinting(false);
}
