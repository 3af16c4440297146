// A master form's select list: every name goes in quoted, so no name read from a database can change
// the statement, whatever it holds.
#include "forms/master/ColumnList.h"
#include "forms/master/MasterFormTraits.h"
#include "platform/dao/DaoConstants.h"

#include <gtest/gtest.h>

TEST(ColumnList, TheSelectListQuotesEveryName) {
    struct Case {
        std::vector<ColumnField> fields;
        const char *select;
    };
    const Case cases[] = {
        {{{"ShipperName", dbText, 0}, {"Phone", dbText, 0}}, "SELECT \"ShipperName\", \"Phone\" "},
        {{{"Phone Number", dbText, 0}, {"Order", dbText, 0}}, "SELECT \"Phone Number\", \"Order\" "},
        {{{"Say \"hi\"", dbText, 0}}, "SELECT \"Say \"\"hi\"\"\" "},
        {{{"TableID", dbInteger, 0}}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.select);
        EXPECT_EQ(ColumnList::Of(c.fields, SpecOf(MasterForm::Shippers)).SelectText(),
                  QLatin1String(c.select));
    }
}
