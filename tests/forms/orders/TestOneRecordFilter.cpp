// The criterion that keeps the one-record grid on the main record's related record.
#include "forms/orders/OneRecordFilter.h"

#include <gtest/gtest.h>

// Runs a table of filters through CriterionText() and Parameter() and checks that the two halves
// stay apart. The text holds just the quoted field name and the ?1 placeholder, while the key's
// value travels beside it as a typed variant, so a value such as "1 OR 1=1" cannot become part of
// the statement.
TEST(OneRecordFilterTest, ComparesTheRelatedKeyWithTheMainRecordsValueAsItsParameter) {
    struct Case {
        OneRecordFilter filter;
        const char *criterion;
        COleVariant parameter;
    };
    // 3000000000 does not fit a 32-bit long and becomes a double; "inf" stays text even for a
    // numeric field. With the second flag set, the parameter is 0 for a numeric field and one
    // space for a text field.
    const Case cases[] = {
        {{"ProdID", true, false, "17"}, "\"ProdID\" = ?1 And ", COleVariant::FromLong(17)},
        {{"ProdID", true, false, "-3"}, "\"ProdID\" = ?1 And ", COleVariant::FromLong(-3)},
        {{"ProdID", true, false, "2.5"}, "\"ProdID\" = ?1 And ", COleVariant::FromDouble(2.5)},
        {{"ProdID", true, false, "3000000000"}, "\"ProdID\" = ?1 And ", COleVariant::FromDouble(3e9)},
        {{"ProdID", true, true, ""}, "\"ProdID\" = ?1 And ", COleVariant::FromLong(0)},
        {{"CustomerID", false, true, ""}, "\"CustomerID\" = ?1 And ", COleVariant::FromString(" ")},
        {{"CustomerID", false, false, "O'B"}, "\"CustomerID\" = ?1 And ", COleVariant::FromString("O'B")},
        {{"CustomerID", false, false, "17"}, "\"CustomerID\" = ?1 And ", COleVariant::FromString("17")},
        {{"ProdID", true, false, "1 OR 1=1"}, "\"ProdID\" = ?1 And ", COleVariant::FromString("1 OR 1=1")},
        {{"ProdID", true, false, "inf"}, "\"ProdID\" = ?1 And ", COleVariant::FromString("inf")},
        {{"Odd \"Name\"", true, false, "1"}, "\"Odd \"\"Name\"\"\" = ?1 And ", COleVariant::FromLong(1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter.value.toStdString());
        EXPECT_EQ(c.filter.CriterionText(), QString::fromLatin1(c.criterion));
        const COleVariant parameter = c.filter.Parameter();
        // ToString() alone cannot tell the long 17 from the string "17", so the variant type is
        // compared as well.
        EXPECT_EQ(parameter.vt, c.parameter.vt);
        EXPECT_EQ(parameter.ToString(), c.parameter.ToString());
    }
}
