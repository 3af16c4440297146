// The refresh bus end to end through the main frame, refreshes that arrive in the middle of a save, and
// what the three forms paint.
#include "OrderFormFixture.h"

#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "core/RemoteUpdateMessages.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>

namespace {

class OrderRefreshTest : public OrderFormFixture {
protected:
    OrderRefreshTest() {
        m_frame = new CMainFrame(*m_app);
        EXPECT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME));
        m_app->m_pMainWnd = m_frame;
    }
    ~OrderRefreshTest() override {
        for (const QPointer<OrderView> &view : m_views)
            delete view.data();
        m_views.clear();
        m_app->m_pMainWnd = nullptr;
        delete m_frame;
    }
    static void RunEventsFor(int milliseconds) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    CMainFrame *m_frame = nullptr;
};

constexpr WPARAM kCustomersView = 143;
constexpr WPARAM kShippersView = 145;

} // namespace

TEST_F(OrderRefreshTest, ACustomersKeyChangeReachesBothOpenForms) {
    OpenSample();
    COrdDetailsView *details = OpenOrderDetails();
    COrdersView *orders = OpenOrders();
    ASSERT_TRUE(details && orders);
    details->OnEditRec();
    details->m_pGrid->SetFieldTextAndCommit(QStringLiteral("7"), 6);
    ASSERT_TRUE(details->m_pGrid->m_bEditMode);
    // What the Customers form's cascade wrote, then its two refresh messages.
    Execute(QStringLiteral("UPDATE OrderDetails SET CustomerName = 'Renamed' WHERE OrderID = 1"));
    Execute(QStringLiteral("UPDATE OrdersReceived SET CustomerName = 'Renamed' WHERE OrderID = 1"));
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    PostMessage(m_frame, WM_REMOTEUPDATE_ORDDETAILS, kCustomersView, 0);
    PostMessage(m_frame, WM_REMOTEUPDATE_ORDERS, kCustomersView, 0);
    RunEventsFor(50);
    const auto &boxes = ScriptedUiHost::Instance().Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Order Details table in Edit Mode !!\nDoing remote update. Edits will\nbe reset !!");
    EXPECT_FALSE(details->m_pGrid->IsEditing());
    EXPECT_EQ(details->m_pGrid->GetFieldText(2, false), "Renamed");
    EXPECT_EQ(orders->m_pGrid->GetFieldText(2, false), "Renamed");
    EXPECT_EQ(CountLines(QStringLiteral("Quantity = 7")), 0);
}

TEST_F(OrderRefreshTest, AShippersRefreshLeavesTheLineEdit) {
    OpenSample();
    COrdDetailsView *details = OpenOrderDetails();
    ASSERT_NE(details, nullptr);
    details->OnEditRec();
    PostMessage(m_frame, WM_REMOTEUPDATE_ORDDETAILS, kShippersView, 0);
    RunEventsFor(50);
    EXPECT_TRUE(details->m_pGrid->m_bEditMode);
    EXPECT_TRUE(ScriptedUiHost::Instance().Boxes().empty());
}

TEST_F(OrderRefreshTest, ARefreshInsideASaveWaitsForTheSave) {
    OpenSample();
    COrdDetailsView *details = OpenOrderDetails();
    ASSERT_NE(details, nullptr);
    details->m_pGrid->MoveNext();
    // The grid's save has put the record into edit when a refresh is delivered.
    details->m_pSet->Edit();
    details->m_pSet->SetFieldValue(QStringLiteral("Quantity"), COleVariant(QStringLiteral("9")));
    EXPECT_TRUE(details->RefreshTable(4, false, true, false));
    EXPECT_EQ(details->m_pSet->GetEditMode(), dbEditInProgress);
    EXPECT_EQ(details->m_pSet->GetFieldValue(QStringLiteral("Quantity")).ToLong(), 9);
    EXPECT_EQ(details->m_pGrid->m_nCurrentRecord, 1);
    details->m_pSet->Update();
    RunEventsFor(80);
    EXPECT_EQ(details->m_pGrid->m_nCurrentRecord, 0);
}

TEST_F(OrderRefreshTest, EachFormPaintsItsStatusBoxes) {
    OpenSample();
    OrderView *views[] = {OpenOrderDetails(), OpenProducts(), OpenOrders()};
    const int statusLeft[] = {304, 270, 270};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(views[i], nullptr);
        SCOPED_TRACE(i);
        const QImage image = views[i]->grab().toImage();
        ASSERT_GE(image.width(), 600);
        // The sunken frame of the status box: gray at its top left, white at its bottom right.
        EXPECT_EQ(QColor(image.pixel(statusLeft[i] + 1, 8)), QColor(128, 128, 128));
        EXPECT_EQ(QColor(image.pixel(statusLeft[i] + 125, 29)), QColor(255, 255, 255));
    }
}
