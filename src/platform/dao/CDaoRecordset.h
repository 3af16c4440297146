// A dynaset over one table, opened from SQL text. Opening takes the keyset (the rowids in query order);
// each row is read by rowid when the recordset moves onto it, so changes made elsewhere show and rows
// deleted elsewhere are passed over. Positions are 0-based. AddNew+Update appends the new row at the
// keyset's end; Edit keeps a row in place; after Delete there is no current record until the next move.
// During Edit or AddNew the field values read back are the edit buffer; a move discards the buffer.
// Every failure throws CDaoException; a failed Update keeps the buffer.
#pragma once

#include "platform/dao/CDaoFieldInfo.h"
#include "platform/dao/COleVariant.h"
#include "platform/dao/DaoConstants.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CDaoDatabase;

class CDaoRecordset {
public:
    explicit CDaoRecordset(CDaoDatabase *pDatabase = nullptr);
    virtual ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset &) = delete;
    CDaoRecordset &operator=(const CDaoRecordset &) = delete;

    // nOpenType dbOpenDynaset (dbOpenTable and dbOpenSnapshot open a dynaset too); sql is one SELECT on
    // one table, or a bare table name; nOptions dbReadOnly makes it read-only.
    void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, const QString &sql = QString(), int nOptions = 0);
    // The same with ?1 to ?n of the text bound to the parameters (kept for every Requery), each stored
    // as its own type stores it.
    void Open(int nOpenType, const QString &sql, int nOptions, std::vector<COleVariant> parameters);
    // A dynaset of sql's select list over the given rows of its table, in the given order, each read as
    // it is stored when the recordset moves onto it; a row gone since is passed over, as in every dynaset.
    // An ORDER BY in sql sorts the rows first, those it ranks alike keeping the given order; a condition
    // or a limit is refused. Requery takes the same rows again.
    void OpenOnRows(int nOpenType, const QString &sql, std::vector<std::int64_t> rowids, int nOptions = 0);
    void Close();
    bool IsOpen() const;
    bool CanUpdate() const;
    bool CanAppend() const { return CanUpdate(); }
    QString GetSQL() const;
    // The source table's name.
    QString GetName() const;

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrev();
    void Move(long lRows);
    bool IsBOF() const;
    bool IsEOF() const;
    bool IsDeleted() const;
    long GetRecordCount() const;
    // The rowids of the rows taken when the recordset was opened or requeried, in its order.
    std::vector<std::int64_t> Rowids() const;
    // The fields of the table (its own key) whose values the keyset also reads of every row, from the
    // next Open or Requery on (not of a recordset opened on rows given); none by default, and kept
    // across Close. What a row held in them when the keyset was taken tells it from another row given
    // its rowid since: the engine gives a new row the highest rowid freed.
    void ReadWithKeyset(QStringList tableFields);
    // Of the rows of the keyset still stored, those whose fields read with it hold other values now:
    // each another record in the rowid of the one read. Rows added through the recordset since are
    // not among them; none are without fields read with the keyset.
    std::vector<std::int64_t> RowsNoLongerAsRead() const;
    // -1 when there is no current record.
    long GetAbsolutePosition() const;
    // Throws when lPosition is not 0 to GetRecordCount() - 1.
    void SetAbsolutePosition(long lPosition);
    // The current row's key (its rowid), which stays with the row wherever deletions elsewhere move
    // its position; -1 when there is no current record.
    std::int64_t GetBookmark() const;
    // Moves onto the row of that key. Standing on it already, the recordset stays as it is, an edit in
    // progress with it. A row gone from the table is never exchanged for its neighbour: that throws
    // daoErrRecordDeleted, and there is no current record until the next move, which goes on from the
    // place the row had, also when the keyset passed over it before.
    void SetBookmark(std::int64_t bookmark);
    // The key of the row the last Update wrote (a row AddNew added included); -1 before any.
    std::int64_t GetLastModifiedBookmark() const;
    // criteria is an SQL condition on the table; TRUE moves onto the match, FALSE stays where it was.
    bool FindFirst(const QString &criteria);
    // The same with ?1 to ?n of the criteria bound to the parameters.
    bool FindFirst(const QString &criteria, const std::vector<COleVariant> &parameters);
    bool FindNext(const QString &criteria);
    bool FindPrev(const QString &criteria);
    bool FindLast(const QString &criteria);
    // Takes the keyset again and moves to the first record.
    void Requery();
    // The same with new values bound to the parameters of the text it was opened with: the statements
    // stay prepared, so following one value after another costs no open.
    void Requery(std::vector<COleVariant> parameters);

    void AddNew();
    void Edit();
    void Update();
    void Delete();
    void CancelUpdate();
    // dbEditNone, dbEditInProgress or dbEditAdd.
    int GetEditMode() const;
    // Reads the current row again as it is stored now and gives the fields whose stored value differs
    // from what this recordset had read: another writer changed them. The recordset then holds the
    // stored row; an edit in progress keeps the values set into it, its other fields follow. Throws
    // daoErrRecordDeleted when the row has gone.
    std::vector<int> RereadRow();

    short GetFieldCount() const;
    void GetFieldInfo(int nIndex, CDaoFieldInfo &fieldinfo,
                      unsigned dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
    void GetFieldInfo(const QString &name, CDaoFieldInfo &fieldinfo,
                      unsigned dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
    // -1 when no field has that name (ignoring case).
    int GetFieldIndex(const QString &name) const;

    // The field's value in the field's own type (text stored where the type has no such value: as text).
    COleVariant GetFieldValue(int nIndex) const;
    // The field's value in the current row as read, whatever an edit in progress has set.
    COleVariant GetStoredFieldValue(int nIndex) const;
    COleVariant GetFieldValue(const QString &name) const;
    // Into the edit buffer (Edit or AddNew first). A value of another type is converted strictly to
    // the field's type; text is parsed in the C locale; what does not convert throws and stores nothing.
    void SetFieldValue(int nIndex, const COleVariant &value);
    void SetFieldValue(const QString &name, const COleVariant &value);
    void SetFieldValue(int nIndex, const QString &text);
    void SetFieldValue(const QString &name, const QString &text);
    void SetFieldValueNull(int nIndex);
    void SetFieldValueNull(const QString &name);

    CDaoDatabase *m_pDatabase = nullptr;

private:
    friend class CDaoDatabase;
    struct Impl;
    // The columns and row reads of sql, with no keyset yet; Opened takes its keyset and makes it this
    // recordset's.
    std::unique_ptr<Impl> Prepared(const QString &sql, int nOptions) const;
    // The keyset's statement over the text impl was prepared from: the rowids and the fields read with
    // them, in its order.
    void PrepareKeyset(Impl &impl) const;
    void Opened(std::unique_ptr<Impl> impl);
    void CloseForDatabase();
    // A row this recordset added and a rollback took away leaves the keyset, so that its rowid, when
    // the engine gives it out again, does not stand twice.
    void ForgetRolledBackRows();
    int GetFieldIndexOrThrow(const QString &name) const;

    std::unique_ptr<Impl> m_impl;
    QStringList m_fieldsReadWithKeyset;
};
