// A temporary folder with databases built through the layer itself, and the small builders the
// database tests share.
#pragma once

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoFieldInfo.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>

CDaoFieldInfo Field(const QString &name, short type, long size = 0, long attributes = 0);

class DaoFixture : public ::testing::Test {
protected:
    QString Path(const QString &name = QStringLiteral("orders.mdb")) const { return m_dir.filePath(name); }
    static QByteArray FileBytes(const QString &path);

    // A table made through CDaoTableDef, fields in the order given with ordinal positions 1, 2, ...
    static void MakeTable(CDaoDatabase &db, const QString &name, std::initializer_list<CDaoFieldInfo> fields);
    // "Products": ProdID (auto), ProductName Text(40) required and unique, UnitPrice Currency,
    // UnitsInStock Integer, Discontinued Boolean, Category Text(15) with a rule, Added Date, Notes Memo,
    // Picture LongBinary, Weight Double.
    static void MakeProducts(CDaoDatabase &db);
    // Creates a database at Path() with Products and opens db on it shared.
    void OpenProducts(CDaoDatabase &db);
    static void AddProduct(CDaoDatabase &db, const QString &name, const QString &price = QStringLiteral("1"),
                           const QString &category = QStringLiteral("Food"));
    // Products "P00001" to the count given, each priced at its number, in the category "Food".
    static void AddNumberedProducts(CDaoDatabase &db, int count);

    QTemporaryDir m_dir;
};
