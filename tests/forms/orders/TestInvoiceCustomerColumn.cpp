// Which search of the Order Details form names the customer of an invoice.
#include "forms/orders/COrdDetailsView.h"
#include "platform/dao/DaoConstants.h"
#include "toolkit/SearchSortBlock.h"

#include <gtest/gtest.h>

namespace {

// Each case fills the parallel names, types and values of a block, and FindCustomerColumn must
// return the index of the first text column that has a value and a matching name, or -1 when none
// qualifies. Matching heeds case: "customername" is refused, while "CLIENTID" is accepted. A
// matching column with an empty value is passed over, so a later one can still be found.
TEST(InvoiceCustomerColumn, TheFirstTextColumnNamingACustomerWithAValue) {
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
        // Three columns are filled here but only 2 are passed as shown, so the CustomerID at index
        // 2, which would otherwise qualify, must not be found.
        const int shown = std::string(c.what) == "beyond the shown columns" ? 2 : int(c.columns.size());
        EXPECT_EQ(COrdDetailsView::FindCustomerColumn(search, shown), c.found);
    }
}

} // namespace
