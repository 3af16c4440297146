// The criterion that keeps the one-record grid on the main record's related record.
#include "forms/orders/OneRecordFilter.h"

#include <gtest/gtest.h>

TEST(OneRecordFilterTest, ComparesTheRelatedKeyWithTheMainRecordsValue) {
    struct Case {
        OneRecordFilter filter;
        const char *criterion;
    };
    const Case cases[] = {
        {{"ProdID", true, false, "17"}, "\"ProdID\" = 17 And "},
        {{"ProdID", true, true, ""}, "\"ProdID\" = 0 And "},
        {{"CustomerID", false, true, ""}, "\"CustomerID\" = ' ' And "},
        {{"CustomerID", false, false, "O'B"}, "\"CustomerID\" = 'O''B' And "},
        {{"ProdID", true, false, "1 OR 1=1"}, "\"ProdID\" = '1 OR 1=1' And "},
        {{"ProdID", true, false, "inf"}, "\"ProdID\" = 'inf' And "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.criterion);
        EXPECT_EQ(c.filter.CriterionText(), QString::fromLatin1(c.criterion));
    }
}
