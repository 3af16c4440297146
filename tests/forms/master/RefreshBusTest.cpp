/*
 * Sends remote-update messages to a main frame and checks which slots get refreshed, and in what
 * order. The fixture puts a recording target into the view record of three open slots. The message
 * picks the target and its WPARAM, the sender's number, picks the slots; the target logs each call
 * as a string for comparison. The later tests each disturb one part of that path, such as a
 * failing refresh, a closed slot or a target that dies while the message is queued.
 */
#include "RecordingTarget.h"
#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/CommandIds.h"
#include "core/RemoteUpdateMessages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QToolBar>

#include <memory>

namespace {

class RefreshBusTest : public ::testing::Test {
public:
    RefreshBusTest() {
        m_frame = std::make_unique<CMainFrame>(m_app);
        m_frame->LoadFrame(IDR_MAINFRAME);
        m_app.m_pMainWnd = m_frame.get();
        // A target is reached only while its slot is open and its view record is set, so both are
        // done here for each of the three.
        m_app.Forms().SetOpen(SLOT_ORDER_DETAILS, true);
        m_app.Forms().SetOpen(SLOT_PRODUCTS, true);
        m_app.Forms().SetOpen(SLOT_ORDERS, true);
        m_app.Forms().ViewRecord(SLOT_ORDER_DETAILS)->Set(&m_orderDetails, &m_orderDetails);
        m_app.Forms().ViewRecord(SLOT_PRODUCTS)->Set(&m_products, &m_products);
        m_app.Forms().ViewRecord(SLOT_ORDERS)->Set(&m_orders, &m_orders);
    }
    // The application holds a raw pointer to the frame, and m_frame is destroyed before m_app, so
    // the pointer is cleared first.
    ~RefreshBusTest() override { m_app.m_pMainWnd = nullptr; }

    RecordingTarget *TargetOf(UINT message) {
        switch (message) {
        case WM_REMOTEUPDATE_ORDDETAILS:
            return &m_orderDetails;
        case WM_REMOTEUPDATE_PRODUCTS:
            return &m_products;
        default:
            return &m_orders;
        }
    }

    COrdersApp m_app;
    std::unique_ptr<CMainFrame> m_frame;
    RecordingTarget m_orderDetails;
    RecordingTarget m_products;
    RecordingTarget m_orders;
};

} // namespace

TEST_F(RefreshBusTest, EachSenderReachesTheSlotsOfItsRouteInOrder) {
    struct Case {
        UINT message;
        int sender;
        // A bare number also checks the options: slot 5 with skipRequery set and resetColumns off
        // would be logged as "5s!r", not "5".
        QStringList calls; // "end" is the end of the pending edit; numbers are refreshed slots
    };
    const QStringList none;
    const Case cases[] = {
        {WM_REMOTEUPDATE_ORDDETAILS, 143, {"end", "4", "5"}},
        {WM_REMOTEUPDATE_ORDDETAILS, 147, {"end", "4", "5"}},
        {WM_REMOTEUPDATE_ORDDETAILS, 142, {"5"}},
        {WM_REMOTEUPDATE_ORDDETAILS, 144, {"5"}},
        {WM_REMOTEUPDATE_ORDDETAILS, 145, {"6"}},
        {WM_REMOTEUPDATE_ORDDETAILS, 146, {"6"}},
        {WM_REMOTEUPDATE_ORDDETAILS, 149, {"6"}},
        {WM_REMOTEUPDATE_ORDDETAILS, 148, none},
        {WM_REMOTEUPDATE_ORDDETAILS, 0, none},
        {WM_REMOTEUPDATE_PRODUCTS, 142, {"end", "5", "0"}},
        {WM_REMOTEUPDATE_PRODUCTS, 144, {"end", "5"}},
        {WM_REMOTEUPDATE_PRODUCTS, 148, {"end", "5"}},
        {WM_REMOTEUPDATE_PRODUCTS, 149, {"end", "5"}},
        {WM_REMOTEUPDATE_PRODUCTS, 143, {"end", "5"}},
        {WM_REMOTEUPDATE_PRODUCTS, 147, none},
        {WM_REMOTEUPDATE_ORDERS, 143, {"end", "6", "1"}},
        {WM_REMOTEUPDATE_ORDERS, 145, {"end", "6"}},
        {WM_REMOTEUPDATE_ORDERS, 146, {"end", "6"}},
        {WM_REMOTEUPDATE_ORDERS, 142, none},
        {WM_REMOTEUPDATE_ORDERS, 149, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("message %1 sender %2").arg(c.message).arg(c.sender).toStdString());
        // All cases share one fixture, so calls left from the previous case would fail this one.
        for (RecordingTarget *target : {&m_orderDetails, &m_products, &m_orders})
            target->calls.clear();
        SendMessage(m_frame.get(), c.message, WPARAM(c.sender), 0);
        EXPECT_EQ(TargetOf(c.message)->calls, c.calls);
        for (RecordingTarget *other : {&m_orderDetails, &m_products, &m_orders}) {
            if (other != TargetOf(c.message)) {
                EXPECT_TRUE(other->calls.isEmpty());
            }
        }
    }
}

TEST_F(RefreshBusTest, AFailedRefreshDoesNotStopTheNextSlot) {
    // RefreshTable now returns false for slot 6, yet slot 1 must still follow.
    m_orders.failRefresh = true;
    SendMessage(m_frame.get(), WM_REMOTEUPDATE_ORDERS, 143, 0);
    EXPECT_EQ(m_orders.calls, (QStringList{"end", "6", "1"}));
}

TEST_F(RefreshBusTest, AClosedOrUnrecordedTargetIsANoOp) {
    // With the slot open, sender 142 gives "end", "5", "0", so an empty list here comes from the
    // closed slot.
    m_app.Forms().SetOpen(SLOT_PRODUCTS, false);
    SendMessage(m_frame.get(), WM_REMOTEUPDATE_PRODUCTS, 142, 0);
    EXPECT_TRUE(m_products.calls.isEmpty());

    // The orders slot stays open; only its record is emptied.
    m_app.Forms().ViewRecord(SLOT_ORDERS)->Clear();
    SendMessage(m_frame.get(), WM_REMOTEUPDATE_ORDERS, 143, 0);
    EXPECT_TRUE(m_orders.calls.isEmpty());
}

TEST_F(RefreshBusTest, APostedRefreshWhoseTargetWasDestroyedMeanwhileDoesNothing) {
    auto gone = std::make_unique<RecordingTarget>();
    m_app.Forms().ViewRecord(SLOT_ORDER_DETAILS)->Set(gone.get(), gone.get());
    PostMessage(m_frame.get(), WM_REMOTEUPDATE_ORDDETAILS, 143, 0);
    // The target must die after the post and before events are processed, so that the message is
    // delivered to a record whose object is gone.
    gone.reset();
    QApplication::processEvents();
    EXPECT_FALSE(*m_app.Forms().ViewRecord(SLOT_ORDER_DETAILS));
}

TEST_F(RefreshBusTest, TargetsAreReachedWithTheToolbarHidden) {
    m_frame->m_wndToolBar->hide();
    PostMessage(m_frame.get(), WM_REMOTEUPDATE_ORDERS, 146, 0);
    QApplication::processEvents();
    EXPECT_EQ(m_orders.calls, (QStringList{"end", "6"}));
}
