/*
 * Tests an address character by character and then by the place of its "@", without checking full
 * mail syntax.
 */
#include "reports/MailRecipient.h"

bool MailRecipient::IsPlainAddress(const QString &address) {
    if (address.isEmpty() || address.startsWith(u'-'))
        return false;
    for (const QChar c : address)
        if (c.isSpace() || c.category() == QChar::Other_Control || c == u'?' || c == u':')
            return false;
    // Needs exactly one "@" with text on both sides.
    const qsizetype at = address.indexOf(u'@');
    return at > 0 && at == address.lastIndexOf(u'@') && at < address.size() - 1;
}

QString MailRecipient::RefusalText() {
    return QStringLiteral("Invalid e-mail address !!\nEnter a plain address such as name@example.com.");
}
