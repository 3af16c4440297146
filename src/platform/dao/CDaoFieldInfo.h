// The description of one field: filled by GetFieldInfo, and the input of CDaoTableDef::CreateField.
// Primary information: name, type, size, attributes. Secondary adds ordinal position, required,
// allow-zero-length, collating order, foreign name, source field and source table. All adds the
// validation rule and text and the default value (text literals quoted "like this").
#pragma once

#include <QString>

struct CDaoFieldInfo {
    QString m_strName;
    short m_nType = 0;
    long m_lSize = 0;
    long m_lAttributes = 0;
    short m_nOrdinalPosition = 0;
    bool m_bRequired = false;
    bool m_bAllowZeroLength = false;
    long m_lCollatingOrder = 0;
    QString m_strForeignName;
    QString m_strSourceField;
    QString m_strSourceTable;
    QString m_strValidationRule;
    QString m_strValidationText;
    QString m_strDefaultValue;
};
