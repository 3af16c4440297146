/*
 * Turns the clause text into styled report lines. Lines flattens the clause before wrapping it,
 * because Wrapped only counts characters and does not treat tabs or line breaks as places to
 * break.
 */
#include "reports/InvoiceClause.h"

#include <QStringList>

namespace {

QString WithoutLeadingBlanks(const QString &text) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    return text.mid(start);
}

QString WithoutTrailingBlanks(QString text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

QString InvoiceClause::Flattened(const QString &clause) {
    // This runs before tabs and breaks become blanks, so a leading tab can still leave a blank in
    // front; Wrapped strips it.
    QString text = WithoutLeadingBlanks(clause);
    for (QChar &c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    text = WithoutTrailingBlanks(text);
    // The index moves on after a removal, so a run is thinned and not collapsed: four blanks
    // become two.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == u' ' && text[i + 1] == u' ')
            text.remove(i, 1);
    return text;
}

QStringList InvoiceClause::Wrapped(const QString &text) {
    QStringList lines;
    QString line = WithoutLeadingBlanks(text);
    // The loop stops one line short of kMaxLines; the last line takes the next kLineWidth
    // characters and any text beyond is dropped.
    while (line.size() > kLineWidth && lines.size() < kMaxLines - 1) {
        // Searching backwards finds the last blank or hyphen that fits, and a hyphen stays on its
        // line. Without either, the word is cut at 100 characters.
        qsizetype keep = kLineWidth;
        for (qsizetype i = kLineWidth - 1; i >= 0; --i) {
            if (line[i] == u' ' || line[i] == u'-') {
                keep = i + 1;
                break;
            }
        }
        lines << WithoutTrailingBlanks(line.left(keep));
        line = WithoutLeadingBlanks(line.mid(keep));
    }
    lines << WithoutTrailingBlanks(line.left(kLineWidth));
    return lines;
}

InvoiceLines InvoiceClause::Lines(const QString &clause) {
    InvoiceLines lines;
    if (clause.isEmpty())
        return lines;
    lines.push_back({QStringLiteral("\r\n"), -1});
    lines.push_back({QStringLiteral("Please Note : \r\n"), 0});
    for (const QString &line : Wrapped(Flattened(clause)))
        lines.push_back({line + QStringLiteral("\r\n"), 1});
    return lines;
}
