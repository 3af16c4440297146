/*
 * Maps DAO field types to SQLite storage and back. ColumnDeclaration goes from a field to column
 * SQL, while FromDeclaration goes from a declared type to a field and completes it through SizeOf
 * and AttributesOf. The range checks on types rely on the numeric order of the DAO type constants.
 */
#include "platform/dao/FieldType.h"

#include "platform/dao/DaoConstants.h"

// Doubling embedded quotes keeps a name such as a"b one identifier: it becomes "a""b".
QString FieldType::QuoteIdentifier(const QString &name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool FieldType::IsKnown(short type) {
    return type >= dbBoolean && type <= dbMemo;
}

bool FieldType::IsTextual(short type) {
    return type == dbText || type == dbMemo;
}

// The range starts at dbBoolean, so Yes/No counts as numeric; dates do not.
bool FieldType::IsNumeric(short type) {
    return type >= dbBoolean && type <= dbDouble;
}

long FieldType::SizeOf(short type, long requestedSize) {
    switch (type) {
    case dbBoolean:
    case dbByte:
        return 1;
    case dbInteger:
        return 2;
    case dbLong:
    case dbSingle:
        return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate:
        return 8;
    // Text and Binary are the types where the request counts; 0 or less gives 255.
    case dbText:
        return requestedSize > 0 ? requestedSize : 255;
    case dbBinary:
        return requestedSize > 0 ? requestedSize : 255;
    default:
        return 0;
    }
}

// The flags are built anew and not copied from the request, so a flag that does not suit the type
// is dropped, such as auto-increment on a Text field.
long FieldType::AttributesOf(short type, long requestedAttributes) {
    const bool variable = type == dbText || type == dbMemo || type == dbBinary || type == dbLongBinary;
    long attributes = (variable ? dbVariableField : dbFixedField) | dbUpdatableField;
    if (type == dbLong && (requestedAttributes & dbAutoIncrField))
        attributes |= dbAutoIncrField;
    if (type == dbMemo && (requestedAttributes & dbHyperlinkField))
        attributes |= dbHyperlinkField;
    return attributes;
}

QString FieldType::ColumnDeclaration(const CDaoFieldInfo &field) {
    QString declaration = QuoteIdentifier(field.m_strName);
    // SQLite accepts AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY. The
    // column thus carries the table's primary key itself, and the same statement must not declare
    // another.
    if (field.m_lAttributes & dbAutoIncrField)
        return declaration + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    switch (field.m_nType) {
    case dbText:
    case dbMemo:
        return declaration + QStringLiteral(" TEXT COLLATE NOCASE");
    case dbDate:
        return declaration + QStringLiteral(" TEXT");
    case dbCurrency:
    case dbSingle:
    case dbDouble:
        return declaration + QStringLiteral(" REAL");
    case dbBinary:
    case dbLongBinary:
        return declaration + QStringLiteral(" BLOB");
    default:
        return declaration + QStringLiteral(" INTEGER");
    }
}

// The tests run in order and the first match wins, with INT ahead of the rest, so BIGINT reads as
// Long. A declared length is not used: VARCHAR(20) becomes Text with size 255. A column declared
// without a type reads as Text too.
CDaoFieldInfo FieldType::FromDeclaration(const QString &name, const QString &declaredType,
                                         bool isRowidAlias) {
    CDaoFieldInfo field;
    field.m_strName = name;
    const QString type = declaredType.toUpper();
    if (type.contains(QLatin1String("INT")))
        field.m_nType = dbLong;
    else if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
             type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("NUM")))
        field.m_nType = dbDouble;
    else if (type.contains(QLatin1String("BLOB")))
        field.m_nType = dbLongBinary;
    else
        field.m_nType = dbText;
    field.m_lSize = SizeOf(field.m_nType, 0);
    field.m_lAttributes = AttributesOf(field.m_nType, isRowidAlias ? dbAutoIncrField : 0);
    field.m_bAllowZeroLength = IsTextual(field.m_nType);
    field.m_lCollatingOrder = dbSortGeneral;
    return field;
}
