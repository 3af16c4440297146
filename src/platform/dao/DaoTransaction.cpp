/*
 * Commit and Rollback first ask CheckOpen, then call the database, and set m_bDone only once that
 * call has returned, so an exception from it leaves the rollback to the destructor.
 */
#include "platform/dao/DaoTransaction.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

#include <QtGlobal>

DaoTransaction::DaoTransaction(CDaoDatabase &database) : m_database(database) {
    // If BeginTrans throws, the object never comes to exist, so no destructor runs and no rollback
    // is attempted.
    m_database.BeginTrans();
}

DaoTransaction::~DaoTransaction() {
    if (m_bDone)
        return;
    try {
        m_database.Rollback();
    } catch (const CDaoException &error) {
        qCritical("A transaction could not be rolled back: %s", qUtf8Printable(error.GetDescription()));
    }
}

void DaoTransaction::CheckOpen() const {
    if (m_bDone)
        throw CDaoException(QStringLiteral("The transaction has already been committed or rolled back."),
                            daoErrInvalidArgument);
}

void DaoTransaction::Commit() {
    CheckOpen();
    m_database.CommitTrans();
    m_bDone = true;
}

void DaoTransaction::Rollback() {
    CheckOpen();
    m_database.Rollback();
    m_bDone = true;
}
