/*
 * Turns field values into two separate forms, one to show and one to compare. CellText gives the
 * single-line text of a grid cell, while MatchKey gives the key by which records of two sets are
 * linked. The other functions test a recordset, a field's type or its name, and none of them keeps
 * state between calls.
 */
#include "reports/PrintListValues.h"

#include "platform/dao/CDaoRecordset.h"
#include "toolkit/ValueText.h"

namespace PrintListValues {

bool Usable(CDaoRecordset *set) {
    return set && set->IsOpen() && !(set->IsBOF() && set->IsEOF()) && set->GetRecordCount() > 0;
}

QString SourceName(const CDaoFieldInfo &info) {
    return info.m_strSourceField.isEmpty() ? info.m_strName : info.m_strSourceField;
}

bool IsNumericType(short type) {
    return type == dbInteger || type == dbLong || type == dbCurrency || type == dbSingle ||
           type == dbDouble || type == dbByte;
}

bool IsQuantityName(const QString &upperName) {
    static const char *const words[] = {"NUMB",    "NUMHOURS",    "TOTHOURS", "QUANTITY",
                                        "INSTOCK", "STOCKONHAND", "TOTAL",    "ITEMS"};
    for (const char *word : words)
        if (upperName.contains(QLatin1String(word)))
            return true;
    return false;
}

QString CellText(const COleVariant &value, bool nullAsEmpty) {
    if (value.IsNull())
        return nullAsEmpty ? QString() : QStringLiteral("NULL");
    QString text = FormatVariant(value);
    for (QChar &ch : text)
        if (ch == u'\t' || ch == u'\n' || ch == u'\r')
            ch = u' ';
    return text.trimmed();
}

QString MatchKey(const COleVariant &value) {
    switch (value.vt) {
    case VT_BOOL:
    case VT_UI1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_R4:
    case VT_R8:
    case VT_CY:
        // Seventeen digits keep different doubles apart, and going through double lets column
        // types differ: a long 5 and a double 5.0 both give "5".
        return QString::number(value.ToDouble(), 'g', 17);
    default: {
        QString text = value.ToString();
        for (QChar &ch : text)
            if (ch >= u'A' && ch <= u'Z')
                ch = QChar(ch.unicode() + 32);
        return text;
    }
    }
}

} // namespace PrintListValues
