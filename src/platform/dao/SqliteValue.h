// One column of a statement's current row, read through the engine's value of it: the statement's own
// column readers check the statement and the column again on every call, which a row read a field at a
// time pays for several times a field. Valid until the statement steps or is reset.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

struct sqlite3_value;

class SqliteValue {
public:
    explicit SqliteValue(sqlite3_value *value) : m_value(value) {}

    // SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or SQLITE_BLOB.
    int Type() const;
    std::int64_t Int64() const;
    double Double() const;
    QString Text() const;
    // The engine's UTF-8 bytes of it, without a copy.
    QByteArrayView Utf8() const;
    QByteArray Blob() const;

private:
    sqlite3_value *m_value;
};
