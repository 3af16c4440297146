// A field value that carries the DAO type of its field: null, bool, byte, short, long, currency,
// float, double, date, string or bytes. `vt` holds the variant type number the system switches on
// (VT_BOOL for a Boolean field, VT_ARRAY | VT_UI1 for bytes). Currency is a 64-bit count of 1/10000.
// Dates are naive (no time zone): a QDateTime in Qt::UTC whose date and time are taken as they stand.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <variant>

using VARTYPE = unsigned short;

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_HRESULT = 25,
    VT_PTR = 26,
    VT_SAFEARRAY = 27,
    VT_CARRAY = 28,
    VT_USERDEFINED = 29,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_FILETIME = 64,
    VT_BLOB = 65,
    VT_STREAM = 66,
    VT_STORAGE = 67,
    VT_STREAMED_OBJECT = 68,
    VT_STORED_OBJECT = 69,
    VT_BLOB_OBJECT = 70,
    VT_CF = 71,
    VT_CLSID = 72,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    // A string given as narrow text; held like any other string.
    VT_BSTRT = VT_BSTR,
};

class COleVariant {
public:
    static constexpr std::int64_t kCurrencyScale = 10000;

    COleVariant() = default;
    // A string value; vtSrc VT_BSTR or VT_BSTRT.
    explicit COleVariant(const QString &text, VARTYPE vtSrc = VT_BSTR);

    static COleVariant Null();
    static COleVariant FromBool(bool value);
    static COleVariant FromByte(std::uint8_t value);
    static COleVariant FromShort(std::int16_t value);
    static COleVariant FromLong(std::int32_t value);
    static COleVariant FromCurrency(std::int64_t tenThousandths);
    static COleVariant FromSingle(float value);
    static COleVariant FromDouble(double value);
    static COleVariant FromDate(const QDateTime &value);
    static COleVariant FromString(QString value);
    static COleVariant FromBytes(QByteArray value);

    // VT_EMPTY or VT_NULL.
    bool IsNull() const { return vt == VT_EMPTY || vt == VT_NULL; }

    // Readers. Numeric kinds convert among themselves; a string is parsed in the C locale; null,
    // bytes and text that does not convert give 0 / false / an invalid date.
    bool ToBool() const;
    std::int64_t ToLong() const;
    double ToDouble() const;
    std::int64_t ToCurrency() const;
    QDateTime ToDate() const;
    QByteArray ToBytes() const;
    // C-locale text of any value: numbers by QString::number, currency with its decimals
    // ("12.5" for 12.5000), bool "True"/"False", date "yyyy-MM-dd hh:mm:ss" (time left out at
    // midnight), bytes as they stand in Latin-1, null as the empty text.
    QString ToString() const;

    bool operator==(const COleVariant &other) const;
    bool operator!=(const COleVariant &other) const { return !(*this == other); }

    VARTYPE vt = VT_EMPTY;

private:
    using Value = std::variant<std::monostate, std::int64_t, double, QDateTime, QString, QByteArray>;
    COleVariant(VARTYPE type, Value value) : vt(type), m_value(std::move(value)) {}
    Value m_value;
};
