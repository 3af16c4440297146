#include "forms/orders/OneRecordFilter.h"

#include "toolkit/CriteriaBuilder.h"

namespace {

// What the key is compared with when the main record has no value: a value no key holds.
QString NoValueText(bool numeric) {
    return numeric ? QStringLiteral("0") : CriteriaBuilder::QuotedLiteral(QStringLiteral(" "));
}

} // namespace

QString OneRecordFilter::CriterionText() const {
    const QString compared = noValue   ? NoValueText(numeric)
                             : numeric ? CriteriaBuilder::NumberLiteral(value)
                                       : CriteriaBuilder::QuotedLiteral(value);
    return CriteriaBuilder::QuotedName(fieldName) + QStringLiteral(" = ") + compared +
           QStringLiteral(" And ");
}
