/*
 * Turns variant values into display text and Boolean words into the form a Boolean field takes.
 * FormatVariant answers plain booleans first, then looks at the array and by-reference bits: a
 * value with neither goes to PlainValueText, one with either is only described by its type name.
 * Those names come from one table, which NameOf searches for both paths.
 */
#include "toolkit/ValueText.h"

#include "platform/dao/DaoConstants.h"
#include "platform/os/LocaleService.h"

#include <array>

namespace {

struct TypeName {
    VARTYPE type;
    const char *name;
};

constexpr std::array kTypeNames{
    TypeName{VT_EMPTY, "VT_EMPTY"},
    TypeName{VT_NULL, "VT_NULL"},
    TypeName{VT_I2, "VT_I2"},
    TypeName{VT_I4, "VT_I4"},
    TypeName{VT_R4, "VT_R4"},
    TypeName{VT_R8, "VT_R8"},
    TypeName{VT_CY, "VT_CY"},
    TypeName{VT_DATE, "VT_DATE"},
    TypeName{VT_BSTR, "VT_BSTR"},
    TypeName{VT_DISPATCH, "VT_DISPATCH"},
    TypeName{VT_ERROR, "VT_ERROR"},
    TypeName{VT_BOOL, "VT_BOOL"},
    TypeName{VT_VARIANT, "VT_VARIANT"},
    TypeName{VT_UNKNOWN, "VT_UNKNOWN"},
    TypeName{VT_I1, "VT_I1"},
    TypeName{VT_UI1, "VT_UI1"},
    TypeName{VT_UI2, "VT_UI2"},
    TypeName{VT_UI4, "VT_UI4"},
    TypeName{VT_I8, "VT_I8"},
    TypeName{VT_UI8, "VT_UI8"},
    TypeName{VT_INT, "VT_INT"},
    TypeName{VT_UINT, "VT_UINT"},
    TypeName{VT_VOID, "VT_VOID"},
    TypeName{VT_HRESULT, "VT_HRESULT"},
    TypeName{VT_PTR, "VT_PTR"},
    TypeName{VT_SAFEARRAY, "VT_SAFEARRAY"},
    TypeName{VT_CARRAY, "VT_CARRAY"},
    TypeName{VT_USERDEFINED, "VT_USERDEFINED"},
    TypeName{VT_LPSTR, "VT_LPSTR"},
    TypeName{VT_LPWSTR, "VT_LPWSTR"},
    TypeName{VT_FILETIME, "VT_FILETIME"},
    TypeName{VT_BLOB, "VT_BLOB"},
    TypeName{VT_STREAM, "VT_STREAM"},
    TypeName{VT_STORAGE, "VT_STORAGE"},
    TypeName{VT_STREAMED_OBJECT, "VT_STREAMED_OBJECT"},
    TypeName{VT_STORED_OBJECT, "VT_STORED_OBJECT"},
    TypeName{VT_BLOB_OBJECT, "VT_BLOB_OBJECT"},
    TypeName{VT_CF, "VT_CF"},
    TypeName{VT_CLSID, "VT_CLSID"},
};

// A type missing from the table gives a null string, so it shows as blank text and not as an
// error.
QString NameOf(VARTYPE type) {
    for (const TypeName &entry : kTypeNames) {
        if (entry.type == type)
            return QLatin1String(entry.name);
    }
    return QString();
}

// The exact decimal of a count of 1/10000, without trailing zeros: "12.5", "-0.0001", "7".
QString CurrencyText(std::int64_t tenThousandths) {
    const bool negative = tenThousandths < 0;
    // Negating after the cast to unsigned gives the right magnitude even for the smallest 64-bit
    // value, where signed negation would overflow.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                             : static_cast<std::uint64_t>(tenThousandths);
    QString text = QString::number(magnitude / COleVariant::kCurrencyScale);
    // The four-digit padding keeps the leading zeros of the fraction: -1 gives "0" and "0001", so
    // "-0.0001". 125000 gives "12" and "5000", trimmed to "12.5"; for 70000 the fraction trims
    // away entirely and no point is added.
    QString fraction =
        QStringLiteral("%1").arg(magnitude % COleVariant::kCurrencyScale, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return negative ? u'-' + text : text;
}

// The text of a plain (not array, not by-reference) value; names for the types that carry no value here.
QString PlainValueText(const COleVariant &value) {
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return QStringLiteral("NULL");
    case VT_I2:
    case VT_I4:
        return QString::number(value.ToLong());
    case VT_R4:
        return QString::number(value.ToDouble(), 'f', 2);
    case VT_R8:
        return QString::number(value.ToDouble(), 'f', 4);
    case VT_CY:
        return CurrencyText(value.ToCurrency());
    case VT_DATE:
        // Only the date part is shown; a time of day in the value is dropped.
        return FormatUserShortDate(value.ToDate().date());
    case VT_BSTR:
        return value.ToString();
    case VT_UI1:
        // The mask limits the value to one byte, so two digits are enough: 10 gives "0x0A". Only
        // the digits are upper-cased, not the prefix.
        return QStringLiteral("0x") +
               QStringLiteral("%1").arg(value.ToLong() & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    // The range tests depend on the numeric order of the VT_ constants. A type outside them shows
    // as empty text. A plain VT_BOOL does not get here, because FormatVariant answers it first.
    default:
        // Types above VT_UI1 in the first block and the OLE types from VT_FILETIME on are named.
        if ((value.vt >= VT_DISPATCH && value.vt <= VT_UNKNOWN && value.vt != VT_BOOL) ||
            (value.vt >= VT_I1 && value.vt <= VT_LPWSTR && value.vt != VT_UI1) ||
            (value.vt >= VT_FILETIME && value.vt <= VT_CLSID))
            return NameOf(value.vt);
        return QString();
    }
}

} // namespace

QString FormatBool(bool value) {
    return value ? QStringLiteral("ON") : QStringLiteral("OFF");
}

QString FormatVariant(const COleVariant &value) {
    // The whole vt is compared, so an array of booleans or a reference to one passes on to the
    // naming below.
    if (value.vt == VT_BOOL)
        return FormatBool(value.ToBool());
    const VARTYPE flags = value.vt & (VT_ARRAY | VT_BYREF);
    if (!flags)
        return PlainValueText(value);
    QString text;
    if (flags & VT_ARRAY)
        text = QStringLiteral("Array of ");
    if (flags & VT_BYREF)
        text += QStringLiteral("Pointer to ");
    // The flags are stripped because the table holds base types only. VT_ARRAY, VT_BYREF and VT_I4
    // together read "Array of Pointer to VT_I4".
    return text + NameOf(value.vt & ~(VT_ARRAY | VT_BYREF));
}

std::optional<QString> BooleanWordValue(const QString &text, short daoType) {
    if (daoType != dbBoolean)
        return std::nullopt;
    // Case is folded but blanks are not trimmed, so "yes" becomes "TRUE" while " yes" matches
    // nothing.
    const QString upper = text.toUpper();
    if (upper == QLatin1String("ON") || upper == QLatin1String("YES") || upper == QLatin1String("TRUE"))
        return QStringLiteral("TRUE");
    if (upper == QLatin1String("OFF") || upper == QLatin1String("NO") || upper == QLatin1String("FALSE"))
        return QStringLiteral("FALSE");
    return std::nullopt;
}
