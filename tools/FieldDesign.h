// One field of the shipped schema: its DAO type and the catalogue properties the database keeps for it.
// Built fluently (FieldDesign::Text("City", 15).Required()); ToFieldInfo turns it into what
// CDaoTableDef::CreateField takes.
#pragma once

#include "platform/dao/CDaoFieldInfo.h"

#include <QString>

class FieldDesign {
public:
    static FieldDesign Boolean(const char *name);
    static FieldDesign Integer(const char *name);
    static FieldDesign Long(const char *name);
    static FieldDesign Currency(const char *name);
    static FieldDesign Single(const char *name);
    static FieldDesign Text(const char *name, long size);
    static FieldDesign Memo(const char *name);
    static FieldDesign Hyperlink(const char *name);
    static FieldDesign LongBinary(const char *name);

    FieldDesign &AutoIncrement();
    FieldDesign &Required();
    FieldDesign &Default(const char *defaultValue);
    FieldDesign &Rule(const char *validationRule, const char *validationText);

    QString Name() const { return m_name; }
    short Type() const { return m_type; }
    long Size() const { return m_size; }
    long Attributes() const { return m_attributes; }
    bool IsRequired() const { return m_required; }
    // Optional text may be cleared to "", which a cleared grid cell writes; a required one may not.
    bool AllowsZeroLength() const { return IsTextLike() && !m_required; }
    QString DefaultValue() const { return m_defaultValue; }
    QString ValidationRule() const { return m_validationRule; }
    QString ValidationText() const { return m_validationText; }

    CDaoFieldInfo ToFieldInfo(short ordinalPosition) const;

private:
    FieldDesign(const char *name, short type, long size, long attributes);
    bool IsTextLike() const;

    QString m_name;
    short m_type;
    long m_size;
    long m_attributes;
    bool m_required = false;
    QString m_defaultValue;
    QString m_validationRule;
    QString m_validationText;
};
