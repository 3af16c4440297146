// The SQL the system writes: Like with its own wildcards, text that compares and sorts without case,
// doubled apostrophes, one statement per call, and Execute's atomic action queries.
#include "DaoErrorCheck.h"
#include "DaoFixture.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"

namespace {

// Fills a products table with seven names chosen to tell SQL rules apart: mixed case, an
// apostrophe, a leading digit, a literal asterisk and an umlaut. The tests send SQL through
// recordsets or Execute and compare the names that come back, mostly in ProdID order, which is the
// order of insertion. Where a statement must be refused, they check the error code, and several
// then read the table again to show that it is unchanged. GoogleTest builds a new fixture for each
// test, so rows added in one test do not reach the next.
class SqlDialect : public DaoFixture {
protected:
    void SetUp() override {
        OpenProducts(m_db);
        for (const char *name : {"charlie", "Alfa", "bravo", "O'Brien", "3com", "a*b", "Äpfel"})
            AddProduct(m_db, QString::fromUtf8(name));
    }

    // Takes the tail of the SELECT, so a WHERE clause, an ORDER BY or nothing at all will do. Each
    // call opens its own recordset and therefore reads the table as it stands at that moment.
    QStringList Names(const QString &where) {
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT ProductName FROM Products ") + where);
        QStringList names;
        for (; !rs.IsEOF(); rs.MoveNext())
            names << rs.GetFieldValue(0).ToString();
        return names;
    }

    CDaoDatabase m_db;
};

TEST_F(SqlDialect, LikeInQueriesUsesTheSystemsWildcards) {
    EXPECT_EQ(Names(QStringLiteral("WHERE ProductName Like 'Al*' ")), QStringList{"Alfa"});
    // The # stands for one digit, so only the name that starts with one matches.
    EXPECT_EQ(Names(QStringLiteral("WHERE ProductName Like '#*'")), QStringList{"3com"});
    // Brackets turn the middle asterisk into a plain character. Without them the pattern would
    // match every name.
    EXPECT_EQ(Names(QStringLiteral("WHERE ProductName Like '*[*]*'")), QStringList{"a*b"});
    // Case is ignored beyond ASCII too: ä finds Ä.
    EXPECT_EQ(Names(QStringLiteral("WHERE ProductName Like 'äpf*'")),
              QStringList{QString::fromUtf8("Äpfel")});
    EXPECT_TRUE(ThrowsDaoError([&] { Names(QStringLiteral("WHERE ProductName Like '[ab'")); }, daoErrSyntax));
}

TEST_F(SqlDialect, EachShapeOfLikePatternFindsItsRows) {
    // With both Alfa and alf present, the prefix pattern must find two rows and the pattern
    // without a wildcard just one.
    AddProduct(m_db, QStringLiteral("alf"));
    EXPECT_EQ(Names(QStringLiteral("WHERE ProductName Like 'ALF*' ORDER BY ProdID")),
              (QStringList{"Alfa", "alf"}));
    EXPECT_EQ(Names(QStringLiteral("WHERE ProductName Like 'ALF'")), QStringList{"alf"});
    EXPECT_EQ(Names(QStringLiteral("WHERE ProductName Like '*FEL'")),
              QStringList{QString::fromUtf8("Äpfel")});
    EXPECT_EQ(Names(QStringLiteral("WHERE ProductName Like '*PF*'")),
              QStringList{QString::fromUtf8("Äpfel")});
    EXPECT_EQ(Names(QStringLiteral("WHERE ProductName Like 'äpfel'")),
              QStringList{QString::fromUtf8("Äpfel")});
    // A comparison with Null is not true for any row, so the result is empty rather than an error.
    EXPECT_EQ(Names(QStringLiteral("WHERE ProductName Like Null")), QStringList());
}

// The pattern is kept for the statement only while it stays the same.
TEST_F(SqlDialect, ALikePatternFromEachRowIsThatRowsOwn) {
    // These patterns are stored as product names, so the right-hand side of Like differs from row
    // to row. A pattern carried over from the row before would give wrong matches.
    for (const char *pattern : {"A*", "*FA", "?lfa", "b*", "[!a]*"})
        AddProduct(m_db, QString::fromLatin1(pattern));
    EXPECT_EQ(Names(QStringLiteral("WHERE 'alfa' Like ProductName ORDER BY ProdID")),
              (QStringList{"Alfa", "A*", "*FA", "?lfa"}));
    // [!a]* accepts bravo because its first letter is not a; the same row is missing from the alfa
    // result above.
    EXPECT_EQ(Names(QStringLiteral("WHERE 'bravo' Like ProductName ORDER BY ProdID")),
              (QStringList{"bravo", "b*", "[!a]*"}));
}

TEST_F(SqlDialect, TextComparesAndSortsWithoutCase) {
    EXPECT_EQ(Names(QStringLiteral("WHERE ProductName = 'ALFA'")), QStringList{"Alfa"});
    EXPECT_EQ(Names(QStringLiteral("WHERE ProductName IN ('alfa', 'Bravo', 'CHARLIE') ORDER BY ProductName")),
              (QStringList{"Alfa", "bravo", "charlie"}));
    // A comparison by character code would also let O'Brien in, since capital O lies between B and
    // small d.
    EXPECT_EQ(
        Names(QStringLiteral("WHERE ProductName >= 'B' AND ProductName < 'd' ORDER BY ProductName DESC")),
        (QStringList{"charlie", "bravo"}));
}

TEST_F(SqlDialect, DoubledApostropheIsOneApostrophe) {
    EXPECT_EQ(Names(QStringLiteral("WHERE ProductName = 'O''Brien'")), QStringList{"O'Brien"});
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products"));
    // The search criterion follows the same rules as a query: the doubled apostrophe is one, and
    // case is ignored.
    EXPECT_TRUE(rs.FindFirst(QStringLiteral("ProductName = 'o''brien'")));
}

TEST_F(SqlDialect, TextWithASecondStatementIsRefusedAndChangesNothing) {
    const QStringList before = Names(QStringLiteral("ORDER BY ProdID"));
    // In each text the first statement is valid by itself, so the final comparison with the
    // earlier names also shows that it did not run before the refusal.
    const char *executed[] = {
        "DELETE FROM Products WHERE ProdID = 1; DELETE FROM Products",
        "DELETE FROM Products WHERE ProdID = 1; DROP TABLE Products",
        "UPDATE Products SET UnitPrice = 5 WHERE ProductName = 'x'; DELETE FROM Products --",
    };
    for (const char *sql : executed) {
        SCOPED_TRACE(sql);
        try {
            m_db.Execute(QLatin1String(sql), dbFailOnError);
            ADD_FAILURE() << "ran";
        } catch (const CDaoException &e) {
            EXPECT_EQ(e.GetErrorCode(), daoErrCharactersAfterEnd);
        }
    }
    CDaoRecordset rs(&m_db);
    EXPECT_TRUE(ThrowsDaoError(
        [&] { rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products; DELETE FROM Products")); },
        daoErrCharactersAfterEnd));
    // The same recordset opens normally after the refused Open.
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products"));
    // This criterion closes a parenthesis, adds a statement and comments out whatever would follow
    // it.
    EXPECT_TRUE(ThrowsDaoError([&] { rs.FindFirst(QStringLiteral("ProdID = 1); DELETE FROM Products; --")); },
                               daoErrCharactersAfterEnd));
    EXPECT_EQ(Names(QStringLiteral("ORDER BY ProdID")), before);

    // A closing semicolon, with or without a comment after it, is not a second statement, so both
    // deletions run.
    m_db.Execute(QStringLiteral("DELETE FROM Products WHERE ProdID = 1; -- a comment"), dbFailOnError);
    m_db.Execute(QStringLiteral("DELETE FROM Products WHERE ProdID = 2;"), dbFailOnError);
    EXPECT_EQ(Names(QString()).size(), before.size() - 2);
}

TEST_F(SqlDialect, ExecuteRunsOneActionQueryAtomically) {
    m_db.Execute(QStringLiteral("UPDATE Products SET UnitPrice = 3 WHERE ProductName Like '*a*'"),
                 dbFailOnError);
    // The four are charlie, Alfa, bravo and a*b. Äpfel is not counted, so Like ignores case but
    // still tells ä from a.
    EXPECT_EQ(m_db.GetRecordsAffected(), 4);
    const QStringList before = Names(QStringLiteral("ORDER BY ProdID"));
    // One name for all rows breaks the unique key at the second row at the latest, when a row may
    // already have been changed.
    EXPECT_TRUE(ThrowsDaoError(
        [&] { m_db.Execute(QStringLiteral("UPDATE Products SET ProductName = 'Same'"), dbFailOnError); },
        daoErrDuplicateKey));
    EXPECT_EQ(Names(QStringLiteral("ORDER BY ProdID")), before)
        << "no row of the failed update stays changed";

    struct Case {
        const char *sql;
        long code;
    };
    const Case refused[] = {
        {"SELECT * FROM Products", daoErrSelectInExecute},
        {"DELETE FROM Nowhere", daoErrTableNotFound},
        {"DELETE FROM Products WHERE Nofield = 1", daoErrSyntax},
        {"DELETE FROM Products WHERE", daoErrSyntax},
        {"", daoErrSyntax},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.sql);
        try {
            m_db.Execute(QLatin1String(c.sql), dbFailOnError);
            ADD_FAILURE() << "ran";
        } catch (const CDaoException &e) {
            EXPECT_EQ(e.GetErrorCode(), c.code) << e.what();
        }
    }
}

TEST_F(SqlDialect, DynasetsAreOneTableQueries) {
    MakeTable(m_db, QStringLiteral("Other"), {Field(QStringLiteral("X"), dbLong)});
    // The list covers two tables, a join, grouped or distinct rows, no table, an unknown table and
    // aggregates. The blank in "max (ProdID)" must not hide the aggregate.
    for (const char *sql :
         {"SELECT * FROM Products, Other", "SELECT * FROM Products JOIN Other",
          "SELECT DISTINCT Category FROM Products", "SELECT Category FROM Products GROUP BY Category",
          "SELECT 1", "SELECT * FROM Nowhere", "SELECT Count(*) FROM Products WHERE ProdID > 3",
          "SELECT max (ProdID) FROM Products"}) {
        SCOPED_TRACE(sql);
        CDaoRecordset rs(&m_db);
        EXPECT_THROW(rs.Open(dbOpenDynaset, QLatin1String(sql)), CDaoException);
        // A failed Open must leave the recordset closed.
        EXPECT_FALSE(rs.IsOpen());
    }
    CDaoRecordset byName(&m_db);
    byName.Open(dbOpenDynaset, QStringLiteral("Products"));
    EXPECT_EQ(byName.GetRecordCount(), 7);
    CDaoRecordset bracketed(&m_db);
    // Brackets, extra blanks and an alias used in ORDER BY are all accepted. ProdID > 3 leaves
    // O'Brien, 3com, a*b and Äpfel, and descending order puts Äpfel first.
    bracketed.Open(dbOpenDynaset, QStringLiteral("SELECT [ProductName] AS n FROM  [Products]  WHERE "
                                                 "ProdID > 3 ORDER BY n DESC"));
    EXPECT_EQ(bracketed.GetRecordCount(), 4);
    EXPECT_EQ(bracketed.GetFieldValue(0).ToString(), QString::fromUtf8("Äpfel"));
    // A field that merely shares an aggregate's name is a field.
    MakeTable(m_db, QStringLiteral("Tally"), {Field(QStringLiteral("Count"), dbLong)});
    CDaoRecordset tally(&m_db);
    EXPECT_NO_THROW(tally.Open(dbOpenDynaset, QStringLiteral("SELECT Count FROM Tally")));
}

} // namespace
