// Who owns the recordsets of an order-processing view: the main one is the document's however the view
// reaches it; the print and link-check sets are the view's own and go with it.
#include "OrderFormFixture.h"

#include "platform/dao/CDaoRecordset.h"

namespace {

class OrderViewSetsTest : public OrderFormFixture {};

} // namespace

TEST_F(OrderViewSetsTest, TheMainSetIsTheDocumentsWhicheverWayTheViewReachesIt) {
    OpenSample();
    m_app->Forms().SetOpen(SLOT_PRODUCTS, true);
    auto *document = new CProductsDoc;
    auto *view = new CProductsView;
    document->AddView(view);
    m_views.push_back(view);
    ASSERT_TRUE(document->OnNewDocument());
    // A re-query before the first update reaches the set through OnGetRecordset.
    EXPECT_EQ(view->OnGetRecordset(), document->MainSet());
    view->resize(800, 600);
    view->OnInitialUpdate();
    EXPECT_EQ(view->OnGetRecordset(), document->MainSet());
    EXPECT_TRUE(view->Requery(5, false));
    EXPECT_EQ(view->OnGetRecordset(), document->MainSet());
    // The link check makes the view's own set over the order lines; it goes with the view.
    EXPECT_NE(view->CountLinkedRecords(QStringLiteral("1")), -1);
}
