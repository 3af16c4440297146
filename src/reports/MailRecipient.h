// Whether an address picked from the Customers table or typed may go to the mail client: a plain
// address only, so that nothing in it can become an option, a header or another link.
#pragma once

#include <QString>

class MailRecipient {
public:
    // name@domain with no leading "-", no "?", no scheme, no whitespace or control characters.
    static bool IsPlainAddress(const QString &address);
    static QString RefusalText();
};
