#include "platform/dao/SqliteValue.h"

#include <sqlite3.h>

int SqliteValue::Type() const {
    return sqlite3_value_type(m_value);
}

std::int64_t SqliteValue::Int64() const {
    return sqlite3_value_int64(m_value);
}

double SqliteValue::Double() const {
    return sqlite3_value_double(m_value);
}

QString SqliteValue::Text() const {
    return QString::fromUtf8(Utf8());
}

QByteArrayView SqliteValue::Utf8() const {
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(m_value));
    return QByteArrayView(text, sqlite3_value_bytes(m_value));
}

QByteArray SqliteValue::Blob() const {
    const auto *data = static_cast<const char *>(sqlite3_value_blob(m_value));
    return QByteArray(data, sqlite3_value_bytes(m_value));
}
