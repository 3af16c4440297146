/*
 * Checks how stored values are turned into SQL text and which stored hyperlinks yield an address
 * to open, by calling static functions without a database or a window.
 */
#include "forms/master/MasterSql.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/COleVariant.h"

#include <gtest/gtest.h>

TEST(MasterSql, StoredValuesAreWrittenAsLiteralsOfTheirType) {
    EXPECT_EQ(MasterSql::Literal(COleVariant::Null()), QStringLiteral("NULL"));
    EXPECT_EQ(MasterSql::Literal(COleVariant::FromLong(42)), QStringLiteral("42"));
    // Only the quote is doubled; the tab and the line break stay in the literal as they are.
    EXPECT_EQ(MasterSql::Literal(COleVariant::FromString(QStringLiteral("a'b\tc\nd"))),
              QStringLiteral("'a''b\tc\nd'"));
    // A comparison with = NULL is never true in SQL, so a null key needs Is Null to find its row.
    EXPECT_EQ(MasterSql::EqualsCriterion(QStringLiteral("K"), COleVariant::Null()),
              QStringLiteral("\"K\" Is Null "));
    EXPECT_EQ(MasterSql::EqualsCriterion(QStringLiteral("K"), COleVariant::FromLong(7)),
              QStringLiteral("\"K\" = 7 "));
}

TEST(MasterSql, HyperlinkAddresses) {
    struct Case {
        const char *stored;
        const char *address; // empty: refused
    };
    const Case cases[] = {
        {"www.Example.com/Path", "http://www.Example.com/Path"},
        {"example.com", "http://www.example.com"},
        {"https://Example.com/A", "https://Example.com/A"},
        {"Home#http://example.com#sub", "http://example.com"},
        {"mailto:someone@example.com", "mailto:someone@example.com"},
        {"file:///etc/passwd", ""},
        {"javascript://alert(1)", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(CMasterView::HyperlinkAddress(QString::fromLatin1(c.stored)),
                  QString::fromLatin1(c.address));
    }
}
