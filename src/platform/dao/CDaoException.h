// The one exception of the database layer. what() and m_pErrorInfo->m_strDescription both give the
// description a user can act on; m_pErrorInfo->m_lErrorCode is one of DaoErrorCode. Catch by reference.
#pragma once

#include "platform/dao/CDaoErrorInfo.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <memory>

// Error codes, numbered after the engine errors they stand for.
enum DaoErrorCode : long {
    daoErrInvalidArgument = 3001,
    daoErrNoCurrentRecord = 3021,
    daoErrDuplicateKey = 3022,
    daoErrFileNotFound = 3024,
    daoErrNotValidPassword = 3031,
    daoErrSyntax = 3075,
    daoErrTableNotFound = 3078,
    daoErrInUse = 3045,
    daoErrCorrupt = 3049,
    daoErrReadOnly = 3051,
    daoErrCannotUpdate = 3027,
    daoErrTableExists = 3010,
    daoErrFieldExists = 3191,
    daoErrCharactersAfterEnd = 3142,
    daoErrFieldTooSmall = 3163,
    daoErrFieldNotUpdatable = 3164,
    daoErrRecordDeleted = 3167,
    daoErrDataChanged = 3197,
    daoErrNotInCollection = 3265,
    daoErrFieldInIndex = 3280,
    daoErrRequired = 3314,
    daoErrZeroLength = 3315,
    daoErrValidationRule = 3317,
    daoErrUnrecognizedFormat = 3343,
    daoErrExclusive = 3356,
    daoErrConversion = 3421,
    daoErrNeedsExclusive = 3621,
    daoErrEngine = 3146,
    daoErrNotOpen = 3420,
    daoErrUpdateWithoutEdit = 3020,
    daoErrSelectInExecute = 3065,
    daoErrAlreadyExists = 3204,
    // The engine's disk or network error, which it gives for a file gone from under it.
    daoErrDatabaseMoved = 3043,
    // The layer's own, which no engine error stands for: a compacted copy that gave rows other rowids.
    daoErrRowidsChanged = 3900,
};

class CDaoException : public std::exception {
public:
    explicit CDaoException(const QString &description, long errorCode = daoErrEngine,
                           const QString &source = QStringLiteral("Zarvo DAO"));

    const char *what() const noexcept override { return m_what.constData(); }
    QString GetDescription() const { return m_pErrorInfo->m_strDescription; }
    long GetErrorCode() const { return m_pErrorInfo->m_lErrorCode; }

    // What the engine itself said, for a failure that came from it: its extended result code (0 when
    // the failure is the layer's own) and its message.
    void SetEngineError(int extendedCode, const QString &message);
    int GetEngineCode() const { return m_nEngineCode; }
    QString GetEngineMessage() const { return m_strEngineMessage; }

    // Shared so that the copies made while the exception travels keep pointing at the same details.
    std::shared_ptr<CDaoErrorInfo> m_pErrorInfo;

private:
    QByteArray m_what;
    int m_nEngineCode = 0;
    QString m_strEngineMessage;
};
