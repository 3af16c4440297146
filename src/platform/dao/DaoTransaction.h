// A transaction scope on a database: begun on construction, rolled back by the destructor unless it
// was finished, so a failure half-way through a cascade changes nothing. Once committed or rolled
// back it is finished: a second Commit or Rollback throws instead of ending the enclosing transaction.
#pragma once

class CDaoDatabase;

class DaoTransaction {
public:
    explicit DaoTransaction(CDaoDatabase &database);
    // A rollback that fails here cannot throw; it is reported on the program's error output.
    ~DaoTransaction();
    DaoTransaction(const DaoTransaction &) = delete;
    DaoTransaction &operator=(const DaoTransaction &) = delete;

    // Both throw CDaoException when the transaction is finished or the database refuses; after a
    // refusal the transaction is still open and the destructor rolls it back.
    void Commit();
    void Rollback();
    bool IsFinished() const { return m_bDone; }

private:
    void CheckOpen() const;

    CDaoDatabase &m_database;
    bool m_bDone = false;
};
