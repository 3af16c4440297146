// A transaction scope on a database: begun on construction, rolled back by the destructor unless
// Commit ran, so a failure half-way through a cascade changes nothing.
#pragma once

class CDaoDatabase;

class DaoTransaction {
public:
    explicit DaoTransaction(CDaoDatabase &database);
    ~DaoTransaction();
    DaoTransaction(const DaoTransaction &) = delete;
    DaoTransaction &operator=(const DaoTransaction &) = delete;

    void Commit();

private:
    CDaoDatabase &m_database;
    bool m_bDone = false;
};
