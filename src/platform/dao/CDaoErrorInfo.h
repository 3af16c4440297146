// What one database error says: the engine's code, where it came from and the description a user acts on.
#pragma once

#include <QString>

struct CDaoErrorInfo {
    long m_lErrorCode = 0;
    QString m_strSource;
    QString m_strDescription;
    QString m_strHelpFile;
    long m_lHelpContext = 0;
};
