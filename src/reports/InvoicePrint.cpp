#include "reports/InvoicePrint.h"

#include "core/CMainFrame.h"

namespace {

// Invoice mode, the report kind and the prompt switch hold for this one print only.
class InvoiceSwitches {
public:
    explicit InvoiceSwitches(CMainFrame &frame) : m_frame(frame) {
        m_frame.m_bInvoiceMode = true;
        m_frame.m_nRequestedReportKind = InvoicePrint::kOrderDetailsReportKind;
        m_frame.m_bSkipReportPrompt = true;
    }
    ~InvoiceSwitches() {
        m_frame.m_bInvoiceMode = false;
        m_frame.m_nRequestedReportKind = -1;
        m_frame.m_bSkipReportPrompt = false;
    }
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
