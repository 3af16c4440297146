// The link checks of a delete, in both form families, find the linked rows by an indexed look-up: no
// statement of the delete, its questions, its link checks before and inside its transaction and its
// cascade reads the whole of a related table, whose keyset would hold the write lock for seconds on a
// large file.
#include "OrderFormFixture.h"
#include "StatementLog.h"

#include "ScriptedUiHost.h"
#include "core/CommandIds.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/ui/MessageBox.h"

#include <string>
#include <vector>

namespace {

class LinkCheckReadsTest : public OrderFrameFixture {};

} // namespace

TEST_F(LinkCheckReadsTest, ADeleteLooksLinkedRowsUpByTheirIndex) {
    enum class Form { Orders, Products, Customers, Categories };
    struct Case {
        const char *what;
        Form form;
        std::pair<int, QString> record; // a field of the main grid and the value it holds
        std::pair<int, QString> search; // a block delete's search, or none for a single delete
        std::vector<int> answers;
        std::vector<std::string> related; // the tables the link checks look in
        const char *gone;                 // the rows that went, by a count that is then 0
    };
    const Case cases[] = {
        {"a block delete of the orders shown",
         Form::Orders,
         {},
         {1, "CORNR"},
         {IDYES, IDYES},
         {"OrderDetails"},
         "SELECT * FROM OrdersReceived WHERE CustomerID = 'CORNR'"},
        {"an order without lines",
         Form::Orders,
         {0, "900"},
         {},
         {IDOK, IDYES},
         {"OrderDetails"},
         "SELECT * FROM OrdersReceived WHERE OrderID = 900"},
        {"an order with its lines",
         Form::Orders,
         {0, "3"},
         {},
         {IDOK, IDYES, IDYES},
         {"OrderDetails"},
         "SELECT * FROM OrderDetails WHERE OrderID = 3"},
        {"a product with its lines",
         Form::Products,
         {0, "1"},
         {},
         {IDOK, IDYES, IDYES},
         {"OrderDetails"},
         "SELECT * FROM OrderDetails WHERE ProdID = 1"},
        {"a customer with orders and lines",
         Form::Customers,
         {0, "BAKER"},
         {},
         {IDOK, IDYES, IDYES},
         {"OrdersReceived", "OrderDetails"},
         "SELECT * FROM OrdersReceived WHERE CustomerID = 'BAKER'"},
        {"a category with products and lines",
         Form::Categories,
         {0, "Bakery"},
         {},
         {IDOK, IDYES, IDYES},
         {"Products", "OrderDetails"},
         "SELECT * FROM Products WHERE CategoryName = 'Bakery'"},
    };
    const auto [orders, products, customers, categories] = OpenCascadingForms();
    ASSERT_TRUE(orders && products && customers && categories);
    Execute(QStringLiteral("INSERT INTO OrdersReceived (OrderID, CustomerID) VALUES (900, 'BAKER')"));
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(CountRows(QString::fromLatin1(c.gone)), 0);
        for (const int answer : c.answers)
            host.AnswerBox(answer);
        std::vector<std::string> scans;
        const auto scansOf = [&](StatementLog &log) {
            for (const std::string &table : c.related)
                for (const std::string &scan : log.ScansOf(table))
                    scans.push_back(scan);
        };
        switch (c.form) {
        case Form::Orders:
        case Form::Products: {
            OrderView &view = c.form == Form::Orders ? static_cast<OrderView &>(*orders) : *products;
            const int slot = c.form == Form::Orders ? SLOT_ORDERS : SLOT_PRODUCTS;
            if (!c.search.second.isEmpty())
                view.MainSearch().values[size_t(c.search.first)] = c.search.second;
            ASSERT_TRUE(view.RefreshTable(slot, {.resetColumns = true}));
            if (c.search.second.isEmpty()) {
                ASSERT_TRUE(MoveToRecord(view, {c.record}));
            }
            StatementLog log(*m_database);
            view.OnDeleteRec();
            scansOf(log);
            break;
        }
        case Form::Customers:
        case Form::Categories: {
            CMasterView &view = c.form == Form::Customers ? *customers : *categories;
            ASSERT_TRUE(MoveToRecord(*view.m_pGrid, {c.record}));
            StatementLog log(*m_database);
            view.WindowProc(ID_DELETE_REC, 0, 0);
            scansOf(log);
            break;
        }
        }
        EXPECT_EQ(host.PendingAnswers(), 0u);
        EXPECT_EQ(CountRows(QString::fromLatin1(c.gone)), 0);
        for (const std::string &scan : scans)
            ADD_FAILURE() << "read a whole related table: " << scan;
    }
}
