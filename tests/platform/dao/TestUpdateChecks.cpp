// What Update enforces, as the engine did: required fields, zero-length text, validation rules with
// their text, unique keys and defaults; a failed Update keeps the buffer, and transactions undo all.
#include "DaoErrorCheck.h"
#include "DaoFixture.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/dao/ValidationRule.h"

#include "platform/dao/DaoConnection.h"

#include <QFile>

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// Two rows, Alfa and then Bravo, are the starting state the counts and comparisons in these tests
// rely on. Dump gives a picture of the rows, so a test can take one before its work and require
// the same one afterwards.
class UpdateChecks : public DaoFixture {
protected:
    void SetUp() override {
        OpenProducts(m_db);
        AddProduct(m_db, QStringLiteral("Alfa"));
        AddProduct(m_db, QStringLiteral("Bravo"), QStringLiteral("2.5"), QStringLiteral("Drink"));
    }

    // Every row of every application table as text, to compare before and after.
    QStringList Dump() {
        // Sorting by ProdID makes two dumps comparable line by line. The loop starts straight
        // after Open, which leaves the recordset on its first row, and the query runs on m_db
        // itself, so a dump taken inside a transaction includes its uncommitted changes.
        QStringList rows;
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProdID"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs.GetFieldCount(); ++i)
                values << rs.GetFieldValue(i).ToString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    CDaoDatabase m_db;
};

TEST_F(UpdateChecks, FailedUpdateThrowsItsReasonAndKeepsTheBuffer) {
    struct Case {
        const char *what;
        bool add;
        std::function<void(CDaoRecordset &)> fill;
        long code;
        const char *description;
    };
    // Edits act on Alfa, the first row by ProdID. Hence 'BRAVO' collides with the other row, and
    // 'alfa' on an add collides with Alfa itself: the unique key ignores case. A null description
    // marks the cases where the full wording is not pinned down and the message need just name the
    // field.
    const Case cases[] = {
        {"required field left null", true, [](CDaoRecordset &) {}, daoErrRequired,
         "The field 'ProductName' cannot contain a Null value."},
        {"required field set to null", false,
         [](CDaoRecordset &rs) { rs.SetFieldValueNull(QStringLiteral("ProductName")); }, daoErrRequired,
         "The field 'ProductName' cannot contain a Null value."},
        {"zero-length text", false,
         [](CDaoRecordset &rs) { rs.SetFieldValue(QStringLiteral("ProductName"), QString("")); },
         daoErrZeroLength, "The field 'ProductName' cannot be a zero-length string."},
        {"rule with its text", false,
         [](CDaoRecordset &rs) { rs.SetFieldValue(QStringLiteral("Category"), QStringLiteral("Toys")); },
         daoErrValidationRule, "Category must be Food or Drink."},
        {"rule without text", false,
         [](CDaoRecordset &rs) { rs.SetFieldValue(QStringLiteral("UnitPrice"), QStringLiteral("-1")); },
         daoErrValidationRule,
         "The value of the field 'UnitPrice' is not allowed by its validation rule >= 0."},
        {"duplicate key on add", true,
         [](CDaoRecordset &rs) { rs.SetFieldValue(QStringLiteral("ProductName"), QStringLiteral("alfa")); },
         daoErrDuplicateKey, nullptr},
        {"duplicate key on edit", false,
         [](CDaoRecordset &rs) { rs.SetFieldValue(QStringLiteral("ProductName"), QStringLiteral("BRAVO")); },
         daoErrDuplicateKey, nullptr},
    };
    const QStringList before = Dump();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProdID"));
        c.add ? rs.AddNew() : rs.Edit();
        // Weight is a marker that breaks no rule. It is set before the faulty value so that
        // finding 2.25 afterwards shows the buffer survived the failed Update.
        rs.SetFieldValue(QStringLiteral("Weight"), QStringLiteral("2.25"));
        c.fill(rs);
        try {
            rs.Update();
            ADD_FAILURE() << "Update succeeded";
        } catch (const CDaoException &e) {
            EXPECT_EQ(e.GetErrorCode(), c.code);
            if (c.description)
                EXPECT_EQ(e.m_pErrorInfo->m_strDescription, QLatin1String(c.description));
            else
                EXPECT_TRUE(e.GetDescription().contains(QLatin1String("ProductName"))) << e.what();
        }
        // The recordset stays in the mode it was in, so the caller can correct a field and call
        // Update again without a new AddNew or Edit, and a failed add does not raise the record
        // count.
        EXPECT_EQ(rs.GetEditMode(), c.add ? dbEditAdd : dbEditInProgress);
        EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Weight")).ToDouble(), 2.25) << "the buffer is kept";
        EXPECT_EQ(rs.GetRecordCount(), 2);
    }
    // Each recordset above went out of scope with its edit still pending; that must not write
    // anything either.
    EXPECT_EQ(Dump(), before);
}

TEST_F(UpdateChecks, SavingAgainAfterTheFixSucceeds) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products"));
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("ProductName"), QStringLiteral("Charlie"));
    rs.SetFieldValue(QStringLiteral("Category"), QStringLiteral("Toys"));
    EXPECT_TRUE(ThrowsDaoError([&] { rs.Update(); }, daoErrValidationRule));
    // Just the refused field is set again; ProductName comes from the buffer the failed Update
    // kept. Lower-case 'drink' passes because the rule compares text without regard to case.
    rs.SetFieldValue(QStringLiteral("Category"), QStringLiteral("drink"));
    rs.Update();
    // The added row joins the open dynaset at its end, so MoveLast finds Charlie without a
    // Requery.
    rs.MoveLast();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ProductName")).ToString(), QStringLiteral("Charlie"));
    EXPECT_EQ(rs.GetRecordCount(), 3);
}

TEST_F(UpdateChecks, AddNewStartsFromTheDefaultsEvenOutsideTheSelectList) {
    CDaoRecordset rs(&m_db);
    // The select list holds ProductName alone, so the defaults for the other columns have to come
    // from the table's definition and not from the recordset's fields.
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT ProductName FROM Products"));
    rs.AddNew();
    rs.SetFieldValue(0, QStringLiteral("Delta"));
    rs.Update();
    // A second recordset reads the stored row with its full set of columns, which the first one
    // cannot show. Notes has no default and so stays null, while Discontinued must be a real false
    // and not a null.
    CDaoRecordset all(&m_db);
    all.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products WHERE ProductName = 'Delta'"));
    EXPECT_EQ(all.GetFieldValue(QStringLiteral("UnitPrice")).ToCurrency(), 0);
    EXPECT_EQ(all.GetFieldValue(QStringLiteral("Discontinued")).vt, VT_BOOL);
    EXPECT_FALSE(all.GetFieldValue(QStringLiteral("Discontinued")).ToBool());
    EXPECT_EQ(all.GetFieldValue(QStringLiteral("Category")).ToString(), QStringLiteral("Food"));
    EXPECT_TRUE(all.GetFieldValue(QStringLiteral("Notes")).IsNull());
}

TEST_F(UpdateChecks, AutoNumberedAndComputedFieldsCannotBeSet) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT ProdID, UnitPrice * 2 AS Twice FROM Products"));
    rs.Edit();
    // Index 0 is the auto-numbered key and index 1 the computed column, both present but not
    // writable. Index 2 is past the end of the two-column list and gives a different error.
    EXPECT_TRUE(ThrowsDaoError([&] { rs.SetFieldValue(0, QStringLiteral("99")); }, daoErrFieldNotUpdatable));
    EXPECT_TRUE(ThrowsDaoError([&] { rs.SetFieldValue(1, QStringLiteral("99")); }, daoErrFieldNotUpdatable));
    EXPECT_TRUE(ThrowsDaoError([&] { rs.SetFieldValue(2, QStringLiteral("99")); }, daoErrNotInCollection));
    rs.CancelUpdate();
    // ProdID could not be set even during an edit, yet the error here is the one for a missing
    // Edit or AddNew: the edit mode is checked before the field.
    EXPECT_TRUE(ThrowsDaoError([&] { rs.SetFieldValue(QStringLiteral("ProdID"), QStringLiteral("1")); },
                               daoErrUpdateWithoutEdit))
        << "no Edit or AddNew";
    EXPECT_TRUE(ThrowsDaoError([&] { rs.Update(); }, daoErrUpdateWithoutEdit));
}

TEST_F(UpdateChecks, RolledBackTransactionLeavesEveryTableAsItWas) {
    const QStringList before = Dump();
    // A delete through Execute, then an add and an edit through a recordset, share one
    // transaction, so the rollback has to undo both routes of writing.
    m_db.BeginTrans();
    m_db.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName = 'Alfa'"), dbFailOnError);
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products"));
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("ProductName"), QStringLiteral("Charlie"));
    rs.Update();
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("UnitPrice"), QStringLiteral("100"));
    rs.Update();
    m_db.Rollback();
    EXPECT_EQ(Dump(), before);
    EXPECT_FALSE(m_db.InTransaction());
    // With the transaction already ended there is nothing to commit, and the call must say so by
    // throwing.
    EXPECT_THROW(m_db.CommitTrans(), CDaoException);
}

TEST_F(UpdateChecks, RowAddedAndRolledBackLeavesTheOpenKeyset) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products"));
    m_db.BeginTrans();
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("ProductName"), QStringLiteral("Ghost"));
    rs.Update();
    // The open recordset counts the new row while the transaction is pending and must drop it
    // again on Rollback, with no Requery in between: 2 rows, then 3, then 2.
    EXPECT_EQ(rs.GetRecordCount(), 3);
    m_db.Rollback();
    EXPECT_EQ(rs.GetRecordCount(), 2);
    // The engine may hand out the same row number again; the new row must stand once.
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("ProductName"), QStringLiteral("Real"));
    rs.Update();
    // The names are read from the same recordset, since a key left over from Ghost would show up
    // here as an extra or repeated row, while a fresh Open would hide it.
    QStringList names;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        names << rs.GetFieldValue(QStringLiteral("ProductName")).ToString();
    EXPECT_EQ(names, (QStringList{"Alfa", "Bravo", "Real"}));
}

TEST_F(UpdateChecks, TransactionGuardRollsBackACascadeThatFailsHalfWay) {
    const QStringList before = Dump();
    try {
        // The guard is declared inside the try block, so the exception from the second statement
        // destroys it before the handler runs. Its destructor finds the transaction unfinished and
        // rolls back the first delete.
        DaoTransaction transaction(m_db);
        m_db.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName = 'Alfa'"), dbFailOnError);
        m_db.Execute(QStringLiteral("DELETE FROM NoSuchTable"), dbFailOnError);
        transaction.Commit();
        ADD_FAILURE() << "the second statement should fail";
    } catch (const CDaoException &e) {
        EXPECT_EQ(e.GetErrorCode(), daoErrTableNotFound);
    }
    EXPECT_EQ(Dump(), before);

    {
        DaoTransaction transaction(m_db);
        // BeginTrans nests inside the guard's transaction. The Rollback brings Alfa back and
        // leaves the outer level open, so the delete of Bravo that follows still belongs to the
        // guard, and its Commit leaves one row, Alfa.
        m_db.BeginTrans();
        m_db.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName = 'Alfa'"), dbFailOnError);
        m_db.Rollback();
        m_db.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName = 'Bravo'"), dbFailOnError);
        transaction.Commit();
    }
    EXPECT_EQ(Dump().size(), 1) << "the inner rollback undid only its own delete";
}

TEST_F(UpdateChecks, AFinishedTransactionGuardLeavesTheEnclosingTransactionAlone) {
    const QStringList before = Dump();
    const auto deleteAlfa = [&] {
        m_db.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName = 'Alfa'"), dbFailOnError);
    };
    struct Case {
        const char *name;
        std::function<void(DaoTransaction &)> finish;
        std::function<void(DaoTransaction &)> again;
    };
    // Each case ends the inner guard once and then tries to end it a second time. The second call
    // must be refused by the guard itself; if it reached the database it would end the level now
    // on top, which is the outer transaction.
    const Case cases[] = {
        {"commit twice", [](DaoTransaction &t) { t.Commit(); }, [](DaoTransaction &t) { t.Commit(); }},
        {"commit after a rollback", [](DaoTransaction &t) { t.Rollback(); },
         [](DaoTransaction &t) { t.Commit(); }},
        {"rollback after a commit", [](DaoTransaction &t) { t.Commit(); },
         [](DaoTransaction &t) { t.Rollback(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The outer guard is deliberately left unfinished, so its destructor rolls back.
            // Locals are destroyed in reverse order, which is why the outer one is declared first.
            DaoTransaction outer(m_db);
            DaoTransaction inner(m_db);
            deleteAlfa();
            c.finish(inner);
            EXPECT_TRUE(inner.IsFinished());
            EXPECT_TRUE(ThrowsDaoError([&] { c.again(inner); }, daoErrInvalidArgument));
            EXPECT_TRUE(m_db.InTransaction()) << "the outer transaction is still open";
        }
        EXPECT_FALSE(m_db.InTransaction());
        // This also restores Alfa for the next case. After an inner commit the delete had merely
        // become part of the outer transaction, so the outer rollback still undoes it.
        EXPECT_EQ(Dump(), before) << "the outer transaction's rollback undid the inner work";
    }
}

TEST_F(UpdateChecks, AFailedRollbackIsReported) {
    // A Qt message handler is a plain function pointer, so the lambda cannot capture; the list is
    // static to be reachable from it, and cleared because it outlives a single run of the test.
    static QStringList reported;
    reported.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtCriticalMsg)
                reported << text;
        });
    {
        DaoTransaction transaction(m_db);
        // Closing the database under the guard makes its rollback impossible. The explicit
        // Rollback throws and leaves the guard unfinished, so the destructor tries again at the
        // end of the block; as it must not throw, it reports the failure as a critical message.
        m_db.Close();
        EXPECT_TRUE(ThrowsDaoError([&] { transaction.Rollback(); }, daoErrInvalidArgument));
        EXPECT_FALSE(transaction.IsFinished());
    }
    // Restored before the ASSERT, which returns from the test when it fails and would otherwise
    // leave the handler installed for later tests.
    qInstallMessageHandler(previous);
    // One message is expected: the failure that was thrown to the caller is not logged as well.
    // The check also guards the access to the first element.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].startsWith(QStringLiteral("A transaction could not be rolled back: ")));
}

TEST(ValidationRules, AcceptOrRefuseValues) {
    struct Case {
        const char *rule;
        short type;
        COleVariant value;
        bool accepted;
    };
    // Several rows pin down an edge. Between includes its ends, so 5 passes "Between 1 And 5".
    // Currency values are scaled by 10,000: 15000 is 1.5 and meets the upper bound, and -1 is
    // -0.0001 and fails ">= 0". A null passes "> 0" and is refused by "Is Not Null". A bare value
    // means equality, so "(1 Or 2) And Not 2" accepts 1.
    const Case cases[] = {
        {"In (\"Food\", \"Drink\")", dbText, COleVariant::FromString("drink"), true},
        {"In (\"Food\", \"Drink\")", dbText, COleVariant::FromString("Toys"), false},
        {"In ('Food', 'It''s')", dbText, COleVariant::FromString("it's"), true},
        {"In (Yes, No)", dbBoolean, COleVariant::FromBool(true), true},
        {"In (1, 2, 3)", dbLong, COleVariant::FromLong(4), false},
        {"Between 1 And 5", dbLong, COleVariant::FromLong(5), true},
        {"Between 1 And 5", dbLong, COleVariant::FromLong(6), false},
        {"Between 0.5 And 1.5", dbCurrency, COleVariant::FromCurrency(15000), true},
        {">= 0", dbCurrency, COleVariant::FromCurrency(-1), false},
        {"<> 0", dbInteger, COleVariant::FromShort(0), false},
        {"> 0 And < 100", dbDouble, COleVariant::FromDouble(50), true},
        {">0 Or <-10", dbDouble, COleVariant::FromDouble(-5), false},
        {"Not 5", dbLong, COleVariant::FromLong(5), false},
        {"Like \"A*\"", dbText, COleVariant::FromString("alfa"), true},
        {"Like 'A?'", dbText, COleVariant::FromString("alfa"), false},
        {"Not Like \"*x*\"", dbText, COleVariant::FromString("box"), false},
        {"Is Not Null", dbText, COleVariant::Null(), false},
        {"> 0", dbLong, COleVariant::Null(), true},
        {"[Price] > 0", dbDouble, COleVariant::FromDouble(1), true},
        {"<= #2001-04-20#", dbDate, COleVariant::FromDate(QDateTime(QDate(2001, 4, 21), QTime(0, 0))), false},
        {"(1 Or 2) And Not 2", dbLong, COleVariant::FromLong(1), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(ValidationRule::Parse(QLatin1String(c.rule), QStringLiteral("F")).Accepts(c.value, c.type),
                  c.accepted);
    }
}

TEST(ValidationRules, UnreadableRulesAreRefused) {
    // Parse itself must throw, before a value is ever judged. The list covers lists, ranges and
    // strings cut short, a function call, an operator without an operand, an unclosed Like set,
    // and "= 1 2", where text is left over after a complete condition.
    for (const char *rule : {"In (", "Between 1", "Len([X]) > 3", "> ", "\"open", "Like \"[ab\"", "= 1 2"}) {
        SCOPED_TRACE(rule);
        EXPECT_TRUE(ThrowsDaoError([&] { ValidationRule::Parse(QLatin1String(rule), QStringLiteral("F")); },
                                   daoErrSyntax));
    }
}

TEST(ValidationRules, DeepNestingIsRefusedAndLongChainsAreRead) {
    const auto repeated = [](const char *piece, int times) {
        QString text;
        for (int i = 0; i < times; ++i)
            text += QLatin1String(piece);
        return text;
    };
    const int limit = ValidationRule::kMaxNesting;
    // Exactly kMaxNesting parentheses must still be read; this pins the limit as inclusive.
    const QString atLimit = repeated("(", limit) + QStringLiteral("> 0") + repeated(")", limit);
    EXPECT_TRUE(
        ValidationRule::Parse(atLimit, QStringLiteral("F")).Accepts(COleVariant::FromLong(1), dbLong));
    // Parentheses and repeated Not both count as nesting. At 100,000 levels the parser has to stop
    // with a syntax error that names the field, "Price" here, instead of recursing until the stack
    // runs out.
    for (const QString &rule : {repeated("(", 100000) + QStringLiteral("> 0") + repeated(")", 100000),
                                repeated("Not ", 100000) + QStringLiteral("> 0")}) {
        try {
            ValidationRule::Parse(rule, QStringLiteral("Price"));
            ADD_FAILURE() << "read";
        } catch (const CDaoException &e) {
            EXPECT_EQ(e.GetErrorCode(), daoErrSyntax);
            EXPECT_TRUE(e.GetDescription().contains(QLatin1String("nests"))) << e.what();
            EXPECT_TRUE(e.GetDescription().contains(QLatin1String("Price"))) << e.what();
        }
    }
    // A chain of 100,000 terms is one level deep: read, judged, and freed without recursion.
    const QString chain = QStringLiteral("= 1") + repeated(" Or = 2", 100000);
    // The value 3 matches neither 1 nor 2, so no term of the Or chain can settle the answer early
    // and the evaluation has to go through to the last one.
    EXPECT_FALSE(ValidationRule::Parse(chain, QStringLiteral("F")).Accepts(COleVariant::FromLong(3), dbLong));
}

TEST_F(UpdateChecks, RuleFromTheFileNestedTooDeeplyFailsTheUpdateWithoutACrash) {
    // The rule is stored in the database's own field table, so it arrives by the path a damaged or
    // foreign file would take. It contains no quote characters and can be placed in the SQL
    // literal as it is.
    const QString rule =
        QString(100000, QLatin1Char('(')) + QStringLiteral("> 0") + QString(100000, QLatin1Char(')'));
    m_db.Execute(
        QStringLiteral("UPDATE MSysZarvoFields SET ValidationRule = '%1' WHERE FieldName = 'UnitPrice'")
            .arg(rule),
        dbFailOnError);
    CDaoRecordset rs(&m_db);
    // The try block spans everything from Open to Update, so the test does not fix at which of
    // these calls the rule is read, just that the value is not saved and the message tells about
    // the nesting.
    try {
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products"));
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("UnitPrice"), QStringLiteral("3"));
        rs.Update();
        ADD_FAILURE() << "saved under a rule nobody can read";
    } catch (const CDaoException &e) {
        EXPECT_TRUE(e.GetDescription().contains(QLatin1String("nests"))) << e.what();
    }
}

// A full disk, made by capping the file's pages: the engine rolls the whole transaction back itself.
class FullDisk : public UpdateChecks {
protected:
    // Returns with the database object's transaction still begun but already undone by the engine,
    // the state the test below examines. The cap is set before BeginTrans, and Charlie is added
    // inside the transaction so that there is a pending row to lose.
    void FillTheDisk() {
        SqliteStatement cap = m_db.Connection().Prepare(QStringLiteral("PRAGMA page_count"));
        cap.Step();
        const std::int64_t pages = cap.ColumnInt64(0);
        // Two pages above the present size leave a little room, so Charlie can be stored and the
        // failure comes later, from the growing Notes.
        SqliteStatement limit =
            m_db.Connection().Prepare(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 2));
        limit.Step();
        m_db.BeginTrans();
        AddProduct(m_db, QStringLiteral("Charlie"));
        try {
            // The text grows by 2000 characters a round, from 2000 up to 200,000 in the last, so
            // it soon needs more pages than the cap allows and the exception ends the loop.
            for (int i = 0; i < 100; ++i)
                m_db.Execute(QStringLiteral("UPDATE Products SET Notes = '%1' WHERE ProductName = 'Alfa'")
                                 .arg(QString(2000 * (i + 1), QLatin1Char('n'))));
            ADD_FAILURE() << "the disk never filled";
        } catch (const CDaoException &e) {
            // The low byte of an SQLite result code is the primary code; masking accepts an
            // extended variant of the same error too.
            EXPECT_EQ(e.GetEngineCode() & 0xff, SQLITE_FULL) << e.what();
        }
        // The cap belongs to the connection and is not undone by a rollback, so it has to be
        // lifted or the adds that follow would fail as well.
        SqliteStatement lift =
            m_db.Connection().Prepare(QStringLiteral("PRAGMA max_page_count = 1073741823"));
        lift.Step();
    }
};

TEST_F(FullDisk, AfterTheEngineRolledBackEveryCallTellsTheTruth) {
    const QStringList before = Dump();
    struct Case {
        const char *what;
        std::function<void(CDaoDatabase &)> call;
        bool throws;
    };
    // Rollback and Close ask for what has already happened and succeed quietly. CommitTrans must
    // throw, because returning normally would tell the caller that Charlie was saved.
    const Case cases[] = {
        {"Rollback", [](CDaoDatabase &db) { db.Rollback(); }, false},
        {"CommitTrans", [](CDaoDatabase &db) { db.CommitTrans(); }, true},
        {"Close", [](CDaoDatabase &db) { db.Close(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!m_db.IsOpen())
            m_db.Open(Path());
        FillTheDisk();
        if (c.throws)
            EXPECT_THROW(c.call(m_db), CDaoException) << "nothing of the transaction was saved";
        else
            EXPECT_NO_THROW(c.call(m_db));
        // After Close there is no connection to ask, so the depth is checked just for the calls
        // that leave the database open.
        if (m_db.IsOpen()) {
            EXPECT_EQ(m_db.Connection().SavepointDepth(), 0);
        }
        // A refused commit does not end the transaction on the caller's side; the caller still
        // rolls back, and that must work although the engine has nothing left to undo.
        if (c.throws)
            m_db.Rollback();
        EXPECT_FALSE(m_db.InTransaction());
        if (std::string(c.what) == "Close") {
            EXPECT_FALSE(m_db.IsOpen());
            m_db.Open(Path());
        }
        EXPECT_EQ(Dump(), before) << "Charlie went with the rolled-back transaction";
        // A normal add shows that the database is usable again. Its row is deleted right after,
        // since the next case compares its dump with the same starting rows.
        EXPECT_NO_THROW(AddProduct(m_db, QStringLiteral("After %1").arg(QLatin1String(c.what))));
        m_db.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName LIKE 'After*'"));
    }
}

TEST_F(UpdateChecks, EngineFailuresKeepTheEnginesOwnCodeAndMessage) {
    try {
        AddProduct(m_db, QStringLiteral("Alfa"));
        ADD_FAILURE() << "a duplicate was stored";
    } catch (const CDaoException &e) {
        EXPECT_EQ(e.GetErrorCode(), daoErrDuplicateKey);
        // Two codes travel with the exception: the DAO number that callers test, and SQLite's
        // extended code, which tells a unique violation from other constraint failures.
        EXPECT_EQ(e.GetEngineCode(), SQLITE_CONSTRAINT_UNIQUE);
        EXPECT_TRUE(e.GetEngineMessage().contains(QLatin1String("UNIQUE constraint failed"))) << e.what();
    }
    try {
        // Run without dbFailOnError, and a statement the engine cannot prepare still throws.
        m_db.Execute(QStringLiteral("DELETE FROM Nowhere"));
        ADD_FAILURE() << "ran";
    } catch (const CDaoException &e) {
        EXPECT_EQ(e.GetEngineCode(), SQLITE_ERROR);
        EXPECT_TRUE(e.GetEngineMessage().contains(QLatin1String("no such table"))) << e.what();
    }
}

} // namespace

// Another writer cannot commit between what a transaction reads to check and what it then writes: the
// transaction takes the file's write lock as it begins, before any read, and holds it to its end.
TEST_F(UpdateChecks, ATransactionHoldsTheWriteLockFromItsStartToItsEnd) {
    // A plain SQLite connection to the same file plays the other writer, independent of m_db and
    // its locks.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(Path()).constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE asks for the write lock at once. No busy timeout is set on this connection
    // yet, so a held lock gives an immediate refusal; when the lock is granted, the probe gives it
    // back so that it does not block m_db.
    const auto otherCanWrite = [&] {
        const bool began = sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (began)
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        return began;
    };
    // Commit and Rollback must both release the lock, so the same checks run once with each
    // ending.
    const std::function<void(DaoTransaction &)> endings[] = {[](DaoTransaction &t) { t.Commit(); },
                                                             [](DaoTransaction &t) { t.Rollback(); }};
    for (const auto &end : endings) {
        DaoTransaction transaction(m_db);
        EXPECT_FALSE(otherCanWrite()) << "held before anything was read";
        {
            DaoTransaction inner(m_db);
            inner.Commit();
        }
        EXPECT_FALSE(otherCanWrite()) << "an inner transaction's end keeps the outer's lock";
        end(transaction);
        EXPECT_TRUE(otherCanWrite());
        EXPECT_FALSE(m_db.InTransaction());
    }
    // While another writer holds the lock, a transaction waits for it and then sees what it committed.
    sqlite3_busy_timeout(other, 3000);
    ASSERT_EQ(sqlite3_exec(other,
                           "BEGIN IMMEDIATE; UPDATE Products SET UnitPrice = 7 WHERE ProductName = 'Alfa'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The commit comes from a second thread because the main thread is about to block in the
    // DaoTransaction constructor. The main thread leaves this connection alone until the join.
    std::thread committer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    {
        // Construction waits about 200 ms for the other writer. Since the lock is taken before the
        // first read, the query then sees the committed price of 7 and not the one from before.
        DaoTransaction transaction(m_db);
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT UnitPrice FROM Products WHERE ProductName = 'Alfa'"));
        EXPECT_EQ(rs.GetFieldValue(0).ToString(), "7");
        transaction.Commit();
    }
    // The thread still uses the connection until it ends, so it is joined before the connection is
    // closed.
    committer.join();
    sqlite3_close(other);
}

TEST_F(UpdateChecks, AReadOnlyDatabaseStillRunsTransactions) {
    m_db.Close();
    // The third argument opens the file read-only. Nothing can be written then, yet a transaction
    // must still begin, let both rows be read and commit, so that code which wraps its reads in a
    // guard works on such a file too.
    m_db.Open(Path(), false, true, QString());
    DaoTransaction transaction(m_db);
    EXPECT_EQ(Dump().size(), 2);
    transaction.Commit();
    EXPECT_FALSE(m_db.InTransaction());
}
