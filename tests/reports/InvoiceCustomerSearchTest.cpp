// Counting the customers an invoice's search result holds.
#include "InvoiceFixture.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "reports/InvoiceCustomerSearch.h"

namespace {

class InvoiceCustomerCountTest : public InvoiceFixture {};

TEST_F(InvoiceCustomerCountTest, DifferentCustomersInTheSearchResult) {
    BuildDatabase();
    struct Case {
        const char *where;
        int field;
        int customers;
    };
    // The field is the counted column's place in the SELECT * result, 1 for CustomerID and 2 for
    // CustomerName. Rows are not customers: 'A*' finds seven order lines but three customers, and
    // 'alfki' matches ALFKI regardless of case.
    const Case cases[] = {
        {"CustomerName LIKE 'Alf*'", 2, 1}, {"CustomerName LIKE 'An*'", 2, 2}, {"CustomerID LIKE 'A*'", 1, 3},
        {"CustomerID = 'alfki'", 1, 1},     {"CustomerID = 'NOONE'", 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        CDaoRecordset set(m_app->Session().Database());
        set.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM OrderDetails WHERE ") + QLatin1String(c.where));
        EXPECT_EQ(InvoiceCustomerSearch::CountCustomers(set, c.field), c.customers);
        // Counting has to leave the set on its first record for whoever reads it next; an empty
        // set has no record to stand on.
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
