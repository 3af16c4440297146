// A dynaset whose SQL names no order gives the table's own order (rowid order), whatever index the
// engine could answer from, with or without a WHERE on another column; one that names an order keeps it.
#include "DaoFixture.h"

#include "platform/dao/CDaoIndexInfo.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"

#include <QStringList>

namespace {

// Each test starts with a database of its own holding the same five products, and reads names back
// through a dynaset so that the row order itself is what gets compared.
class TableOrder : public DaoFixture {
protected:
    // Entered out of the order of the unique index on ProductName, which covers "SELECT rowid".
    void SetUp() override {
        OpenProducts(m_db);
        // The last arguments are the price and the category; the three products given no category
        // are the ones the tests expect under 'Food'.
        AddProduct(m_db, QStringLiteral("Delta"), QStringLiteral("4"));
        AddProduct(m_db, QStringLiteral("Alfa"), QStringLiteral("1"), QStringLiteral("Drink"));
        AddProduct(m_db, QStringLiteral("Echo"), QStringLiteral("5"));
        AddProduct(m_db, QStringLiteral("Bravo"), QStringLiteral("2"), QStringLiteral("Drink"));
        AddProduct(m_db, QStringLiteral("Charlie"), QStringLiteral("3"));
    }

    QStringList NamesOf(const QString &sql) {
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, sql);
        return Names(rs);
    }

    static QStringList Names(CDaoRecordset &rs) {
        QStringList names;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            names << rs.GetFieldValue(QStringLiteral("ProductName")).ToString();
        return names;
    }

    // Indexes stay in the database once created, so a test must read its unindexed results before
    // calling this.
    void AddIndex(const QString &name, const QString &field) {
        CDaoTableDef table(&m_db);
        table.Open(QStringLiteral("Products"));
        CDaoIndexInfo index{name, false, false, false, {field}};
        table.CreateIndex(index);
    }

    CDaoDatabase m_db;
};

const QStringList kEntryOrder = {"Delta", "Alfa", "Echo", "Bravo", "Charlie"};

TEST_F(TableOrder, WithoutAnOrderTheRowsComeInTheTablesOwnOrder) {
    struct Case {
        const char *sql;
        QStringList names;
    };
    // The expected names follow entry order after filtering: prices run 4, 1, 5, 2, 3, so
    // "UnitPrice >= 2 LIMIT 3" skips Alfa, takes Delta, Echo and Bravo, and stops before Charlie.
    // With an index on UnitPrice in use the same LIMIT could pick Bravo, Charlie and Delta, so
    // order decides which rows come back, not just their sequence.
    const Case cases[] = {
        {"Products", kEntryOrder},
        {"SELECT * FROM Products", kEntryOrder},
        {"SELECT ProdID, ProductName FROM [Products]", kEntryOrder},
        {"SELECT * FROM Products WHERE ProductName <> 'Zulu'", kEntryOrder},
        {"SELECT * FROM Products WHERE Category = 'Food'", {"Delta", "Echo", "Charlie"}},
        {"SELECT * FROM Products WHERE UnitPrice >= 2 LIMIT 3", {"Delta", "Echo", "Bravo"}},
        {"SELECT * FROM Products p WHERE p.ProductName LIKE '*a*';", {"Delta", "Alfa", "Bravo", "Charlie"}},
        {"SELECT * FROM Products ORDER BY ProductName", {"Alfa", "Bravo", "Charlie", "Delta", "Echo"}},
        {"SELECT * FROM Products WHERE Category = 'Drink' ORDER BY UnitPrice DESC", {"Bravo", "Alfa"}},
    };
    for (const bool indexed : {false, true}) {
        if (indexed) {
            // An index added later gives the engine other orders to answer from.
            AddIndex(QStringLiteral("Category"), QStringLiteral("Category"));
            AddIndex(QStringLiteral("UnitPrice"), QStringLiteral("UnitPrice"));
        }
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.sql) + (indexed ? ", indexes added" : ""));
            // None of the names contains a space, so the joined strings are equal just when the
            // lists are, and a failure prints them on one line.
            EXPECT_EQ(NamesOf(QString::fromLatin1(c.sql)).join(QLatin1Char(' ')).toStdString(),
                      c.names.join(QLatin1Char(' ')).toStdString());
        }
    }
}

TEST_F(TableOrder, ALineAddedStandsAtTheEndAfterARequery) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products"));
    rs.AddNew();
    // "Able" sorts before "Alfa", so an answer read from the unique name index would put it first
    // instead of last.
    rs.SetFieldValue(QStringLiteral("ProductName"), QStringLiteral("Able"));
    rs.Update();
    rs.Requery();
    EXPECT_EQ(Names(rs).join(QLatin1Char(' ')).toStdString(), "Delta Alfa Echo Bravo Charlie Able");
}

} // namespace
