/*
 * Turns a search and sort block into the criteria and ORDER BY text of one table. Build puts the
 * one-record filter first, adds the conditions of the filled search values, cuts the last joining
 * word and, except for a print, appends the sort columns. The conditions that the helpers return
 * end in "And ", which is what makes that single cut right. BuildSortOrder fills the sortOrder
 * array that Build reads, so it has to run first.
 */
#include "forms/orders/OrderCriteria.h"

#include "platform/dao/DaoConstants.h"

namespace {

const QString kAnd = QStringLiteral("And ");

bool IsTextType(int type) {
    return type == dbText || type == dbMemo;
}

QString LinkFilterText(const OneRecordFilter &filter) {
    QString text = filter.fieldName + (filter.numeric ? QStringLiteral(" = ") : QStringLiteral(" = '"));
    // Without a main value the condition still stands, compared with 0 or a single space; leaving
    // it out would let the whole table through.
    if (filter.noValue)
        return text + (filter.numeric ? QStringLiteral("0 And ") : QStringLiteral(" ' And "));
    if (filter.numeric)
        return text + OrderCriteria::NumericValue(filter.value) + QStringLiteral(" And ");
    QString value = filter.value;
    value.replace(QLatin1Char('\''), QStringLiteral("''"));
    return text + value + QStringLiteral("' And ");
}

QString BoundText(const QString &bound, int type) {
    return IsTextType(type) ? OrderCriteria::QuotedLiteral(bound) : OrderCriteria::NumericValue(bound);
}

QString RangeText(const QString &name, const QString &value, int type) {
    // The first tilde splits the range and either side may be empty: on a numeric column "5~"
    // gives a lower bound of 5 alone, "~9" an upper bound of 9, and "~" no condition.
    const int tilde = value.indexOf(QLatin1Char('~'));
    const QString lo = value.left(tilde).trimmed();
    const QString hi = value.mid(tilde + 1).trimmed();
    QString text;
    if (!lo.isEmpty())
        text += name + QStringLiteral(" >= ") + BoundText(lo, type) + QStringLiteral(" And ");
    if (!hi.isEmpty())
        text += name + QStringLiteral(" <= ") + BoundText(hi, type) + QStringLiteral(" And ");
    return text;
}

QString ValueText(const QString &name, const QString &value, int type) {
    if (value.contains(QLatin1Char('~')))
        return RangeText(name, value, type);
    // Text is matched by its beginning: "ab" becomes Like 'ab*'. Apart from doubled apostrophes
    // the value goes in unchanged, so wildcards typed by the user keep their effect.
    if (IsTextType(type)) {
        QString pattern = value;
        pattern.replace(QLatin1Char('\''), QStringLiteral("''"));
        return name + QStringLiteral(" Like '") + pattern + QStringLiteral("*' ") + kAnd;
    }
    return name + QStringLiteral(" = ") + OrderCriteria::NumericValue(value) + QLatin1Char(' ') + kAnd;
}

} // namespace

namespace OrderCriteria {

// A lone sign or point fails because no digit was seen. "-.5" and "5." pass, while "1e3" and "1,5"
// do not and so end up quoted in NumericValue.
bool IsPlainNumber(const QString &text) {
    int start = text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')) ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (int i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digit = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

QString QuotedLiteral(const QString &text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString NumericValue(const QString &text) {
    return IsPlainNumber(text) ? text : QuotedLiteral(text);
}

CriteriaOutcome Build(const SearchSortBlock &block, int columnCount, const int *sortOrder,
                      const OneRecordFilter *filter, bool printCriteria, bool sortActive) {
    CriteriaOutcome outcome;
    outcome.sortActive = sortActive;
    const int count = std::min(columnCount, SearchSortBlock::kColumns);
    QString text = filter ? LinkFilterText(*filter) : QString();
    for (int i = 0; i < count; ++i) {
        const QString &value = block.values[i];
        if (value.isEmpty())
            continue;
        outcome.searchActive = true;
        text += ValueText(block.names[i], value, block.types[i]);
    }
    // The text can be empty here, with no search value or just "~" and no filter, and then there
    // is nothing to cut.
    if (!text.isEmpty())
        text.chop(kAnd.size());
    // A print gets the conditions without a sort, and the sort flag goes back as it came.
    if (printCriteria) {
        outcome.clause = text;
        return outcome;
    }
    QString orderBy;
    for (int p = 0; p < count && p < kSortOrderSize; ++p) {
        // An unused place holds -1 and is passed over; the upper bound keeps the index inside
        // block.names.
        const int c = sortOrder[p];
        if (c < 0 || c >= SearchSortBlock::kColumns)
            continue;
        if (orderBy.isEmpty())
            orderBy = QStringLiteral(" ORDER BY ");
        orderBy += block.names[c] + (block.ascending ? QStringLiteral(" ASC, ") : QStringLiteral(" DESC, "));
    }
    outcome.sortActive = !orderBy.isEmpty();
    if (outcome.sortActive)
        orderBy.chop(2);
    outcome.clause = text + orderBy;
    return outcome;
}

void BuildSortOrder(const SearchSortBlock &block, int columnCount, int *sortOrder) {
    const int count = std::min(columnCount, SearchSortBlock::kColumns);
    int j = 0;
    // Sequence numbers may have gaps: 0, 5 and 2 for columns 0 to 2 give a sort order of 2, 1.
    // Column 0 is left out because the search starts at 1, and of two columns with the same number
    // the first one wins.
    for (int sequence = 1; sequence <= 98 && j < count; ++sequence) {
        for (int t = 0; t < count; ++t) {
            if (block.sortSequence[t] == sequence) {
                sortOrder[j++] = t;
                break;
            }
        }
    }
    // Clears the rest up to kSortOrderSize, so the caller's array must have that many places and
    // old entries can't sort again.
    for (; j < kSortOrderSize; ++j)
        sortOrder[j] = -1;
}

} // namespace OrderCriteria
