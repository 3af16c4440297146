#include "platform/dao/DaoTransaction.h"

#include "platform/dao/CDaoDatabase.h"

DaoTransaction::DaoTransaction(CDaoDatabase &database) : m_database(database) {
    m_database.BeginTrans();
}

DaoTransaction::~DaoTransaction() {
    if (m_bDone)
        return;
    try {
        m_database.Rollback();
    } catch (...) {
        // A destructor must not throw; the database has already reported what went wrong.
    }
}

void DaoTransaction::Commit() {
    m_database.CommitTrans();
    m_bDone = true;
}
