/*
 * Turns a stored value into SQL text: Literal picks the notation from the variant's type, and
 * EqualsCriterion sets that literal behind the quoted column name.
 */
#include "forms/master/MasterSql.h"

#include "platform/dao/COleVariant.h"
#include "toolkit/CriteriaBuilder.h"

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
        // Currency is held as an integer in ten-thousandths, so 123400 is written as 12.3400.
        return QString::number(double(value.ToCurrency()) / 10000.0, 'f', 4);
    case VT_R4:
    case VT_R8:
        // Seventeen significant digits bring a double back unchanged when the text is read.
        return QString::number(value.ToDouble(), 'g', 17);
    case VT_UI1 | VT_ARRAY:
        return QStringLiteral("X'") + QString::fromLatin1(value.ToBytes().toHex()) + QLatin1Char('\'');
    default:
        return CriteriaBuilder::QuotedLiteral(value.ToString());
    }
}

QString MasterSql::EqualsCriterion(const QString &name, const COleVariant &value) {
    const QString quoted = CriteriaBuilder::QuotedName(name);
    // In SQL a comparison with NULL is never true, so it needs its own form.
    if (value.IsNull())
        return quoted + QStringLiteral(" Is Null ");
    return quoted + QStringLiteral(" = ") + Literal(value) + QLatin1Char(' ');
}
