/*
 * Splits the one-record criterion into text that depends on the field name alone and a separate
 * value for ?1, whose type Parameter picks.
 */
#include "forms/orders/OneRecordFilter.h"

#include "toolkit/CriteriaBuilder.h"

#include <limits>

namespace {

// A number no numeric key holds and a text no text key holds.
constexpr std::int32_t kNoNumber = 0;
const char *const kNoText = " ";

COleVariant NumberOrText(const QString &text) {
    // Text that is no plain number stays text even for a numeric key.
    if (!CriteriaBuilder::IsPlainNumber(text))
        return COleVariant::FromString(text);
    bool whole = false;
    const qlonglong number = text.toLongLong(&whole);
    // "42" is bound as a Long, while "3000000000" is past the 32-bit range and "2.5" is not whole,
    // so both go on as a Double.
    if (whole && number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max())
        return COleVariant::FromLong(std::int32_t(number));
    return COleVariant::FromDouble(text.toDouble());
}

} // namespace

QString OneRecordFilter::CriterionText() const {
    return CriteriaBuilder::QuotedName(fieldName) + QStringLiteral(" = ?1 And ");
}

COleVariant OneRecordFilter::Parameter() const {
    if (noValue)
        return numeric ? COleVariant::FromLong(kNoNumber) : COleVariant::FromString(QLatin1String(kNoText));
    return numeric ? NumberOrText(value) : COleVariant::FromString(value);
}
