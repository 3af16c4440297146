#include "DatabaseBuilder.h"

#include "BulkCustomers.h"
#include "BulkOrders.h"
#include "OrdersSchema.h"
#include "SampleData.h"
#include "TableWriter.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoTransaction.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace DatabaseBuilder {
namespace {

// An auto-numbered key is the row number already. Declaring it as the primary index would also mark
// the field required, and the grid would then refuse every new record for lack of a key nobody types.
bool IsRowNumberKey(const TableDesign &table, const CDaoIndexInfo &index) {
    const FieldDesign *field =
        index.m_strFieldNames.size() == 1 ? table.FindField(index.m_strFieldNames.front()) : nullptr;
    return index.m_bPrimary && field && (field->Attributes() & dbAutoIncrField);
}

void CreateTable(CDaoDatabase &database, const TableDesign &table) {
    CDaoTableDef tableDef(&database);
    tableDef.Create(table.name);
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        CDaoFieldInfo info = table.fields[i].ToFieldInfo(short(i));
        tableDef.CreateField(info);
    }
    tableDef.Append();
    for (CDaoIndexInfo index : table.indexes)
        if (!IsRowNumberKey(table, index))
            tableDef.CreateIndex(index);
    tableDef.Close();
}

// The database is made in a private folder next to the target (so the rename stays on one file system
// and the layer's lock file goes with the folder), then renamed over the target.
void WriteDatabase(const QString &path, const std::function<void(CDaoDatabase &)> &fill) {
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        throw CDaoException(QStringLiteral("Cannot create the folder of '%1'.").arg(path));
    QTemporaryDir work(target.absolutePath() + QStringLiteral("/.makedb-XXXXXX"));
    if (!work.isValid())
        throw CDaoException(QStringLiteral("Cannot create a work folder beside '%1'.").arg(path));
    const QString built = work.filePath(target.fileName());
    {
        CDaoDatabase database;
        database.Create(built);
        {
            DaoTransaction transaction(database);
            CreateSchema(database);
            fill(database);
            transaction.Commit();
        }
        database.Close();
    }
    if (std::rename(QFile::encodeName(built).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()))
        throw CDaoException(QStringLiteral("Cannot move the new database to '%1'.").arg(path));
}

void WritePasswordRow(CDaoDatabase &database) {
    TableWriter(database, QString::fromUtf8(OrdersSchema::kPasswordTable)).Append(SampleData::PasswordRow());
}

} // namespace

void CreateSchema(CDaoDatabase &database) {
    for (const TableDesign &table : OrdersSchema::Tables())
        CreateTable(database, table);
}

void WriteTemplate(const QString &path) {
    WriteDatabase(path, WritePasswordRow);
}

void WriteSample(const QString &path, int bulkOrders, int bulkCustomers) {
    WriteDatabase(path, [bulkOrders, bulkCustomers](CDaoDatabase &database) {
        WritePasswordRow(database);
        for (const TableRows &table : SampleData::BusinessTables()) {
            TableWriter writer(database, table.table);
            for (const FieldValues &row : table.rows)
                writer.Append(row);
        }
        if (bulkCustomers > 0)
            BulkCustomers::Append(database, bulkCustomers);
        if (bulkOrders > 0)
            BulkOrders::Append(database, bulkOrders, bulkCustomers);
    });
}

const QString &SharedSamplePath() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("Sampledb.mdb"));
        WriteSample(file);
        return file;
    }();
    return path;
}

} // namespace DatabaseBuilder
