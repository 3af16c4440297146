// The addresses a hyperlink field opens, and the stored texts it refuses.
#include "forms/master/CMasterView.h"

#include <gtest/gtest.h>

TEST(MasterView, HyperlinkAddresses) {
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
        // QString compares null and empty as equal, so either form of refusal matches.
        EXPECT_EQ(CMasterView::HyperlinkAddress(QString::fromLatin1(c.stored)),
                  QString::fromLatin1(c.address));
    }
}
