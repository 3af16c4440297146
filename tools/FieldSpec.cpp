/*
 * Builds field descriptions from a few fixed kinds. Each factory pairs a DAO type with its size
 * and storage attribute, and the modifiers then alter that same object and hand it back by
 * reference. ToFieldInfo comes last, as it takes a copy that later modifiers do not reach. Nothing
 * is checked on the way, so a validation rule is stored exactly as written.
 */
#include "FieldSpec.h"

#include "platform/dao/DaoConstants.h"

FieldSpec::FieldSpec(const char *name, short type, long size, long attributes)
    : m_name(QString::fromUtf8(name)), m_type(type), m_size(size), m_attributes(attributes) {}

// Booleans are always required, so a yes/no value is never NULL.
FieldSpec FieldSpec::Boolean(const char *name) {
    FieldSpec field(name, dbBoolean, 1, dbFixedField);
    field.m_required = true;
    return field;
}

FieldSpec FieldSpec::Integer(const char *name) {
    return FieldSpec(name, dbInteger, 2, dbFixedField);
}

FieldSpec FieldSpec::Long(const char *name) {
    return FieldSpec(name, dbLong, 4, dbFixedField);
}

FieldSpec FieldSpec::Currency(const char *name) {
    return FieldSpec(name, dbCurrency, 8, dbFixedField);
}

FieldSpec FieldSpec::Single(const char *name) {
    return FieldSpec(name, dbSingle, 4, dbFixedField);
}

FieldSpec FieldSpec::Text(const char *name, long size) {
    // The one kind whose size the caller chooses, as the longest text the field takes.
    return FieldSpec(name, dbText, size, dbVariableField);
}

FieldSpec FieldSpec::Memo(const char *name) {
    return FieldSpec(name, dbMemo, 0, dbVariableField);
}

FieldSpec FieldSpec::Hyperlink(const char *name) {
    // dbHyperlinkField is what tells this from a plain Memo; type and size are the same.
    return FieldSpec(name, dbMemo, 0, dbVariableField | dbHyperlinkField);
}

FieldSpec FieldSpec::LongBinary(const char *name) {
    return FieldSpec(name, dbLongBinary, 0, dbVariableField);
}

FieldSpec &FieldSpec::AutoIncrement() {
    m_attributes |= dbAutoIncrField;
    return *this;
}

FieldSpec &FieldSpec::Required() {
    m_required = true;
    return *this;
}

FieldSpec &FieldSpec::Default(const char *defaultValue) {
    m_defaultValue = QString::fromUtf8(defaultValue);
    return *this;
}

FieldSpec &FieldSpec::Rule(const char *validationRule, const char *validationText) {
    // Rule and message are replaced together, so a second call leaves nothing of the first.
    m_validationRule = QString::fromUtf8(validationRule);
    m_validationText = QString::fromUtf8(validationText);
    return *this;
}

bool FieldSpec::IsTextLike() const {
    // Hyperlinks count as well, being stored as dbMemo.
    return m_type == dbText || m_type == dbMemo;
}

CDaoFieldInfo FieldSpec::ToFieldInfo(short ordinalPosition) const {
    CDaoFieldInfo info;
    info.m_strName = m_name;
    info.m_nType = m_type;
    info.m_lSize = m_size;
    info.m_lAttributes = m_attributes;
    info.m_nOrdinalPosition = ordinalPosition;
    info.m_bRequired = m_required;
    info.m_bAllowZeroLength = AllowsZeroLength();
    info.m_lCollatingOrder = dbSortGeneral;
    info.m_strValidationRule = m_validationRule;
    info.m_strValidationText = m_validationText;
    info.m_strDefaultValue = m_defaultValue;
    return info;
}
