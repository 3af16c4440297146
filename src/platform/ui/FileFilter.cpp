/*
 * Parses a filter string into entries of a description and its patterns; the name filters and the
 * index lookup both work from that one parse. An index from FilterIndexForPattern therefore lines
 * up with the list from QtNameFilters. It counts the entries kept, not the pairs written, because
 * a pair without a usable pattern is dropped.
 */
#include "platform/ui/FileFilter.h"

#include <QRegularExpression>

namespace {
// A glob that matches either case of every letter, for dialogs that match case-sensitively.
QString caseFreeGlob(const QString &pattern) {
    QString glob;
    for (const QChar c : pattern) {
        // Only letters with two cases become a set: "*.x1" turns into "*.[xX]1".
        if (c.isLetter() && c.toLower() != c.toUpper())
            glob += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            glob += c;
    }
    return glob;
}

QStringList splitPatterns(const QString &text) {
    QStringList patterns;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty())
            continue;
        // As a glob, "*.*" demands a dot and would hide names without an extension.
        patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    return patterns;
}
} // namespace

QList<FileFilterEntry> ParseFileFilter(const QString &filter) {
    // The list ends at the first empty field: "a|b||" holds one pair.
    const QStringList fields = filter.split(QLatin1Char('|'));
    QList<FileFilterEntry> entries;
    // Fields are taken in twos, so a last description without a pattern field is ignored.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i].isEmpty())
            break;
        const QStringList patterns = splitPatterns(fields[i + 1]);
        if (!patterns.isEmpty())
            entries.append({fields[i], patterns});
    }
    return entries;
}

QStringList QtNameFilters(const QString &filter) {
    QStringList nameFilters;
    for (const FileFilterEntry &entry : ParseFileFilter(filter)) {
        QStringList globs;
        for (const QString &pattern : entry.patterns)
            globs << caseFreeGlob(pattern);
        nameFilters << entry.description + QStringLiteral(" (") + globs.join(QLatin1Char(' ')) +
                           QLatin1Char(')');
    }
    return nameFilters;
}

int FilterIndexForPattern(const QString &filter, const QString &pattern) {
    const QList<FileFilterEntry> entries = ParseFileFilter(filter);
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].patterns.contains(pattern, Qt::CaseInsensitive))
            return int(i);
    return -1;
}

bool MatchesFilePattern(const QString &fileName, const QString &pattern) {
    // The converted expression is anchored at both ends: "*.mdb" matches "A.MDB" but not
    // "a.mdb.bak".
    const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(pattern),
                                        QRegularExpression::CaseInsensitiveOption);
    return expression.match(fileName).hasMatch();
}
