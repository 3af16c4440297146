// One column of a statement's current row, read through the engine's value of it: the statement's own
// column readers check the statement and the column again on every call, which a row read a field at a
// time pays for several times a field. Valid until the statement steps or is reset. Or a value as it was
// bound to a statement, read the same way.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

struct sqlite3_value;

// A value in the form it is bound to a statement in: its storage class (SQLITE_NULL, SQLITE_INTEGER,
// SQLITE_FLOAT, SQLITE_TEXT or SQLITE_BLOB) and the number, or the UTF-8 text or bytes, of that class.
struct BoundValue {
    int storage = 5; // SQLITE_NULL
    std::int64_t integer = 0;
    double real = 0;
    QByteArray bytes;
};

class SqliteValue {
public:
    explicit SqliteValue(sqlite3_value *value) : m_value(value) {}
    // Reads as the engine gives back a value it stored as bound. A number of one class read as the
    // other converts as the engine does; neither reads as text.
    explicit SqliteValue(const BoundValue &bound) : m_bound(&bound) {}

    // SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or SQLITE_BLOB.
    int Type() const;
    std::int64_t Int64() const;
    double Double() const;
    QString Text() const;
    // The engine's UTF-8 bytes of it, without a copy.
    QByteArrayView Utf8() const;
    QByteArray Blob() const;

private:
    sqlite3_value *m_value = nullptr;
    const BoundValue *m_bound = nullptr;
};
