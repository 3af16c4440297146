/*
 * Describes a database field in steps: a factory fixes the DAO type, size and base attributes,
 * chained setters add the rest, and ToFieldInfo copies the result into a CDaoFieldInfo. The
 * setters change the object and return a reference to it, so a chain begun on a factory's
 * temporary must be copied before the full expression ends.
 */
#include "FieldDesign.h"

#include "platform/dao/DaoConstants.h"

FieldDesign::FieldDesign(const char *name, short type, long size, long attributes)
    : m_name(QString::fromUtf8(name)), m_type(type), m_size(size), m_attributes(attributes) {}

// Booleans are always required, so a yes/no value is never NULL.
FieldDesign FieldDesign::Boolean(const char *name) {
    FieldDesign field(name, dbBoolean, 1, dbFixedField);
    field.m_required = true;
    return field;
}

FieldDesign FieldDesign::Integer(const char *name) {
    return FieldDesign(name, dbInteger, 2, dbFixedField);
}

FieldDesign FieldDesign::Long(const char *name) {
    return FieldDesign(name, dbLong, 4, dbFixedField);
}

FieldDesign FieldDesign::Currency(const char *name) {
    return FieldDesign(name, dbCurrency, 8, dbFixedField);
}

FieldDesign FieldDesign::Single(const char *name) {
    return FieldDesign(name, dbSingle, 4, dbFixedField);
}

FieldDesign FieldDesign::Text(const char *name, long size) {
    return FieldDesign(name, dbText, size, dbVariableField);
}

FieldDesign FieldDesign::Memo(const char *name) {
    return FieldDesign(name, dbMemo, 0, dbVariableField);
}

FieldDesign FieldDesign::Hyperlink(const char *name) {
    // A hyperlink is a memo with an extra attribute bit, so IsTextLike counts it as text too.
    return FieldDesign(name, dbMemo, 0, dbVariableField | dbHyperlinkField);
}

FieldDesign FieldDesign::LongBinary(const char *name) {
    return FieldDesign(name, dbLongBinary, 0, dbVariableField);
}

FieldDesign &FieldDesign::AutoIncrement() {
    // Added with OR so that dbFixedField from the factory stays set.
    m_attributes |= dbAutoIncrField;
    return *this;
}

FieldDesign &FieldDesign::Required() {
    m_required = true;
    return *this;
}

FieldDesign &FieldDesign::Default(const char *defaultValue) {
    m_defaultValue = QString::fromUtf8(defaultValue);
    return *this;
}

FieldDesign &FieldDesign::Rule(const char *validationRule, const char *validationText) {
    m_validationRule = QString::fromUtf8(validationRule);
    m_validationText = QString::fromUtf8(validationText);
    return *this;
}

bool FieldDesign::IsTextLike() const {
    return m_type == dbText || m_type == dbMemo;
}

// The caller supplies the position, because a field does not know its place in the table.
CDaoFieldInfo FieldDesign::ToFieldInfo(short ordinalPosition) const {
    CDaoFieldInfo info;
    info.m_strName = m_name;
    info.m_nType = m_type;
    info.m_lSize = m_size;
    info.m_lAttributes = m_attributes;
    info.m_nOrdinalPosition = ordinalPosition;
    info.m_bRequired = m_required;
    // Worked out from the final state: an optional Text field gives true, the same field after
    // Required() false, and a Long false either way.
    info.m_bAllowZeroLength = AllowsZeroLength();
    info.m_lCollatingOrder = dbSortGeneral;
    info.m_strValidationRule = m_validationRule;
    info.m_strValidationText = m_validationText;
    info.m_strDefaultValue = m_defaultValue;
    return info;
}
