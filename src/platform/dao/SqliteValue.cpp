/*
 * Answers each read from the engine's sqlite3_value, or from a BoundValue when m_bound is set,
 * converting between that one's number classes by hand.
 */
#include "platform/dao/SqliteValue.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

// The header gives BoundValue::storage the default 5 without including sqlite3.h, so the match is
// checked here.
static_assert(SQLITE_NULL == 5);

namespace {

// As the engine reads a real as an integer: towards zero, out-of-range values at the nearest end.
std::int64_t WholePart(double real) {
    // NaN fails both range tests below and must not reach the cast, which is undefined for it.
    if (std::isnan(real))
        return 0;
    if (real <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    // As a double the literal rounds up to 2^63, the first value the cast cannot hold.
    if (real >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    return std::int64_t(real);
}

} // namespace

int SqliteValue::Type() const {
    return m_bound ? m_bound->storage : sqlite3_value_type(m_value);
}

std::int64_t SqliteValue::Int64() const {
    if (!m_bound)
        return sqlite3_value_int64(m_value);
    return m_bound->storage == SQLITE_FLOAT ? WholePart(m_bound->real) : m_bound->integer;
}

double SqliteValue::Double() const {
    if (!m_bound)
        return sqlite3_value_double(m_value);
    return m_bound->storage == SQLITE_INTEGER ? double(m_bound->integer) : m_bound->real;
}

QString SqliteValue::Text() const {
    return QString::fromUtf8(Utf8());
}

QByteArrayView SqliteValue::Utf8() const {
    if (m_bound)
        return QByteArrayView(m_bound->bytes);
    // Text first: it may convert the value to UTF-8, which changes the byte count read next.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(m_value));
    return QByteArrayView(text, sqlite3_value_bytes(m_value));
}

QByteArray SqliteValue::Blob() const {
    if (m_bound)
        return m_bound->bytes;
    const auto *data = static_cast<const char *>(sqlite3_value_blob(m_value));
    return QByteArray(data, sqlite3_value_bytes(m_value));
}
