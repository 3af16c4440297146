// An invoice print sets the main frame's switches for one print and always puts them back.
#include "reports/InvoicePrint.h"
#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/CoreHooks.h"
#include "core/PrintListRequest.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct SeenSwitches {
    bool invoiceMode = false;
    int requestedKind = -1;
    bool skipPrompt = false;
    const PrintListRequest *request = nullptr;
};

class InvoicePrintTest : public ::testing::Test {
protected:
    InvoicePrintTest() : m_frame(m_app), m_saved(GetCoreHooks().printList) {}
    // The installed hook holds a pointer to this fixture, so leaving it in place would let a later
    // print write into a destroyed object.
    ~InvoicePrintTest() override { GetCoreHooks().printList = m_saved; }

    // A generator that notes what it was started with and ends as told.
    void Generator(std::function<void(CMainFrame &)> ending) {
        // The ending is captured by copy, since the parameter is gone by the time the hook runs.
        GetCoreHooks().printList = [this, ending](CMainFrame &frame, const PrintListRequest *request,
                                                  const PrintListRequest *) {
            // Copied before the ending runs, because an ending may change the switches itself.
            m_seen = {frame.m_bInvoiceMode, frame.m_nRequestedReportKind, frame.m_bSkipReportPrompt, request};
            ending(frame);
        };
    }

    // Must stay above m_frame: members are built in the order they are declared, and the frame's
    // constructor takes the app.
    COrdersApp m_app;
    CMainFrame m_frame;
    SeenSwitches m_seen;
    std::function<void(CMainFrame &, const PrintListRequest *, const PrintListRequest *)> m_saved;
};

TEST_F(InvoicePrintTest, SwitchesHoldForThePrintAndAreResetHoweverItEnds) {
    struct Case {
        const char *what;
        std::function<void(CMainFrame &)> ending;
    };
    // The generator may clear one switch itself, or none. Run has to leave the same state after
    // each ending, so it cannot count on the generator to tidy up.
    const Case cases[] = {
        {"printed: the generator clears invoice mode",
         [](CMainFrame &frame) { frame.m_bInvoiceMode = false; }},
        {"refused: an open printout of the same kind", [](CMainFrame &) {}},
        {"a new report took the kind", [](CMainFrame &frame) { frame.m_nRequestedReportKind = -1; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Generator(c.ending);
        PrintListRequest request;
        InvoicePrint::Run(m_frame, request);
        EXPECT_TRUE(m_seen.invoiceMode);
        EXPECT_EQ(m_seen.requestedKind, 4);
        EXPECT_TRUE(m_seen.skipPrompt);
        // The same address: the caller's own request reaches the generator, not a copy.
        EXPECT_EQ(m_seen.request, &request);
        EXPECT_FALSE(m_frame.m_bInvoiceMode);
        // -1 is the value for no kind requested; a 4 left here would carry over into whatever
        // print comes next.
        EXPECT_EQ(m_frame.m_nRequestedReportKind, -1);
        EXPECT_FALSE(m_frame.m_bSkipReportPrompt);
    }
}

TEST_F(InvoicePrintTest, AFailingPrintResetsTheSwitchesToo) {
    Generator([](CMainFrame &) { throw std::runtime_error("database gone"); });
    PrintListRequest request;
    // The exception must reach the caller unchanged, and the switches must be reset on the way
    // out.
    EXPECT_THROW(InvoicePrint::Run(m_frame, request), std::runtime_error);
    EXPECT_FALSE(m_frame.m_bInvoiceMode);
    EXPECT_EQ(m_frame.m_nRequestedReportKind, -1);
    EXPECT_FALSE(m_frame.m_bSkipReportPrompt);
}

} // namespace
