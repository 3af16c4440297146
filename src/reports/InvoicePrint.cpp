/*
 * Starts an invoice print through the main frame's PrintList. Command first refuses a search
 * result with several customers, then shows the setup dialog, and only then calls Run, which holds
 * the frame's invoice switches for the length of the print. A refusal or a cancel therefore leaves
 * the frame unchanged.
 */
#include "reports/InvoicePrint.h"

#include "core/CMainFrame.h"
#include "core/PrintListRequest.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "reports/CInvoiceSetupDlg.h"
#include "reports/InvoiceCustomerSearch.h"

namespace {

// Invoice mode, the report kind and the prompt switch hold for this one print only.
class InvoiceSwitches {
public:
    explicit InvoiceSwitches(CMainFrame &frame) : m_frame(frame) {
        m_frame.m_bInvoiceMode = true;
        m_frame.m_nRequestedReportKind = InvoicePrint::kOrderDetailsReportKind;
        m_frame.m_bSkipReportPrompt = true;
    }
    // Runs on every way out of Run, exceptions included. It writes fixed idle values and does not
    // restore what the members held before.
    ~InvoiceSwitches() {
        m_frame.m_bInvoiceMode = false;
        m_frame.m_nRequestedReportKind = -1;
        m_frame.m_bSkipReportPrompt = false;
    }
    // A copy's destructor would switch invoice mode off while the original still needs it.
    InvoiceSwitches(const InvoiceSwitches &) = delete;
    InvoiceSwitches &operator=(const InvoiceSwitches &) = delete;

private:
    CMainFrame &m_frame;
};

} // namespace

void InvoicePrint::Run(CMainFrame &frame, const PrintListRequest &request) {
    InvoiceSwitches switches(frame);
    frame.PrintList(&request, nullptr);
}

void InvoicePrint::Command(CMainFrame &frame, QWidget *form, const PrintListRequest &request,
                           int customerField) {
    CDaoRecordset *lines = request.pMasterSet;
    // Without an open set or a customer field the count is skipped and the command goes on to the
    // setup dialog; a count of zero goes on as well.
    if (lines && lines->IsOpen() && customerField >= 0) {
        const int customers = InvoiceCustomerSearch::CountCustomers(*lines, customerField);
        if (customers > 1) {
            AfxMessageBox(InvoiceCustomerSearch::ManyCustomersText(customers), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    CInvoiceSetupDlg setup(form);
    if (setup.DoModal() != IDOK) {
        AfxMessageBox(QStringLiteral("Operation cancelled !!."), MB_OK);
        return;
    }
    Run(frame, request);
}
