// The structure of one table. Create + CreateField... + Append makes a new table; Open works on an
// existing one, where CreateField inserts a field at its ordinal position and DeleteField removes one,
// rebuilding the table inside a transaction where SQLite cannot alter it in place, the data kept.
// Fields stand in ordinal order: a new field goes after every field whose ordinal position is not
// greater than its own.
#pragma once

#include "platform/dao/CDaoFieldInfo.h"
#include "platform/dao/CDaoIndexInfo.h"
#include "platform/dao/DaoConstants.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CDaoDatabase;

class CDaoTableDef {
public:
    explicit CDaoTableDef(CDaoDatabase *pDatabase);
    virtual ~CDaoTableDef();
    CDaoTableDef(const CDaoTableDef &) = delete;
    CDaoTableDef &operator=(const CDaoTableDef &) = delete;

    // A new table definition, not yet in the database until Append.
    void Create(const QString &name, long lAttributes = 0, const QString &srcTable = QString(),
                const QString &connect = QString());
    void Append();
    void Open(const QString &name);
    void Close();
    bool IsOpen() const;
    QString GetName() const;
    bool CanUpdate() const;
    long GetRecordCount() const;
    // Whether the table holds a row at all: one row looked for, none counted.
    bool HoldsRecords() const;

    // An ordinal position of 0 in CreateField(name, ...) puts the field last.
    void CreateField(CDaoFieldInfo &fieldinfo);
    void CreateField(const QString &name, short nType, long lSize, long lAttributes = 0);
    void DeleteField(const QString &name);
    void DeleteField(int nIndex);
    short GetFieldCount() const;
    void GetFieldInfo(int nIndex, CDaoFieldInfo &fieldinfo,
                      unsigned dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
    void GetFieldInfo(const QString &name, CDaoFieldInfo &fieldinfo,
                      unsigned dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;

    // The field's Name property set: the column and its description renamed in place, the data kept.
    void SetFieldName(const QString &name, const QString &newName);
    // A whole new field list in one rebuild: fields in their new order, sources[i] the present field
    // whose values fill fields[i] (empty: none). All or nothing; indexed fields must stay.
    void RedesignFields(const std::vector<CDaoFieldInfo> &fields, const QStringList &sources);

    void CreateIndex(CDaoIndexInfo &indexinfo);
    void DeleteIndex(const QString &name);
    short GetIndexCount() const;
    void GetIndexInfo(int nIndex, CDaoIndexInfo &indexinfo,
                      unsigned dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;

    CDaoDatabase *m_pDatabase = nullptr;

private:
    friend class CDaoDatabase;
    void CloseForDatabase();
    const std::vector<CDaoFieldInfo> &OpenFields() const;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
