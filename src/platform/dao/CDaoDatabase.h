// One open database file (an SQLite file with the layer's field catalogue), shared or exclusive.
// Open never creates a file; CreateNew and Create do. Closing the database closes every recordset and
// table definition still open on it. Every failure throws CDaoException.
#pragma once

#include "platform/dao/CDaoTableDefInfo.h"
#include "platform/dao/COleVariant.h"
#include "platform/dao/DaoConstants.h"

#include <QString>

#include <memory>
#include <vector>

class CDaoWorkspace;
class CDaoRecordset;
class CDaoTableDef;
class DaoConnection;

class CDaoDatabase {
public:
    explicit CDaoDatabase(CDaoWorkspace *pWorkspace = nullptr);
    virtual ~CDaoDatabase();
    CDaoDatabase(const CDaoDatabase &) = delete;
    CDaoDatabase &operator=(const CDaoDatabase &) = delete;

    // Opens an existing database. bExclusive fails at once while anyone else has it open; a shared open
    // fails while someone holds it exclusively. connect is ";pwd=" followed by the database password.
    void Open(const QString &name, bool bExclusive = false, bool bReadOnly = false,
              const QString &connect = QString());
    // Makes a new empty database file (failing when the file exists), with the password given, closed.
    static void CreateNew(const QString &name, const QString &password = QString());
    // CreateNew, then a shared read-write Open with the same connect string.
    void Create(const QString &name, const QString &connect = QString());
    void Close();

    bool IsOpen() const;
    bool CanUpdate() const;
    bool CanTransact() const { return IsOpen(); }
    bool IsExclusive() const;
    QString GetName() const;
    QString GetConnect() const;

    // Runs one SQL statement (not a SELECT) atomically: on failure nothing changes and it throws,
    // with or without dbFailOnError. Text holding a second statement is refused.
    void Execute(const QString &sql, int nOptions = dbFailOnError);
    // The same with ?1 to ?n bound to the parameters, each stored as its own type stores it.
    void Execute(const QString &sql, const std::vector<COleVariant> &parameters,
                 int nOptions = dbFailOnError);
    long GetRecordsAffected() const;

    // Transactions nest; a Rollback undoes everything since the matching BeginTrans.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    bool InTransaction() const;

    // The TableDefs collection, by name case-insensitively; the layer's own tables carry "MSys" in
    // their names and the dbSystemObject attribute.
    short GetTableDefCount();
    void GetTableDefInfo(int nIndex, CDaoTableDefInfo &tabledefinfo,
                         unsigned dwInfoOptions = AFX_DAO_PRIMARY_INFO);
    void GetTableDefInfo(const QString &name, CDaoTableDefInfo &tabledefinfo,
                         unsigned dwInfoOptions = AFX_DAO_PRIMARY_INFO);
    void DeleteTableDef(const QString &name);

    // Changes the database password; needs the exclusive open. An empty new password removes it.
    void NewPassword(const QString &oldPassword, const QString &newPassword);

    // Empty when the engine finds every page of the file sound; otherwise what it found. Reads the
    // whole file.
    QString DamageFound() const;

    // True while a recordset of this object is open on the table (its design cannot change then).
    bool IsTableInUse(const QString &table) const;

    // The layer's own connection, for CDaoRecordset and CDaoTableDef; throws when not open.
    DaoConnection &Connection() const;

    CDaoWorkspace *m_pWorkspace = nullptr;

private:
    friend class CDaoRecordset;
    friend class CDaoTableDef;
    void Attach(CDaoRecordset *recordset);
    void Detach(CDaoRecordset *recordset);
    void Attach(CDaoTableDef *tableDef);
    void Detach(CDaoTableDef *tableDef);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
