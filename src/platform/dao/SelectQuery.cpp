/*
 * Cuts a SELECT text into the parts a dynaset needs without parsing SQL in full. TopLevelWords
 * gives the words with their offsets; the later steps look for keywords among the words but cut
 * the results out of the original text by offset, so literals and subqueries come through as
 * written. Parse takes a text that does not begin with SELECT as a bare table name, and leaves
 * through Refuse for the query forms it rejects.
 */
#include "platform/dao/SelectQuery.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/FieldType.h"

#include <QStringList>

#include <vector>

namespace {

// The range is half open, in characters of the source text: in "SELECT a" the second word has
// begin 7 and end 8. A quoted word keeps its quotes in text, so [FROM] never equals the keyword
// FROM.
struct Word {
    QString text;
    qsizetype begin;
    qsizetype end;
};

// The top-level words and punctuation of the text, with quotes, brackets, comments and parentheses
// skipped over, so that a keyword inside a literal or a subquery is never taken for one.
std::vector<Word> TopLevelWords(const QString &sql) {
    std::vector<Word> words;
    int depth = 0;
    qsizetype i = 0;
    // Starts with i on the opening quote and leaves it past the closing one.
    const auto skipQuoted = [&](QChar close) {
        for (++i; i < sql.size(); ++i) {
            if (sql.at(i) == close) {
                // A doubled quote stands for one quote inside the literal, so 'it''s' stays a
                // single word of seven characters. Brackets have no such doubling and end at the
                // first "]".
                if (close != QLatin1Char(']') && i + 1 < sql.size() && sql.at(i + 1) == close) {
                    ++i;
                    continue;
                }
                break;
            }
        }
        ++i;
    };
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        const qsizetype start = i;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            skipQuoted(c);
            if (depth == 0)
                words.push_back({sql.mid(start, i - start), start, i});
        } else if (c == QLatin1Char('[')) {
            skipQuoted(QLatin1Char(']'));
            if (depth == 0)
                words.push_back({sql.mid(start, i - start), start, i});
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            // A comment gives no word. indexOf returns -1 when the line is the last one, and the
            // comment then runs to the end of the text.
            i = sql.indexOf(QLatin1Char('\n'), i);
            i = i < 0 ? sql.size() : i;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            i = sql.indexOf(QLatin1String("*/"), i + 2);
            i = i < 0 ? sql.size() : i + 2;
        } else if (c == QLatin1Char('(')) {
            // Parentheses give no words of their own, at any depth: "Count(*)" leaves just Count.
            // That is why IsAggregateCall looks for the "(" in the text and not among the words.
            ++depth;
            ++i;
        } else if (c == QLatin1Char(')')) {
            --depth;
            ++i;
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            while (i < sql.size() && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('_')))
                ++i;
            if (depth == 0)
                words.push_back({sql.mid(start, i - start), start, i});
        } else {
            ++i;
            // Each punctuation mark becomes a word of one character, which is how Parse finds ","
            // and ";".
            if (depth == 0 && !c.isSpace())
                words.push_back({QString(c), start, i});
        }
    }
    return words;
}

bool Is(const Word &word, const char *keyword) {
    return word.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// Ends the parse at once. Every refusal carries the same syntax error code; only the reason in the
// message differs.
[[noreturn]] void Refuse(const QString &why) {
    throw CDaoException(QStringLiteral("The recordset cannot be opened: %1").arg(why), daoErrSyntax);
}

// Takes off one matching pair of quotes and turns doubled ones inside into single ones: "a""b" in
// double quotes becomes a"b. The size test is needed because a lone quote would match itself as
// both first and last character.
QString Unquoted(const QString &name) {
    const QString trimmed = name.trimmed();
    if (trimmed.size() >= 2) {
        const QChar first = trimmed.front();
        const QChar last = trimmed.back();
        if ((first == QLatin1Char('[') && last == QLatin1Char(']')) ||
            (first == QLatin1Char('"') && last == QLatin1Char('"')) ||
            (first == QLatin1Char('`') && last == QLatin1Char('`')))
            return trimmed.mid(1, trimmed.size() - 2).replace(QString(2, first), QString(first));
    }
    return trimmed;
}

// An aggregate call at the top of the select list (Count(*), Sum(x) ...): its one row stands for many,
// so a keyset of the table's rows would give one wrong row per record.
bool IsAggregateCall(const QString &sql, const Word &word) {
    static const char *const kAggregates[] = {"COUNT", "SUM", "AVG", "MIN", "MAX", "TOTAL", "GROUP_CONCAT"};
    bool named = false;
    for (const char *name : kAggregates)
        named = named || Is(word, name);
    if (!named)
        return false;
    // The name alone does not decide, since a field may be called Count; a "(" must follow, with
    // or without blanks between.
    qsizetype next = word.end;
    while (next < sql.size() && sql.at(next).isSpace())
        ++next;
    return next < sql.size() && sql.at(next) == QLatin1Char('(');
}

const QString kTableOrder = QStringLiteral("ORDER BY rowid");

// Where the ORDER BY part that starts at word `order` ends: at a LIMIT, a closing ";" or the text's end.
qsizetype OrderEnd(const QString &sql, const std::vector<Word> &words, size_t order) {
    // A LIMIT inside a subquery is not among the words, so it cannot end the part too early. For
    // "ORDER BY a LIMIT 5" the result is the offset of LIMIT.
    for (size_t i = order; i < words.size(); ++i)
        if (Is(words[i], "LIMIT") || words[i].text == QLatin1String(";"))
            return words[i].begin;
    return sql.size();
}

// The text after FROM's table, with "ORDER BY rowid" put before any LIMIT or closing ";" when it
// names no order: without one SQLite may answer from any covering index, and the rows would come in
// that index's order and change with each index or search.
QString TailInTableOrder(const QString &sql, const std::vector<Word> &words, size_t after,
                         qsizetype tailStart) {
    // sql.size() means that no LIMIT or ";" has been seen yet, so the first one found is kept. The
    // loop still goes on to the end, because an ORDER further on returns the tail unchanged.
    qsizetype orderAt = sql.size();
    for (size_t i = after; i < words.size(); ++i) {
        if (Is(words[i], "ORDER"))
            return sql.mid(tailStart).trimmed();
        if (orderAt == sql.size() && (Is(words[i], "LIMIT") || words[i].text == QLatin1String(";")))
            orderAt = words[i].begin;
    }
    // "WHERE a = 1 LIMIT 5" becomes "WHERE a = 1 ORDER BY rowid LIMIT 5". With nothing before or
    // after the order, the joined text has a blank at that end, which the last trimmed removes.
    return QStringList{sql.mid(tailStart, orderAt - tailStart).trimmed(), kTableOrder,
                       sql.mid(orderAt).trimmed()}
        .join(QLatin1Char(' '))
        .trimmed();
}

} // namespace

SelectQuery SelectQuery::Parse(const QString &sql) {
    const std::vector<Word> words = TopLevelWords(sql);
    SelectQuery query;
    if (words.empty())
        Refuse(QStringLiteral("the SQL text is empty."));
    // The whole text is the name, blanks included: Order Details needs no quotes from the caller,
    // as QuoteIdentifier adds them to the FROM text. narrowed stays false and order stays empty.
    if (!Is(words.front(), "SELECT")) {
        query.selectList = QStringLiteral("*");
        query.tableName = Unquoted(sql);
        query.fromClause = FieldType::QuoteIdentifier(query.tableName);
        query.tail = kTableOrder;
        return query;
    }
    // A FROM inside a subquery of the select list is not among the words, so the first one found
    // belongs to this query.
    size_t from = 1;
    while (from < words.size() && !Is(words[from], "FROM"))
        ++from;
    if (from == words.size())
        Refuse(QStringLiteral("the query names no table (FROM is missing)."));
    if (from > 1 && (Is(words[1], "DISTINCT") || Is(words[1], "ALL")))
        Refuse(QStringLiteral("a DISTINCT query has no single rows to update."));
    for (size_t i = 1; i < from; ++i)
        if (IsAggregateCall(sql, words[i]))
            Refuse(QStringLiteral("an aggregate query has no single rows to update."));
    size_t after = from + 1;
    // Walks over the table and any alias to the first word that starts a clause. A comma or JOIN
    // met on the way means a second table; commas further on, as in "ORDER BY a, b", are never
    // reached.
    while (after < words.size() && !Is(words[after], "WHERE") && !Is(words[after], "ORDER") &&
           !Is(words[after], "GROUP") && !Is(words[after], "HAVING") && !Is(words[after], "LIMIT") &&
           !Is(words[after], "UNION") && !Is(words[after], "EXCEPT") && !Is(words[after], "INTERSECT") &&
           !Is(words[after], "WINDOW") && words[after].text != QLatin1String(";")) {
        if (words[after].text == QLatin1String(",") || Is(words[after], "JOIN"))
            Refuse(QStringLiteral("it works on one table, and this query joins several."));
        ++after;
    }
    // The walk did not move: the text ends after FROM, a clause follows at once, or FROM holds
    // only a subquery in parentheses. Past this check words[from + 1] exists, which the table name
    // below relies on.
    if (after == from + 1)
        Refuse(QStringLiteral("the query names no table after FROM."));
    // The walk stopped at the first clause, so a GROUP or UNION behind a WHERE is found only by
    // this second pass.
    for (size_t i = after; i < words.size(); ++i)
        if (Is(words[i], "GROUP") || Is(words[i], "HAVING") || Is(words[i], "UNION") ||
            Is(words[i], "EXCEPT") || Is(words[i], "INTERSECT"))
            Refuse(QStringLiteral("a grouped or combined query has no single rows to update."));
    const qsizetype tailStart = after < words.size() ? words[after].begin : sql.size();
    // "SELECT a, b FROM T x WHERE a = 1" gives the select list "a, b", the FROM text "T x" and the
    // tail "WHERE a = 1 ORDER BY rowid".
    query.selectList = sql.mid(words[0].end, words[from].begin - words[0].end).trimmed();
    query.fromClause = sql.mid(words[from].end, tailStart - words[from].end).trimmed();
    query.tail = TailInTableOrder(sql, words, after, tailStart);
    for (size_t i = after; i < words.size(); ++i) {
        if (Is(words[i], "WHERE") || Is(words[i], "LIMIT"))
            query.narrowed = true;
        // The order is a copy; the tail keeps it too. "ORDER BY a LIMIT 5" gives the order "ORDER
        // BY a" and leaves the tail whole.
        if (Is(words[i], "ORDER"))
            query.order = sql.mid(words[i].begin, OrderEnd(sql, words, i) - words[i].begin).trimmed();
    }
    query.tableName = Unquoted(words[from + 1].text);
    if (query.selectList.isEmpty())
        Refuse(QStringLiteral("the query selects no fields."));
    return query;
}
