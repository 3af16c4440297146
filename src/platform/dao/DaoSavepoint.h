#pragma once

#include "platform/dao/DaoConnection.h"

// One savepoint that rolls back in its destructor unless committed: every change the layer makes on
// the caller's behalf (an update, a table rebuild) is all or nothing.
class DaoSavepoint {
public:
    explicit DaoSavepoint(DaoConnection &connection) : m_connection(connection) {
        m_connection.BeginSavepoint();
    }
    ~DaoSavepoint();
    DaoSavepoint(const DaoSavepoint &) = delete;
    DaoSavepoint &operator=(const DaoSavepoint &) = delete;
    void Commit();

private:
    DaoConnection &m_connection;
    bool m_done = false;
};
