// The description of one index of a table: its name, whether it is the primary key or unique, and the
// names of its fields in key order. Input of CDaoTableDef::CreateIndex, filled by GetIndexInfo.
#pragma once

#include <QString>
#include <QStringList>

struct CDaoIndexInfo {
    QString m_strName;
    bool m_bPrimary = false;
    bool m_bUnique = false;
    bool m_bRequired = false;
    QStringList m_strFieldNames;
};
