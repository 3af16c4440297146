/*
 * Maps stored text to its cell form one character for one, so positions in both agree, and
 * rebuilds an edited text around the stored characters at its unchanged start and end.
 */
#include "toolkit/UntouchedText.h"

namespace UntouchedText {

namespace {
bool IsLineBreakLike(QChar c) {
    return c == u'\t' || c == u'\n' || c == u'\r';
}
} // namespace

QString ToCellText(const QString &stored) {
    QString text = stored;
    for (QChar &c : text)
        if (IsLineBreakLike(c))
            c = kLineBreakMark;
    return text;
}

QString Restore(const QString &stored, const QString &edited) {
    const QString shown = ToCellText(stored);
    const qsizetype limit = std::min(shown.size(), edited.size());
    qsizetype prefix = 0;
    while (prefix < limit && shown[prefix] == edited[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // Stopping at limit - prefix keeps the two runs from overlapping: "aa" edited to "a" gives
    // prefix 1 and suffix 0, so no character is counted twice.
    while (suffix < limit - prefix && shown[shown.size() - 1 - suffix] == edited[edited.size() - 1 - suffix])
        ++suffix;
    QString typed = edited.mid(prefix, edited.size() - prefix - suffix);
    typed.replace(kLineBreakMark, QChar(u'\n'));
    return stored.left(prefix) + typed + stored.right(suffix);
}

} // namespace UntouchedText
