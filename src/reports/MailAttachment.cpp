/*
 * Derives an attachment name from the report's path, or from the date and time when it has none,
 * then replaces unwanted characters and shortens it.
 */
#include "reports/MailAttachment.h"

#include <QFileInfo>

namespace {

constexpr int kMaxNameLength = 259;
const QString kRtf = QStringLiteral(".rtf");

bool IsSafeInName(QChar character) {
    return character.isLetterOrNumber() || character == u' ' || character == u'-' || character == u'_' ||
           character == u'.';
}

QString SafeName(QString name) {
    for (QChar &character : name)
        if (!IsSafeInName(character))
            character = u'_';
    return name;
}

} // namespace

QString MailAttachment::NameForPath(const QString &documentPath) {
    QString name = QFileInfo(documentPath).fileName();
    if (name.endsWith(QLatin1String(".trf"), Qt::CaseInsensitive))
        name.chop(4);
    return name + kRtf;
}

// Goes by position, so the date needs a two-digit day and month with one separator: "05/11/2024"
// and "14:07" give "zv0511241407.rtf".
QString MailAttachment::DefaultName(const QString &todayText, const QString &timeText) {
    return QStringLiteral("zv") + todayText.left(2) + todayText.mid(3, 2) + todayText.right(2) +
           timeText.left(2) + timeText.right(2) + kRtf;
}

QString MailAttachment::AttachmentName(const QString &documentPath, const QString &todayText,
                                       const QString &timeText) {
    QString name =
        SafeName(documentPath.isEmpty() ? DefaultName(todayText, timeText) : NameForPath(documentPath));
    // Keeps 255 characters and puts the four of ".rtf" back, as a plain cut would lose the ending.
    if (name.size() > kMaxNameLength)
        name = name.left(kMaxNameLength - kRtf.size()) + kRtf;
    return name;
}
