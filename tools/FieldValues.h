// The values of one row to append, by field name, and the small makers that keep data tables short.
// A field left out of a row gets its default; Value::Text(nullptr) writes NULL.
#pragma once

#include "platform/dao/COleVariant.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

using FieldValues = std::vector<std::pair<QString, COleVariant>>;

namespace Value {

inline COleVariant Text(const char *utf8) {
    return utf8 ? COleVariant::FromString(QString::fromUtf8(utf8)) : COleVariant::Null();
}
inline COleVariant Text(const QString &text) {
    return COleVariant::FromString(text);
}
inline COleVariant Long(std::int32_t value) {
    return COleVariant::FromLong(value);
}
inline COleVariant Integer(std::int16_t value) {
    return COleVariant::FromShort(value);
}
inline COleVariant Single(float value) {
    return COleVariant::FromSingle(value);
}
inline COleVariant Bool(bool value) {
    return COleVariant::FromBool(value);
}
// cents, so that prices stay exact: Currency(1070) is 10.70.
inline COleVariant Currency(std::int64_t cents) {
    return COleVariant::FromCurrency(cents * 100);
}
// A null array stands for no picture; an empty one is kept as a zero-length value.
inline COleVariant Bytes(const QByteArray &bytes) {
    return bytes.isNull() ? COleVariant::Null() : COleVariant::FromBytes(bytes);
}

} // namespace Value
