// Under access control, every delete of both form families takes the delete right of every table it
// deletes from before it asks anything: refused, the notice shows, no question is asked and no row of
// any table (nor any stock) changes; granted, the delete goes ahead as before.
#include "OrderFormFixture.h"

#include "ScriptedUiHost.h"
#include "core/CommandIds.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"

#include <QDialog>

#include <vector>

namespace {

// Runs one table of delete cases against a single sample database and one set of open forms. Each
// pass grants the rights of its case, puts the cursor on a record, scripts the user's replies,
// sends the delete and then checks the outcome. A refused case compares a snapshot of the tables
// taken before and after; a granted case counts the rows that should be gone. The passes share
// their data, so what one deletes is missing for those after it.
class DeleteRightsTest : public OrderFrameFixture {
protected:
    // The rows of the tables a delete may touch, and the stock: what a refused delete leaves alone.
    QString Contents() {
        // Row counts come first, then a stock pair per product: 12 in stock and 3 on order adds
        // "12/3 ". Edits to other fields leave the string unchanged.
        QString all;
        for (const char *table : {"Customers", "Categories", "Products", "OrdersReceived", "OrderDetails"})
            all += QString::number(CountRows(QStringLiteral("SELECT * FROM ") + QLatin1String(table))) +
                   QLatin1Char(' ');
        CDaoRecordset products(m_database.get());
        products.Open(dbOpenDynaset, QStringLiteral("SELECT UnitsInStock, UnitsOnOrder FROM Products"));
        for (; !products.IsEOF(); products.MoveNext())
            all += products.GetFieldValue(0).ToString() + QLatin1Char('/') +
                   products.GetFieldValue(1).ToString() + QLatin1Char(' ');
        return all;
    }
};

} // namespace

TEST_F(DeleteRightsTest, EveryTableADeleteRemovesRowsFromNeedsTheDeleteRight) {
    enum class Form { Orders, Products, OrderDetails, Customers, Categories };
    struct Case {
        const char *what;
        Form form;
        std::pair<int, QString> record; // a field of the main grid and the value it holds
        // An empty list grants every right, as in the last case.
        std::vector<Right> rights;
        std::vector<int> answers; // when granted
        // Null also marks the case as refused, so no separate flag is kept.
        const char *gone;         // when granted: the rows that went, by a count that is then 0
    };
    // The refused cases come first because they leave the data whole: order 3 serves three of them
    // and loses its lines only in the last case. Order 8 has no lines, so its delete passes
    // although Order Details is read only.
    const Case cases[] = {
        {"an order with lines, lines read only",
         Form::Orders,
         {0, "3"},
         {{SLOT_ORDER_DETAILS, "R"}},
         {},
         nullptr},
        {"an order with lines, lines without delete",
         Form::Orders,
         {0, "3"},
         {{SLOT_ORDER_DETAILS, "REC"}},
         {},
         nullptr},
        {"an order, orders without delete", Form::Orders, {0, "3"}, {{SLOT_ORDERS, "REC"}}, {}, nullptr},
        {"a product with lines, lines read only",
         Form::Products,
         {0, "1"},
         {{SLOT_ORDER_DETAILS, "R"}},
         {},
         nullptr},
        {"a line, lines without delete",
         Form::OrderDetails,
         {0, "3"},
         {{SLOT_ORDER_DETAILS, "REC"}},
         {},
         nullptr},
        {"a customer with orders, lines read only",
         Form::Customers,
         {0, "BAKER"},
         {{SLOT_ORDER_DETAILS, "R"}},
         {},
         nullptr},
        {"a customer with orders, orders without delete",
         Form::Customers,
         {0, "BAKER"},
         {{SLOT_ORDERS, "REC"}},
         {},
         nullptr},
        {"a category with products, lines read only",
         Form::Categories,
         {0, "Bakery"},
         {{SLOT_ORDER_DETAILS, "R"}},
         {},
         nullptr},
        {"a category with products, products without delete",
         Form::Categories,
         {0, "Bakery"},
         {{SLOT_PRODUCTS, "REC"}},
         {},
         nullptr},
        {"an order without lines, lines read only",
         Form::Orders,
         {0, "8"},
         {{SLOT_ORDER_DETAILS, "R"}},
         {IDOK, IDYES},
         "SELECT * FROM OrdersReceived WHERE OrderID = 8"},
        {"an order with lines, every right",
         Form::Orders,
         {0, "3"},
         {},
         {IDOK, IDYES, IDYES},
         "SELECT * FROM OrderDetails WHERE OrderID = 3"},
    };
    // Opened once, before the first Grant, so these forms stay open while the rights change under
    // them.
    const auto [orders, products, customers, categories] = OpenCascadingForms();
    ASSERT_TRUE(orders && products && customers && categories);
    COrdDetailsView *details = nullptr;
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host.Reset();
        Grant(c.rights);
        const bool granted = c.gone != nullptr;
        const QString before = Contents();
        if (c.form == Form::OrderDetails && !details)
            details = OpenOrderDetails();
        // Repeated on each pass, since the form opened for the order line case still exists when
        // later cases delete parents whose lines go with them.
        m_app->Forms().SetOpen(SLOT_ORDER_DETAILS, false);
        if (granted)
            for (const int answer : c.answers)
                host.AnswerBox(answer);
        else
            host.DriveDialog([](QDialog &notice) { ScriptedUiHost::PressButton(notice, "OK"); });
        switch (c.form) {
        case Form::Orders:
        case Form::Products:
        case Form::OrderDetails: {
            // The casts give the branches of the conditional one common pointer type.
            OrderView *view = c.form == Form::Orders     ? static_cast<OrderView *>(orders)
                              : c.form == Form::Products ? static_cast<OrderView *>(products)
                                                         : static_cast<OrderView *>(details);
            ASSERT_TRUE(MoveToRecord(*view, {c.record}));
            view->OnDeleteRec();
            break;
        }
        case Form::Customers:
        case Form::Categories: {
            CMasterView *view = c.form == Form::Customers ? customers : categories;
            ASSERT_TRUE(MoveToRecord(*view->m_pGrid, {c.record}));
            view->WindowProc(ID_DELETE_REC, 0, 0);
            break;
        }
        }
        // An answer left over means the delete asked fewer questions than scripted.
        EXPECT_EQ(host.PendingAnswers(), 0u);
        if (granted) {
            // For order 3 this counts its lines, which shows that the delete reached the second
            // table.
            EXPECT_EQ(CountRows(QString::fromLatin1(c.gone)), 0);
            EXPECT_TRUE(host.Dialogs().empty());
            continue;
        }
        EXPECT_EQ(host.Dialogs().size(), 1u) << "the access notice";
        // The streamed text is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(host.Boxes().empty())
            << "no question before the refusal: " << host.Boxes().front().text.toStdString();
        EXPECT_EQ(Contents(), before);
    }
}
