// The description of one table, filled by CDaoDatabase::GetTableDefInfo. Primary information: name,
// updatable, attributes (dbSystemObject for the layer's own "MSys" tables). Secondary adds the
// validation rule and text; all adds the record count.
#pragma once

#include <QString>

struct CDaoTableDefInfo {
    QString m_strName;
    bool m_bUpdatable = false;
    long m_lAttributes = 0;
    QString m_strSrcTableName;
    QString m_strConnect;
    QString m_strValidationRule;
    QString m_strValidationText;
    long m_lRecordCount = -1;
};
