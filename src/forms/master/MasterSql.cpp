#include "forms/master/MasterSql.h"

#include "platform/dao/COleVariant.h"
#include "platform/dao/DaoConstants.h"

#include <charconv>

namespace {

bool IsText(int type) {
    return type == dbText || type == dbMemo;
}

bool IsNumber(const QString &text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty())
        return false;
    double value = 0;
    const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    return error == std::errc() && end == bytes.constData() + bytes.size();
}

// Text columns are always quoted; other values bare only when they are numbers.
QString ValueText(const QString &value, int type) {
    if (!IsText(type) && IsNumber(value))
        return value.trimmed();
    return MasterSql::Quoted(value);
}

QString Criterion(const QString &name, const QString &value, int type) {
    const int range = value.indexOf(QLatin1Char('~'));
    if (range < 0) {
        if (IsText(type))
            return name + QStringLiteral(" Like ") + MasterSql::Quoted(value + QLatin1Char('*')) +
                   QStringLiteral(" And ");
        return name + QStringLiteral(" = ") + ValueText(value, type) + QStringLiteral(" And ");
    }
    const QString lower = value.left(range).trimmed();
    const QString upper = value.mid(range + 1).trimmed();
    QString text;
    if (!lower.isEmpty())
        text += name + QStringLiteral(" >= ") + ValueText(lower, type) + QStringLiteral(" And ");
    if (!upper.isEmpty())
        text += name + QStringLiteral(" <= ") + ValueText(upper, type) + QStringLiteral(" And ");
    return text;
}

} // namespace

QString MasterSql::BuildSql(const QString &select, const QString &table, const QString &clause,
                            bool bDelete) {
    if (select.isEmpty())
        return {};
    if (bDelete) {
        const int sort = clause.indexOf(QLatin1String("ORDER BY"));
        return QStringLiteral("DELETE FROM") + table + QStringLiteral("WHERE ") +
               (sort < 0 ? clause : clause.left(sort));
    }
    QString sql = select + QStringLiteral("FROM") + table;
    if (clause.isEmpty())
        return sql;
    if (clause.startsWith(QLatin1String(" ORDER")))
        return sql + clause;
    return sql + QStringLiteral("WHERE ") + clause;
}

Criteria MasterSql::BuildCriteria(const SearchSortBlock &block, int fieldCount, const SortOrder &order) {
    Criteria result;
    const int count = std::min(fieldCount, SearchSortBlock::kColumns);
    for (int i = 0; i < count; ++i) {
        const QString &value = block.values[size_t(i)];
        if (value.isEmpty())
            continue;
        result.clause += Criterion(block.names[size_t(i)], value, block.types[size_t(i)]);
        result.searchActive = true;
    }
    if (!result.clause.isEmpty())
        result.clause.chop(4);
    for (int k = 0; k < count; ++k) {
        if (order[size_t(k)] < 0)
            continue;
        if (!result.sortActive)
            result.clause += QStringLiteral(" ORDER BY ");
        result.clause += block.names[size_t(order[size_t(k)])] +
                         (block.ascending ? QStringLiteral(" ASC, ") : QStringLiteral(" DESC, "));
        result.sortActive = true;
    }
    if (result.sortActive)
        result.clause.chop(2);
    return result;
}

SortOrder MasterSql::BuildSortOrder(const SearchSortBlock &block, int fieldCount) {
    SortOrder order;
    order.fill(-1);
    const int count = std::min(fieldCount, SearchSortBlock::kColumns);
    int k = 0;
    for (int number = 1; number <= 98 && k < count; ++number)
        for (int i = 0; i < count && k < count; ++i)
            if (block.sortSequence[size_t(i)] == number)
                order[size_t(k++)] = i;
    return order;
}

QString MasterSql::Quoted(const QString &text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString MasterSql::Literal(const COleVariant &value) {
    if (value.IsNull())
        return QStringLiteral("NULL");
    switch (value.vt) {
    case VT_BOOL:
        return value.ToBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case VT_UI1:
    case VT_I2:
    case VT_I4:
        return QString::number(value.ToLong());
    case VT_CY:
        return QString::number(double(value.ToCurrency()) / 10000.0, 'f', 4);
    case VT_R4:
    case VT_R8:
        return QString::number(value.ToDouble(), 'g', 17);
    case VT_UI1 | VT_ARRAY:
        return QStringLiteral("X'") + QString::fromLatin1(value.ToBytes().toHex()) + QLatin1Char('\'');
    default:
        return Quoted(value.ToString());
    }
}

QString MasterSql::EqualsCriterion(const QString &name, const COleVariant &value) {
    if (value.IsNull())
        return name + QStringLiteral(" Is Null ");
    return name + QStringLiteral(" = ") + Literal(value) + QLatin1Char(' ');
}
