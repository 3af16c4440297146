// After Update a recordset holds the row exactly as the file stores it: what triggers, computed
// columns and the engine's type affinity made of the values written, so that the check for another
// writer's changes finds only theirs.
#include "DaoErrorCheck.h"
#include "DaoFixture.h"

#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConnection.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>

#include <functional>
#include <string>
#include <vector>

namespace {

// The tests save a record and then make up to three checks: a field has the expected text, the
// whole record equals what a second connection reads from the file, and RereadRow finds nothing
// changed. The last shows that the recordset does not mistake its own save for another writer's.
class RowAfterUpdate : public DaoFixture {
protected:
    // Alfa is added first and so is the first record by ProdID, the one the tests edit. Bravo is
    // there as a second row that the saves leave alone.
    void SetUp() override {
        OpenProducts(m_db);
        AddProduct(m_db, QStringLiteral("Alfa"));
        AddProduct(m_db, QStringLiteral("Bravo"), QStringLiteral("2.5"), QStringLiteral("Drink"));
    }

    // Every field of the current record as the recordset holds it, each as its variant type and text.
    static std::string Held(const CDaoRecordset &rs) {
        // The type goes in with the text, so two values that print alike, such as a null and an
        // empty text, still compare as different.
        QStringList values;
        for (int i = 0; i < rs.GetFieldCount(); ++i) {
            const COleVariant value = rs.GetFieldValue(i);
            values << QStringLiteral("%1:%2").arg(value.vt).arg(value.ToString());
        }
        return values.join(QLatin1Char('|')).toStdString();
    }

    // Returned as a std::string, which the test framework prints readably when a comparison fails.
    static std::string Text(const CDaoRecordset &rs, const char *field) {
        return rs.GetFieldValue(QLatin1String(field)).ToString().toStdString();
    }

    // The same record read by a recordset opened now on a connection of its own.
    std::string Stored(const QString &sql, long position) {
        // A separate connection sees only what has been committed, so this is called after
        // CommitTrans and not inside the transaction. The string returned outlives both the
        // recordset and the connection, which close on return.
        CDaoDatabase other;
        other.Open(Path());
        CDaoRecordset fresh(&other);
        fresh.Open(dbOpenDynaset, sql);
        fresh.SetAbsolutePosition(position);
        return Held(fresh);
    }

    // Edits the first record, setting each field to its text, and saves it.
    static void EditFirst(CDaoRecordset &rs, const std::vector<std::pair<QString, QString>> &changes) {
        // The move has to come before Edit, since a move discards an edit in progress. The values
        // are set as text, and the field turns each into its own type.
        rs.MoveFirst();
        rs.Edit();
        for (const auto &[field, text] : changes)
            rs.SetFieldValue(field, text);
        rs.Update();
    }

    // The same, on its own or inside a transaction.
    void SaveFirst(CDaoRecordset &rs, const std::vector<std::pair<QString, QString>> &changes,
                   bool inTransaction) {
        // The commit comes before the return, so the caller's checks look at the recordset after
        // the transaction has ended, and Stored can see the row.
        if (inTransaction)
            m_db.BeginTrans();
        EditFirst(rs, changes);
        if (inTransaction)
            m_db.CommitTrans();
    }

    // The statements run in the order given; an empty list does nothing, which the cases without a
    // setup rely on.
    void ExecuteAll(const QStringList &statements) {
        for (const QString &sql : statements)
            m_db.Execute(sql, dbFailOnError);
    }

    CDaoDatabase m_db;
};

TEST_F(RowAfterUpdate, HoldsWhatTheFileStoresWhateverTheTableMadeOfTheValues) {
    // The setup runs once, before the recordset opens. The changes are then saved twice, so they
    // have to lead to the same held text both times.
    struct Case {
        const char *what;
        QStringList setup;
        QString sql;
        std::vector<std::pair<QString, QString>> changes;
        const char *field;
        const char *held;
    };
    // The expected texts follow from how the value is stored. 12.5 doubled by the trigger is 25,
    // and again 25 on the second save, since the trigger works from the value just written. The
    // computed Twice is a plain real and reads "25.0", while UnitPrice reads "25". DATETIME is no
    // type SQLite knows, so the column gets numeric affinity and the text 0012 becomes the number
    // 12.
    const Case cases[] = {
        {"plain columns of the layer's own table",
         {},
         QStringLiteral("SELECT * FROM Products ORDER BY ProdID"),
         {{"UnitPrice", "12.5"}, {"Added", "2024-02-29"}, {"Weight", "3"}},
         "Weight",
         "3"},
        {"columns under other names, spaces in the table's and the fields' names",
         {QStringLiteral(
              "CREATE TABLE \"Order Lines\" (\"Line No\" INTEGER PRIMARY KEY, \"Unit Price\" REAL)"),
          QStringLiteral("INSERT INTO \"Order Lines\" (\"Unit Price\") VALUES (4)")},
         QStringLiteral("SELECT [Line No] AS Line, [Unit Price] AS Price FROM [Order Lines]"),
         {{"Price", "6.25"}},
         "Price",
         "6.25"},
        {"a trigger changes another column after the update",
         {QStringLiteral("CREATE TRIGGER Priced AFTER UPDATE OF UnitPrice ON Products BEGIN UPDATE Products "
                         "SET Notes = 'priced ' || NEW.UnitPrice WHERE rowid = NEW.rowid; END")},
         QStringLiteral("SELECT * FROM Products ORDER BY ProdID"),
         {{"UnitPrice", "12.5"}},
         "Notes",
         "priced 12.5"},
        {"a trigger changes the column written",
         {QStringLiteral("CREATE TRIGGER Doubled AFTER UPDATE OF UnitPrice ON Products BEGIN UPDATE "
                         "Products SET UnitPrice = NEW.UnitPrice * 2 WHERE rowid = NEW.rowid; END")},
         QStringLiteral("SELECT ProductName, UnitPrice FROM Products ORDER BY ProdID"),
         {{"UnitPrice", "12.5"}},
         "UnitPrice",
         "25"},
        {"a computed column of the select list",
         {},
         QStringLiteral(
             "SELECT ProductName, UnitPrice, UnitPrice * 2 AS Twice FROM Products ORDER BY ProdID"),
         {{"UnitPrice", "12.5"}},
         "Twice",
         "25.0"},
        {"a generated column",
         {QStringLiteral("CREATE TABLE Parts (ID INTEGER PRIMARY KEY, Qty INTEGER, "
                         "Twice INTEGER GENERATED ALWAYS AS (Qty * 2))"),
          QStringLiteral("INSERT INTO Parts (Qty) VALUES (1)")},
         QStringLiteral("SELECT * FROM Parts"),
         {{"Qty", "21"}},
         "Twice",
         "42"},
        {"a virtual table",
         {QStringLiteral("CREATE VIRTUAL TABLE Texts USING fts5(Body, Tag)"),
          QStringLiteral("INSERT INTO Texts (Body, Tag) VALUES ('old', 'x')")},
         QStringLiteral("SELECT * FROM Texts"),
         {{"Body", "new"}},
         "Body",
         "new"},
        {"text in a column of numeric affinity (another program's design) is stored as a number",
         {QStringLiteral("CREATE TABLE Codes (ID INTEGER PRIMARY KEY, Code DATETIME, Label TEXT)"),
          QStringLiteral("INSERT INTO Codes (Code, Label) VALUES ('a', 'b')")},
         QStringLiteral("SELECT * FROM Codes"),
         {{"Code", "0012"}},
         "Code",
         "12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ExecuteAll(c.setup);
        // Opened only after the setup, which makes the table or the trigger that some of the cases
        // need.
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, c.sql);
        // Inside a transaction first, while what the save makes of the row is still new to it.
        for (bool inTransaction : {true, false}) {
            SCOPED_TRACE(inTransaction ? "inside a transaction" : "on its own");
            SaveFirst(rs, c.changes, inTransaction);
            EXPECT_EQ(Text(rs, c.field), c.held);
            // Compares every field, so a column changed by a trigger or computed from another one
            // counts as well as those written.
            EXPECT_EQ(Held(rs), Stored(c.sql, 0));
            EXPECT_TRUE(rs.RereadRow().empty()) << "nothing is taken for another writer's change";
        }
        // Later cases use Products too, and a trigger left behind would change their values: with
        // Doubled in place the computed column's case would not get 25.0. A case makes one of the
        // two or neither, hence IF EXISTS.
        ExecuteAll({QStringLiteral("DROP TRIGGER IF EXISTS Priced"),
                    QStringLiteral("DROP TRIGGER IF EXISTS Doubled")});
    }
}

// Inside a transaction the fields written are taken as they were bound wherever the engine keeps them
// so; each value here is one whose stored form may differ from the value set.
TEST_F(RowAfterUpdate, ValuesAtTheEdgesOfTheirStoredFormsAreHeldAsStored) {
    // No expected text is given: whatever the engine makes of the value, the recordset has to hold
    // the same as a fresh read.
    struct Case {
        const char *what;
        const char *field;
        COleVariant value;
    };
    const QDateTime withMilliseconds(QDate(2024, 2, 29), QTime(13, 45, 59, 750));
    // Examples of forms that may change: SQLite stores not-a-number as a null, and the largest
    // currency is the largest 64-bit integer in ten-thousandths. The empty text, the empty picture
    // and the null have to stay distinct from one another.
    const Case cases[] = {
        {"a date with milliseconds", "Added", COleVariant::FromDate(withMilliseconds)},
        {"a negative zero", "Weight", COleVariant::FromDouble(-0.0)},
        {"not a number", "Weight", COleVariant::FromDouble(std::nan(""))},
        {"the largest currency", "UnitPrice",
         COleVariant::FromString(QStringLiteral("922337203685477.5807"))},
        {"a fraction a double cannot hold exactly", "Weight", COleVariant::FromDouble(0.1)},
        {"text with trailing spaces and letters beyond ASCII", "ProductName",
         COleVariant::FromString(QStringLiteral("Zürich ✓  "))},
        {"an empty text", "Notes", COleVariant::FromString(QString())},
        {"an empty picture", "Picture", COleVariant::FromBytes(QByteArray(""))},
        {"a null", "Category", COleVariant::Null()},
        {"the smallest integer", "UnitsInStock", COleVariant::FromString(QStringLiteral("-32768"))},
        {"yes", "Discontinued", COleVariant::FromBool(true)},
    };
    const QString sql = QStringLiteral("SELECT * FROM Products ORDER BY ProdID");
    // One recordset serves all the cases, so each edits the same first record with what the
    // earlier ones left in it.
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, sql);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_db.BeginTrans();
        rs.MoveFirst();
        rs.Edit();
        // Only the setting of the value may be refused. An exception from Update lies outside the
        // try and fails the test.
        try {
            rs.SetFieldValue(QLatin1String(c.field), c.value);
        } catch (const CDaoException &) {
            // Gives up the edit and ends the transaction before going on, so that the next case
            // can begin its own.
            rs.CancelUpdate();
            m_db.Rollback();
            continue; // a value the field refuses is no case for what is stored
        }
        rs.Update();
        m_db.CommitTrans();
        EXPECT_EQ(Held(rs), Stored(sql, 0));
        EXPECT_TRUE(rs.RereadRow().empty());
    }
}

// Another program rebuilds a table with another type for a column while a recordset is open on it:
// the next update is held as the new design stores it.
TEST_F(RowAfterUpdate, AColumnRetypedByAnotherProgramIsHeldAsItsNewTypeStoresIt) {
    ExecuteAll({QStringLiteral("CREATE TABLE Codes (ID INTEGER PRIMARY KEY, Code TEXT, Label TEXT)"),
                QStringLiteral("INSERT INTO Codes (Code, Label) VALUES ('a', 'b')")});
    const QString sql = QStringLiteral("SELECT * FROM Codes");
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, sql);
    // Saves once while Code is still TEXT, so the recordset has already seen this column keep 0011
    // as it was written.
    SaveFirst(rs, {{"Code", "0011"}}, true);
    EXPECT_EQ(Text(rs, "Code"), "0011");
    CDaoDatabase other;
    other.Open(Path());
    // The rows are copied before the old table is dropped, and the new one then takes over its
    // name, so the open recordset's query still finds a table Codes. Code is now NUMERIC.
    for (const char *statement : {"CREATE TABLE Rebuilt (ID INTEGER PRIMARY KEY, Code NUMERIC, Label TEXT)",
                                  "INSERT INTO Rebuilt SELECT * FROM Codes", "DROP TABLE Codes",
                                  "ALTER TABLE Rebuilt RENAME TO Codes"})
        other.Execute(QLatin1String(statement), dbFailOnError);
    other.Close();
    // The recordset still takes the field for text, as it did when it opened.
    SaveFirst(rs, {{"Code", "0012"}}, true);
    // The new column turns 0012 into the number 12. Holding the text as it was set, as was right
    // for the save before, would give 0012.
    EXPECT_EQ(Text(rs, "Code"), "12");
    EXPECT_TRUE(rs.RereadRow().empty());
}

// A field the catalogue calls Text in a column the table declares REAL: the engine stores a whole
// number there as a real, which reads back as "7.0".
TEST_F(RowAfterUpdate, TextInAColumnOfRealAffinityIsHeldAsTheRealItIsStoredAs) {
    ExecuteAll({QStringLiteral("CREATE TABLE Gauges (ID INTEGER PRIMARY KEY, Reading REAL, Label TEXT)"),
                QStringLiteral("INSERT INTO Gauges (Reading, Label) VALUES (5, 'boiler')")});
    // Done before the recordset opens, so that it takes Reading for text while the engine goes on
    // treating the column as REAL.
    m_db.Connection().Catalogue().WriteField(QStringLiteral("Gauges"),
                                             Field(QStringLiteral("Reading"), dbText, 20));
    const QString sql = QStringLiteral("SELECT * FROM Gauges");
    struct Case {
        const char *what;
        QString field;
        QString text;
        const char *reading;
    };
    // The second case builds on the first: it writes only Label, and Reading has to go on showing
    // the 7.0 stored before.
    const Case cases[] = {
        {"the column written", QStringLiteral("Reading"), QStringLiteral("7"), "7.0"},
        {"another column written", QStringLiteral("Label"), QStringLiteral("mill"), "7.0"},
    };
    // Stays open over both cases, so the second save of a record starts from what the first left
    // held.
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, sql);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (bool inTransaction : {true, false}) {
            SaveFirst(rs, {{c.field, c.text}}, inTransaction);
            EXPECT_EQ(Text(rs, "Reading"), c.reading);
            EXPECT_EQ(Held(rs), Stored(sql, 0));
            EXPECT_TRUE(rs.RereadRow().empty());
        }
    }
}

TEST_F(RowAfterUpdate, ATriggerMadeAfterTheRecordsetOpenedIsFollowed) {
    const QString sql = QStringLiteral("SELECT * FROM Products ORDER BY ProdID");
    // The %1 is filled with the case's description, so the text in Notes shows which connection's
    // trigger wrote it.
    const QString trigger =
        QStringLiteral("CREATE TRIGGER Stamped AFTER UPDATE ON Products BEGIN UPDATE Products SET Notes = "
                       "'stamped %1' WHERE rowid = NEW.rowid; END");
    CDaoDatabase other;
    other.Open(Path());
    struct Case {
        const char *what;
        CDaoDatabase *maker;
    };
    const Case cases[] = {{"by this connection", &m_db}, {"by another connection", &other}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, sql);
        // A first save without the trigger, so that the recordset has already stored a row of this
        // design when the trigger appears.
        SaveFirst(rs, {{"UnitPrice", "3"}}, true);
        // Between the two saves no transaction is open, so the other connection can write to the
        // file as well.
        c.maker->Execute(trigger.arg(QLatin1String(c.what)), dbFailOnError);
        SaveFirst(rs, {{"UnitPrice", "4"}}, true);
        EXPECT_EQ(Text(rs, "Notes"), std::string("stamped ") + c.what);
        EXPECT_EQ(Held(rs), Stored(sql, 0));
        // The next case makes a trigger of the same name, and its first save has to run without
        // one.
        c.maker->Execute(QStringLiteral("DROP TRIGGER Stamped"), dbFailOnError);
    }
}

// What changed between Edit and Update, and the update itself, are both held as stored.
TEST_F(RowAfterUpdate, AChangeBetweenEditAndUpdateIsHeldAsStored) {
    const QString sql = QStringLiteral("SELECT * FROM Products ORDER BY ProdID");
    CDaoDatabase other;
    other.Open(Path());
    // Each change also begins the transaction, at the point its case needs; the loop below commits
    // it.
    struct Case {
        const char *what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"another connection, before the transaction began",
         [&] {
             other.Execute(QStringLiteral("UPDATE Products SET Notes = 'changed' WHERE ProductName = 'Alfa'"),
                           dbFailOnError);
             // Begun only after the other connection has written: its change is then already in
             // the file when the transaction starts.
             m_db.BeginTrans();
         }},
        {"another recordset on this connection, inside the transaction",
         [&] {
             // Here the transaction comes first, so the second recordset's change and the update
             // under test are committed together.
             m_db.BeginTrans();
             CDaoRecordset second(&m_db);
             second.Open(dbOpenDynaset, sql);
             second.Edit();
             second.SetFieldValue(QStringLiteral("Notes"), QStringLiteral("changed"));
             second.Update();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Puts Notes back in every row, so that "changed" can only come from the present case.
        m_db.Execute(QStringLiteral("UPDATE Products SET Notes = 'before'"), dbFailOnError);
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, sql);
        // At this point the row is read with Notes as "before", which is out of date by the time
        // Update runs.
        rs.Edit();
        rs.SetFieldValue(QStringLiteral("UnitPrice"), QStringLiteral("12.5"));
        c.change();
        rs.Update();
        m_db.CommitTrans();
        // The edit set only UnitPrice, so the older Notes it started from must neither overwrite
        // the stored text nor stay in the recordset.
        EXPECT_EQ(Text(rs, "Notes"), "changed");
        EXPECT_EQ(Held(rs), Stored(sql, 0));
        EXPECT_TRUE(rs.RereadRow().empty());
    }
}

TEST_F(RowAfterUpdate, ADesignChangedBetweenEditAndUpdateIsReported) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProdID"));
    // The transaction lets the Rollback at the end bring the dropped column back.
    m_db.BeginTrans();
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("UnitPrice"), QStringLiteral("12.5"));
    // Notes is not the field being edited. The update is refused all the same, since the recordset
    // was opened with a field the table no longer has.
    m_db.Execute(QStringLiteral("ALTER TABLE Products DROP COLUMN Notes"), dbFailOnError);
    EXPECT_TRUE(ThrowsDaoError([&] { rs.Update(); }, daoErrInvalidArgument)) << "the design has changed";
    m_db.Rollback();
}

TEST_F(RowAfterUpdate, AnotherWritersChangeAfterTheUpdateIsStillFound) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProdID"));
    // Sets Notes here and has the other writer set it again below: a field this recordset wrote
    // itself is told too once somebody else changes it.
    EditFirst(rs, {{"UnitPrice", "12.5"}, {"Notes", "mine"}});
    EXPECT_TRUE(rs.RereadRow().empty());
    CDaoDatabase other;
    other.Open(Path());
    other.Execute(
        QStringLiteral("UPDATE Products SET Weight = 2, Notes = 'theirs' WHERE ProductName = 'Alfa'"),
        dbFailOnError);
    // The order counts in this comparison: Notes comes before Weight, although the other writer's
    // statement names Weight first.
    EXPECT_EQ(rs.RereadRow(), (std::vector<int>{rs.GetFieldIndex(QStringLiteral("Notes")),
                                                rs.GetFieldIndex(QStringLiteral("Weight"))}));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("UnitPrice")).ToCurrency(), 125000)
        << "this writer's change stays";
    rs.Edit();
    // The row is deleted while its edit is under way, so the failure shows only at Update, which
    // finds no row to write to.
    rs.SetFieldValue(QStringLiteral("Weight"), QStringLiteral("4"));
    other.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName = 'Alfa'"), dbFailOnError);
    EXPECT_TRUE(ThrowsDaoError([&] { rs.Update(); }, daoErrRecordDeleted)) << "nothing was stored";
}

TEST_F(RowAfterUpdate, ARolledBackUpdateLeavesTheStoredRowToTheNextRead) {
    const QString sql = QStringLiteral("SELECT * FROM Products ORDER BY ProdID");
    // Read through another connection before anything is changed, to compare with after the
    // rollback.
    const std::string before = Stored(sql, 0);
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, sql);
    m_db.BeginTrans();
    EditFirst(rs, {{"UnitPrice", "12.5"}, {"Notes", "undone"}});
    // Inside the transaction the recordset holds its own new value, 12.5 as 125000
    // ten-thousandths.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("UnitPrice")).ToCurrency(), 125000);
    m_db.Rollback();
    // The rollback changes the file and not the record held. The move back onto the row is what
    // reads it again.
    rs.MoveFirst();
    EXPECT_EQ(Held(rs), before);
    rs.Edit();
    EXPECT_EQ(Held(rs), before) << "Edit starts from the row as stored";
    rs.CancelUpdate();
    // A save after the undone one has to work from the stored row again, with nothing left over
    // from the 12.5 or the "undone" text.
    m_db.BeginTrans();
    EditFirst(rs, {{"UnitPrice", "7"}});
    m_db.CommitTrans();
    EXPECT_EQ(Held(rs), Stored(sql, 0));
    EXPECT_TRUE(rs.RereadRow().empty());
}

} // namespace
