#include "platform/dao/DaoSavepoint.h"

DaoSavepoint::~DaoSavepoint() {
    if (m_done)
        return;
    try {
        m_connection.RollbackSavepoint();
    } catch (...) {
        // Nothing more can be undone here; the first error is the one the caller sees.
    }
}

void DaoSavepoint::Commit() {
    m_connection.CommitSavepoint();
    m_done = true;
}
