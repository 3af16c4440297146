// Which search names the customer of an invoice, and counting the customers a search matched.
#include "InvoiceFixture.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConstants.h"
#include "reports/InvoiceCustomerSearch.h"
#include "toolkit/SearchSortBlock.h"

namespace {

TEST(InvoiceCustomerSearch, TheFirstTextColumnNamingACustomerWithAValue) {
    struct Column {
        const char *name;
        short type;
        const char *value;
    };
    struct Case {
        const char *what;
        std::vector<Column> columns;
        int found;
    };
    const Case cases[] = {
        {"customer name", {{"OrderID", dbLong, "3"}, {"CustomerName", dbText, "Ana"}}, 1},
        {"customer id", {{"CustomerID", dbText, "ALFKI"}}, 0},
        {"the first one found wins", {{"CustName", dbText, "A"}, {"CUSTOMERID", dbText, "B"}}, 0},
        {"a numeric customer number", {{"CustomerID", dbLong, "12"}}, -1},
        {"no search value", {{"CustomerID", dbText, ""}, {"ClientName", dbText, "Bon"}}, 1},
        {"lower case", {{"customername", dbText, "Ana"}}, -1},
        {"client without id or name", {{"ClientCity", dbText, "Lyon"}}, -1},
        {"CLIENT and ID", {{"CLIENTID", dbText, "9"}}, 0},
        {"beyond the shown columns",
         {{"OrderID", dbLong, "3"}, {"OrderID", dbLong, ""}, {"CustomerID", dbText, "A"}},
         -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SearchSortBlock search;
        for (size_t i = 0; i < c.columns.size(); ++i) {
            search.names[i] = QLatin1String(c.columns[i].name);
            search.types[i] = c.columns[i].type;
            search.values[i] = QLatin1String(c.columns[i].value);
        }
        const int shown = std::string(c.what) == "beyond the shown columns" ? 2 : int(c.columns.size());
        EXPECT_EQ(InvoiceCustomerSearch::FindCustomerColumn(search, shown), c.found);
    }
}

class InvoiceCustomerCountTest : public InvoiceFixture {};

TEST_F(InvoiceCustomerCountTest, DifferentCustomersInTheSearchResult) {
    BuildDatabase();
    struct Case {
        const char *where;
        int field;
        int customers;
    };
    const Case cases[] = {
        {"CustomerName LIKE 'Alf*'", 2, 1}, {"CustomerName LIKE 'An*'", 2, 2}, {"CustomerID LIKE 'A*'", 1, 3},
        {"CustomerID = 'alfki'", 1, 1},     {"CustomerID = 'NOONE'", 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        CDaoRecordset set(m_app->m_pDatabase);
        set.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM OrderDetails WHERE ") + QLatin1String(c.where));
        EXPECT_EQ(InvoiceCustomerSearch::CountCustomers(set, c.field), c.customers);
        if (c.customers > 0) {
            EXPECT_EQ(set.GetAbsolutePosition(), 0);
        }
    }
    EXPECT_EQ(
        InvoiceCustomerSearch::ManyCustomersText(2),
        "The search matches 2 Customers !!\nSearch for the one Customer whose invoice you\nintend to print "
        "before continuing !!");
}

} // namespace
