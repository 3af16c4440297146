/*
 * Builds the sample database for DAO tests through the layer itself, so tables, rules and indexes
 * come from the same calls that the tests exercise. OpenProducts creates the file and has
 * MakeProducts define the Products table, which goes through MakeTable and then gains its indexes.
 * AddProduct and AddNumberedProducts insert rows with plain SQL and need that table to exist.
 */
#include "DaoFixture.h"

#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoConstants.h"

#include <QFile>

CDaoFieldInfo Field(const QString &name, short type, long size, long attributes) {
    CDaoFieldInfo field;
    field.m_strName = name;
    field.m_nType = type;
    field.m_lSize = size;
    field.m_lAttributes = attributes;
    // Only text and memo fields accept an empty string by default; MakeProducts withdraws this for
    // ProductName.
    field.m_bAllowZeroLength = type == dbText || type == dbMemo;
    return field;
}

// A file that can't be opened gives the same empty array as an empty file.
QByteArray DaoFixture::FileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void DaoFixture::MakeTable(CDaoDatabase &db, const QString &name,
                           std::initializer_list<CDaoFieldInfo> fields) {
    CDaoTableDef table(&db);
    table.Create(name);
    short ordinal = 1;
    // Each field is copied because initializer list elements are const and the ordinal, counted
    // from 1, must be written into it.
    for (CDaoFieldInfo field : fields) {
        field.m_nOrdinalPosition = ordinal++;
        table.CreateField(field);
    }
    table.Append();
}

void DaoFixture::MakeProducts(CDaoDatabase &db) {
    CDaoFieldInfo name = Field(QStringLiteral("ProductName"), dbText, 40);
    name.m_bRequired = true;
    name.m_bAllowZeroLength = false;
    CDaoFieldInfo price = Field(QStringLiteral("UnitPrice"), dbCurrency);
    price.m_strDefaultValue = QStringLiteral("0");
    price.m_strValidationRule = QStringLiteral(">= 0");
    CDaoFieldInfo discontinued = Field(QStringLiteral("Discontinued"), dbBoolean);
    discontinued.m_strDefaultValue = QStringLiteral("No");
    discontinued.m_strValidationRule = QStringLiteral("In (Yes, No)");
    CDaoFieldInfo category = Field(QStringLiteral("Category"), dbText, 15);
    category.m_strValidationRule = QStringLiteral("In (\"Food\", \"Drink\")");
    category.m_strValidationText = QStringLiteral("Category must be Food or Drink.");
    // The default is an expression, so a text value carries its own quotes inside the string.
    category.m_strDefaultValue = QStringLiteral("\"Food\"");
    MakeTable(db, QStringLiteral("Products"),
              {Field(QStringLiteral("ProdID"), dbLong, 0, dbAutoIncrField), name, price,
               Field(QStringLiteral("UnitsInStock"), dbInteger), discontinued, category,
               Field(QStringLiteral("Added"), dbDate), Field(QStringLiteral("Notes"), dbMemo),
               Field(QStringLiteral("Picture"), dbLongBinary), Field(QStringLiteral("Weight"), dbDouble)});
    CDaoTableDef table(&db);
    table.Open(QStringLiteral("Products"));
    CDaoIndexInfo primary{QStringLiteral("PrimaryKey"), true, true, true, {QStringLiteral("ProdID")}};
    table.CreateIndex(primary);
    CDaoIndexInfo unique{QStringLiteral("ProductName"), false, true, false, {QStringLiteral("ProductName")}};
    table.CreateIndex(unique);
}

void DaoFixture::OpenProducts(CDaoDatabase &db) {
    db.Create(Path());
    MakeProducts(db);
}

void DaoFixture::AddProduct(CDaoDatabase &db, const QString &name, const QString &price,
                            const QString &category) {
    // Doubling apostrophes keeps the literal whole: O'Neil is sent as 'O''Neil'. The price goes in
    // unquoted and must be a number in SQL form.
    QString quoted = name;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    db.Execute(
        QStringLiteral("INSERT INTO Products (ProductName, UnitPrice, Category, Discontinued) VALUES ('%1', "
                       "%2, '%3', 0)")
            .arg(quoted, price, category),
        dbFailOnError);
}

void DaoFixture::AddNumberedProducts(CDaoDatabase &db, int count) {
    // A count of 3 adds P00001 to P00003 at prices 1 to 3. The count must be at least 1, as the
    // first row precedes the test. A single arg() fills only %1; a second would consume the %05 of
    // the printf format.
    db.Execute(QStringLiteral("INSERT INTO Products (ProductName, UnitPrice, Category) "
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "SELECT printf('P%05d', i), i, 'Food' FROM n")
                   .arg(count),
               dbFailOnError);
}
