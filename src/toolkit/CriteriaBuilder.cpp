/*
 * Turns a search and sort block into SQL text for a table form. Build writes one criterion per
 * filled column, each ending in "And ", removes the last "And " and then appends the sort part,
 * whose column order comes from BuildSortOrder. BuildSql puts the finished clause behind a select
 * or a delete and recognises a sort-only clause by its leading " ORDER". The Bound functions
 * instead append values to the caller's parameter list and write the matching ?n, so text and list
 * must stay together.
 */
#include "toolkit/CriteriaBuilder.h"

#include "platform/dao/DaoConstants.h"
#include "platform/dao/FieldType.h"

#include <QStringList>

#include <algorithm>

namespace {

// Ends every criterion written here. Build cuts exactly this many characters off the finished
// criteria, so the capitals and the trailing blank must match what callers put at the end of a
// leading criterion.
const QString kAnd = QStringLiteral("And ");
constexpr int kHighestSortNumber = 98;

bool IsTextType(int type) {
    return type == dbText || type == dbMemo;
}

QString BoundText(const QString &bound, int type) {
    return IsTextType(type) ? CriteriaBuilder::QuotedLiteral(bound) : CriteriaBuilder::NumberLiteral(bound);
}

// Splits at the first "~": "10~20" gives name >= 10 And name <= 20, "10~" only the lower test, and
// "~" alone no text at all. The caller must have found a "~" first. In a number column "1~2~3" has
// the upper bound "2~3", which is no plain number and so goes in quoted.
QString RangeText(const QString &name, const QString &value, int type) {
    const int tilde = int(value.indexOf(QLatin1Char('~')));
    const QString lower = value.left(tilde).trimmed();
    const QString upper = value.mid(tilde + 1).trimmed();
    QString text;
    if (!lower.isEmpty())
        text += name + QStringLiteral(" >= ") + BoundText(lower, type) + QLatin1Char(' ') + kAnd;
    if (!upper.isEmpty())
        text += name + QStringLiteral(" <= ") + BoundText(upper, type) + QLatin1Char(' ') + kAnd;
    return text;
}

// A Like value keeps the user's own wildcards; the "*" after it makes it a "begins with" test.
QString CriterionText(const QString &name, const QString &value, int type) {
    // The range test comes before the type test, so text columns take ranges too; their bounds are
    // always quoted and get no "*".
    if (value.contains(QLatin1Char('~')))
        return RangeText(name, value, type);
    if (IsTextType(type))
        return name + QStringLiteral(" Like ") + CriteriaBuilder::QuotedLiteral(value + QLatin1Char('*')) +
               QLatin1Char(' ') + kAnd;
    return name + QStringLiteral(" = ") + CriteriaBuilder::NumberLiteral(value) + QLatin1Char(' ') + kAnd;
}

// Writes the columns in precedence order, all in the one direction the block holds. The result
// starts with a blank because BuildSql looks for " ORDER" at the start of a clause without
// criteria.
QString OrderByText(const SearchSortBlock &block, int count, std::span<const int> sortOrder) {
    QString text;
    for (int place = 0; place < count && place < int(sortOrder.size()); ++place) {
        const int column = sortOrder[size_t(place)];
        // Skips the -1 places that BuildSortOrder leaves after the last ticked column, which would
        // otherwise index outside the names.
        if (column < 0 || column >= SearchSortBlock::kColumns)
            continue;
        if (text.isEmpty())
            text = QStringLiteral(" ORDER BY ");
        text += CriteriaBuilder::QuotedName(block.names[size_t(column)]) +
                (block.ascending ? QStringLiteral(" ASC, ") : QStringLiteral(" DESC, "));
    }
    // Removes the ", " after the last column. With no valid column the text stays empty, and Build
    // then reports sortActive as false.
    if (!text.isEmpty())
        text.chop(2);
    return text;
}

} // namespace

// Accepts "-5", ".5" and "5.", but refuses "", "-", "." and "1e5". Only the ASCII digits count,
// since what passes here enters the statement unquoted.
bool CriteriaBuilder::IsPlainNumber(const QString &text) {
    const int start = text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')) ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (int i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// O'Brien becomes 'O''Brien'; without the doubling the apostrophe inside would end the literal
// early.
QString CriteriaBuilder::QuotedLiteral(const QString &text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString CriteriaBuilder::NumberLiteral(const QString &text) {
    return IsPlainNumber(text) ? text : QuotedLiteral(text);
}

QString CriteriaBuilder::QuotedName(const QString &name) {
    return FieldType::QuoteIdentifier(name);
}

QString CriteriaBuilder::BoundEquals(const QString &name, const COleVariant &value,
                                     std::vector<COleVariant> &parameters) {
    const QString column = QuotedName(name);
    // In SQL "= NULL" is true for no row, so NULL needs its own test. It adds no parameter, and
    // the numbers of later ones follow on without a gap.
    if (value.IsNull())
        return column + QStringLiteral(" Is Null ");
    // Pushed before the number is taken: parameters count from 1, so the new size is the number of
    // the value just added, even when the list already held others.
    parameters.push_back(value);
    return column + QStringLiteral(" = ?%1 ").arg(parameters.size());
}

QString CriteriaBuilder::BoundSame(std::span<const QString> names, std::span<const COleVariant> values,
                                   std::vector<COleVariant> &parameters) {
    QStringList same;
    for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
        parameters.push_back(values[i]);
        // IS treats two NULLs as equal and never yields NULL itself, so BoundDiffers can negate
        // the whole with NOT and still find rows where just one side is NULL. COLLATE BINARY
        // overrides a column collation that would, for example, ignore case.
        same << QuotedName(names[i]) + QStringLiteral(" IS ?%1 COLLATE BINARY").arg(parameters.size());
    }
    return QStringLiteral("(") + same.join(QStringLiteral(" AND ")) + QStringLiteral(") ");
}

QString CriteriaBuilder::BoundDiffers(std::span<const QString> names, std::span<const COleVariant> values,
                                      std::vector<COleVariant> &parameters) {
    return QStringLiteral("NOT ") + BoundSame(names, values, parameters);
}

// With the leading text "A = 1 And " and a number column B holding "5", the clause grows to A = 1
// And B = 5 And, and loses its last "And " before the sort part is added. The leading criterion
// does not set searchActive; only a filled column does.
Criteria CriteriaBuilder::Build(const SearchSortBlock &block, int columnCount, std::span<const int> sortOrder,
                                bool withSort, const QString &leading) {
    Criteria result;
    const int count = std::clamp(columnCount, 0, SearchSortBlock::kColumns);
    result.clause = leading;
    for (int i = 0; i < count; ++i) {
        const QString &value = block.values[size_t(i)];
        if (value.isEmpty())
            continue;
        result.searchActive = true;
        result.clause += CriterionText(QuotedName(block.names[size_t(i)]), value, block.types[size_t(i)]);
    }
    // Relies on a non-empty leading text ending in "And ": when no column is filled, the four
    // characters cut here are the leading text's own.
    if (!result.clause.isEmpty())
        result.clause.chop(kAnd.size());
    if (!withSort)
        return result;
    const QString orderBy = OrderByText(block, count, sortOrder);
    result.sortActive = !orderBy.isEmpty();
    result.clause += orderBy;
    return result;
}

// Tick numbers {3, 0, 1} give the order {2, 0, -1, ...}: column 2 has the lowest number, column 0
// comes next and the unticked column 1 is left out. Gaps between numbers do no harm, because
// places are filled one after another.
void CriteriaBuilder::BuildSortOrder(const SearchSortBlock &block, int columnCount,
                                     std::span<int> sortOrder) {
    // Limits the columns searched to the size of the output as well, so the places written below
    // stay inside it.
    const int count = std::min({std::max(columnCount, 0), SearchSortBlock::kColumns, int(sortOrder.size())});
    size_t place = 0;
    for (int number = 1; number <= kHighestSortNumber && int(place) < count; ++number) {
        const auto first = std::find(block.sortSequence.begin(), block.sortSequence.begin() + count, number);
        if (first != block.sortSequence.begin() + count)
            sortOrder[place++] = int(first - block.sortSequence.begin());
    }
    std::fill(sortOrder.begin() + std::ptrdiff_t(place), sortOrder.end(), -1);
}

QString CriteriaBuilder::ConditionOf(const QString &clause) {
    const int sort = int(clause.indexOf(QLatin1String("ORDER BY")));
    return sort < 0 ? clause : clause.left(sort);
}

QString CriteriaBuilder::BuildSql(const QString &select, const QString &table, const QString &clause,
                                  bool bDelete) {
    // Tested before the delete branch, so a delete also needs a non-empty select, although its
    // text is not used there.
    if (select.isEmpty())
        return {};
    const QString from = QStringLiteral(" ") + QuotedName(table.trimmed()) + QLatin1Char(' ');
    if (bDelete)
        return QStringLiteral("DELETE FROM") + from + QStringLiteral("WHERE ") + ConditionOf(clause);
    // "FROM" follows without a blank, so the select must end in one, as in "SELECT * ".
    const QString sql = select + QStringLiteral("FROM") + from;
    if (clause.isEmpty())
        return sql;
    if (clause.startsWith(QLatin1String(" ORDER")))
        return sql + clause;
    return sql + QStringLiteral("WHERE ") + clause;
}

// Each block is a complete condition with its own parameter list, to be run separately: 1200
// rowids give blocks of 500, 500 and 200. Numbering starts again at ?1 in each, which is why the
// condition may not bring parameters of its own.
std::vector<BoundCondition> CriteriaBuilder::OnRowsOnly(const QString &condition,
                                                        std::span<const std::int64_t> rowids) {
    // The parentheses keep an Or inside the condition from letting in rows outside the rowid list.
    const QString head = condition.trimmed().isEmpty()
                             ? QString()
                             : QStringLiteral("(") + condition + QStringLiteral(") AND ");
    std::vector<BoundCondition> blocks;
    for (size_t first = 0; first < rowids.size(); first += kRowsPerBlock) {
        BoundCondition block;
        QStringList places;
        for (const std::int64_t rowid :
             rowids.subspan(first, std::min(kRowsPerBlock, rowids.size() - first))) {
            // Bound as a number: exact for every rowid below 2^53, as the engine counts them up from 1.
            block.parameters.push_back(COleVariant::FromDouble(double(rowid)));
            places << QStringLiteral("?%1").arg(block.parameters.size());
        }
        block.text =
            head + QStringLiteral("rowid IN (") + places.join(QStringLiteral(", ")) + QStringLiteral(") ");
        blocks.push_back(std::move(block));
    }
    return blocks;
}
