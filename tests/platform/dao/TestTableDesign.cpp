// Table design through CDaoTableDef and the TableDefs collection: fields created at their ordinal
// position and deleted with the data kept, rebuilds that are all or nothing, indexes and names.
#include "DaoErrorCheck.h"
#include "DaoFixture.h"

#include <functional>

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"

namespace {

// Exercises changes to a table's design on a small Shippers table and checks that rows, field
// order, indexes and the auto-number counter come through. The helpers turn fields and rows into
// short strings, so a test can take a snapshot, change or try to change the design, and compare.
// Each helper opens its own definition or recordset, so it reports what the database holds now and
// not what the test's own object remembers. Refused changes are checked twice in several tests: by
// error code and by the unchanged snapshot.
class TableDesign : public DaoFixture {
protected:
    void SetUp() override {
        m_db.Create(Path());
        MakeTable(m_db, QStringLiteral("Shippers"),
                  {Field(QStringLiteral("ShipID"), dbLong, 0, dbAutoIncrField),
                   Field(QStringLiteral("Company"), dbText, 40), Field(QStringLiteral("Phone"), dbText, 24)});
        for (const char *company : {"Speedy", "United", "Federal", "Rapid"})
            m_db.Execute(QStringLiteral("INSERT INTO Shippers (Company, Phone) VALUES ('%1', '555-%1')")
                             .arg(QLatin1String(company)),
                         dbFailOnError);
        // The highest number is gone, so the next one must still be 5, not 4.
        m_db.Execute(QStringLiteral("DELETE FROM Shippers WHERE ShipID = 4"), dbFailOnError);
    }

    // Writes each field as name@ordinal in collection order, such as Company@2, so one comparison
    // covers names, order and stored positions.
    QStringList FieldNames(const QString &table) {
        CDaoTableDef def(&m_db);
        def.Open(table);
        QStringList names;
        for (int i = 0; i < def.GetFieldCount(); ++i) {
            CDaoFieldInfo info;
            def.GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
            names << QStringLiteral("%1@%2").arg(info.m_strName).arg(info.m_nOrdinalPosition);
        }
        return names;
    }

    // Joins the values of a row with a bar, as in 1|Speedy|555-Speedy. The rows come in the order
    // the query gives them, so add ORDER BY where that matters.
    QStringList Rows(const QString &sql) {
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, sql);
        QStringList rows;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs.GetFieldCount(); ++i)
                values << rs.GetFieldValue(i).ToString();
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    // Returns the number the new row received. It relies on the added row being last in the
    // dynaset, where MoveLast finds it. Phone stays unset, and a refused Update throws before
    // anything is returned.
    long AddShipper(const QString &company) {
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Shippers"));
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("Company"), company);
        rs.Update();
        rs.MoveLast();
        return long(rs.GetFieldValue(QStringLiteral("ShipID")).ToLong());
    }

    CDaoDatabase m_db;
};

TEST_F(TableDesign, FieldGoesToItsOrdinalPositionAndTheDataStays) {
    struct Case {
        short ordinal;
        const char *order;
    };
    // The ordinal is a sort key, not an index: it may repeat or leave gaps. With 1, Added ties
    // with ShipID and goes after it, both keeping position 1; with 9 it goes last and stays 9
    // rather than becoming 4.
    const Case cases[] = {
        {0, "Added@0,ShipID@1,Company@2,Phone@3"},
        {1, "ShipID@1,Added@1,Company@2,Phone@3"},
        {2, "ShipID@1,Company@2,Added@2,Phone@3"},
        {9, "ShipID@1,Company@2,Phone@3,Added@9"},
    };
    // The fields are named so that this query gives the same text wherever Added is placed.
    const QStringList rows = Rows(QStringLiteral("SELECT ShipID, Company, Phone FROM Shippers"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ordinal);
        CDaoTableDef def(&m_db);
        def.Open(QStringLiteral("Shippers"));
        CDaoFieldInfo added = Field(QStringLiteral("Added"), dbCurrency);
        added.m_nOrdinalPosition = c.ordinal;
        added.m_strDefaultValue = QStringLiteral("0.0");
        def.CreateField(added);
        EXPECT_EQ(FieldNames(QStringLiteral("Shippers")).join(QLatin1Char(',')), QLatin1String(c.order));
        EXPECT_EQ(Rows(QStringLiteral("SELECT ShipID, Company, Phone FROM Shippers")), rows);
        EXPECT_EQ(Rows(QStringLiteral("SELECT Added FROM Shippers WHERE Added IS NOT NULL")), QStringList())
            << "existing rows get no value";
        CDaoFieldInfo info;
        // The lookup uses another case than the stored name and must still find the field.
        def.GetFieldInfo(QStringLiteral("added"), info, AFX_DAO_ALL_INFO);
        EXPECT_EQ(info.m_nType, dbCurrency);
        EXPECT_EQ(info.m_lAttributes, dbFixedField | dbUpdatableField);
        EXPECT_EQ(info.m_strDefaultValue, QStringLiteral("0.0"));
        // Deleting the field restores the three-field table, so each case starts from the same
        // design.
        def.DeleteField(QStringLiteral("Added"));
        EXPECT_EQ(FieldNames(QStringLiteral("Shippers")).join(QLatin1Char(',')),
                  QStringLiteral("ShipID@1,Company@2,Phone@3"));
        EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM Shippers")), rows);
    }
    // The highest ShipID left is 3, so a counter worked out again from the rows would give 4.
    EXPECT_EQ(AddShipper(QStringLiteral("Next")), 5) << "the auto-number counter survives the rebuilds";
}

TEST_F(TableDesign, DeletingAFieldKeepsEverythingElse) {
    CDaoTableDef def(&m_db);
    def.Open(QStringLiteral("Shippers"));
    // The second of the three flags makes the index unique; the first marks a primary key.
    CDaoIndexInfo unique{QStringLiteral("Company"), false, true, false, {QStringLiteral("Company")}};
    def.CreateIndex(unique);
    def.DeleteField(QStringLiteral("Phone"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM Shippers ORDER BY ShipID")),
              (QStringList{"1|Speedy", "2|United", "3|Federal"}));
    EXPECT_EQ(def.GetIndexCount(), 1);
    // speedy collides with Speedy, so the index that survives must also still ignore case.
    EXPECT_TRUE(ThrowsDaoError([&] { AddShipper(QStringLiteral("speedy")); }, daoErrDuplicateKey))
        << "the unique index survived";
    // The insert refused just before has not used up a number, so this row still gets 5.
    EXPECT_EQ(AddShipper(QStringLiteral("Fresh")), 5);

    struct Case {
        const char *field;
        long code;
    };
    // A field that an index uses cannot be deleted, and an unknown name gets an error of its own.
    const Case refused[] = {{"Company", daoErrFieldInIndex}, {"Nope", daoErrNotInCollection}};
    for (const Case &c : refused) {
        SCOPED_TRACE(c.field);
        try {
            def.DeleteField(QLatin1String(c.field));
            ADD_FAILURE() << "deleted";
        } catch (const CDaoException &e) {
            EXPECT_EQ(e.GetErrorCode(), c.code) << e.what();
        }
    }
    // The index has to go first, or deleting Company would be refused as it was above. After that
    // ShipID is the only field left.
    def.DeleteIndex(QStringLiteral("Company"));
    def.DeleteField(QStringLiteral("Company"));
    EXPECT_TRUE(ThrowsDaoError([&] { def.DeleteField(QStringLiteral("ShipID")); }, daoErrInvalidArgument))
        << "a table keeps one field";
}

TEST_F(TableDesign, RebuildThatFailsHalfWayChangesNothing) {
    // An index on an expression names Phone where the field check cannot see it, so the rebuild fails
    // only when it makes the indexes again, after the old table has gone.
    m_db.Execute(QStringLiteral("CREATE INDEX PhoneDigits ON Shippers (Company, substr(Phone, 5))"),
                 dbFailOnError);
    // Rows and fields are recorded after the index is made and before the attempt, so they are the
    // state that the failed rebuild must restore.
    const QStringList rows = Rows(QStringLiteral("SELECT * FROM Shippers"));
    const QStringList fields = FieldNames(QStringLiteral("Shippers"));
    CDaoTableDef def(&m_db);
    def.Open(QStringLiteral("Shippers"));
    // The engine's own refusal of the index on the field that is gone.
    EXPECT_TRUE(ThrowsDaoError([&] { def.DeleteField(QStringLiteral("Phone")); }, daoErrSyntax));
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM Shippers")), rows);
    EXPECT_EQ(FieldNames(QStringLiteral("Shippers")), fields);
    // The counter must be restored along with the rows: the next number is 5 here too.
    EXPECT_EQ(AddShipper(QStringLiteral("Next")), 5);
}

TEST_F(TableDesign, DesignCannotChangeUnderAnOpenRecordset) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Shippers"));
    CDaoTableDef def(&m_db);
    // The definition is opened in another case than the recordset used, so the in-use check has to
    // match table names without case.
    def.Open(QStringLiteral("shippers"));
    EXPECT_TRUE(ThrowsDaoError([&] { def.CreateField(QStringLiteral("Fax"), dbText, 24); }, daoErrInUse));
    EXPECT_TRUE(ThrowsDaoError([&] { def.DeleteField(QStringLiteral("Phone")); }, daoErrInUse));
    EXPECT_TRUE(ThrowsDaoError([&] { m_db.DeleteTableDef(QStringLiteral("Shippers")); }, daoErrInUse));
    // Closing the recordset releases the table; the same CreateField call that was refused above
    // now succeeds.
    rs.Close();
    def.CreateField(QStringLiteral("Fax"), dbText, 24);
    // With no ordinal given, the field goes after the highest position, 3, and gets 4.
    EXPECT_EQ(FieldNames(QStringLiteral("Shippers")).last(), QStringLiteral("Fax@4"));
}

TEST_F(TableDesign, BadDesignsAreRefused) {
    struct Case {
        const char *what;
        CDaoFieldInfo field;
        // Cases that name no code expect this one, so only the exceptions below spell theirs out.
        long code = daoErrInvalidArgument;
    };
    CDaoFieldInfo badRule = Field(QStringLiteral("Rated"), dbLong);
    // The list in this rule lacks its closing parenthesis, so creating the field must fail on the
    // rule's syntax although its name and type are valid.
    badRule.m_strValidationRule = QStringLiteral("In (1, 2");
    // Each entry breaks one rule. company differs from the existing Company only in case, the long
    // name has 65 characters, the wide text asks for 256, and the second auto-number clashes with
    // ShipID.
    const Case cases[] = {
        {"existing name", Field(QStringLiteral("company"), dbText, 10), daoErrFieldExists},
        {"empty name", Field(QString(), dbText, 10)},
        {"leading blank", Field(QStringLiteral(" Lead"), dbText, 10)},
        {"dot in name", Field(QStringLiteral("a.b"), dbText, 10)},
        {"bracket in name", Field(QStringLiteral("a[b"), dbText, 10)},
        {"name too long", Field(QString(65, QLatin1Char('n')), dbText, 10)},
        {"text too long", Field(QStringLiteral("Wide"), dbText, 256)},
        {"unknown type", Field(QStringLiteral("Odd"), 42)},
        {"auto-numbered text", Field(QStringLiteral("Code"), dbText, 5, dbAutoIncrField)},
        {"second auto-number", Field(QStringLiteral("Other"), dbLong, 0, dbAutoIncrField)},
        {"unreadable rule", badRule, daoErrSyntax},
    };
    const QStringList fields = FieldNames(QStringLiteral("Shippers"));
    CDaoTableDef def(&m_db);
    def.Open(QStringLiteral("Shippers"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CDaoFieldInfo field = c.field;
        EXPECT_TRUE(ThrowsDaoError([&] { def.CreateField(field); }, c.code));
    }
    // One check after the loop is enough: a field left behind by any of the refusals would show
    // here.
    EXPECT_EQ(FieldNames(QStringLiteral("Shippers")), fields);

    CDaoTableDef empty(&m_db);
    empty.Create(QStringLiteral("Empty"));
    // Create accepts the name alone; the demand for at least one field comes with Append.
    EXPECT_TRUE(ThrowsDaoError([&] { empty.Append(); }, daoErrInvalidArgument));
    CDaoTableDef twin(&m_db);
    // A name already taken is refused by Create itself, before Append, and case does not count.
    EXPECT_TRUE(ThrowsDaoError([&] { twin.Create(QStringLiteral("SHIPPERS")); }, daoErrTableExists));
}

TEST_F(TableDesign, TableDefsListByNameIgnoringCaseWithoutEngineTables) {
    // The tables are created out of order and in mixed case. Sorting by character code would put
    // alpha after Zulu instead of first.
    MakeTable(m_db, QStringLiteral("alpha"), {Field(QStringLiteral("A"), dbLong)});
    MakeTable(m_db, QStringLiteral("Zulu"), {Field(QStringLiteral("Z"), dbLong)});
    MakeTable(m_db, QStringLiteral("Beta"), {Field(QStringLiteral("B"), dbLong)});
    QStringList names;
    for (int i = 0; i < m_db.GetTableDefCount(); ++i) {
        CDaoTableDefInfo info;
        m_db.GetTableDefInfo(i, info, AFX_DAO_ALL_INFO);
        names << info.m_strName;
        if (info.m_strName == QLatin1String("Shippers")) {
            // Four shippers were inserted and one deleted in SetUp, which leaves three.
            EXPECT_EQ(info.m_lRecordCount, 3);
            EXPECT_TRUE(info.m_bUpdatable);
        }
    }
    EXPECT_EQ(names,
              (QStringList{"alpha", "Beta", "MSysZarvoFields", "MSysZarvoProperties", "Shippers", "Zulu"}))
        << "sqlite_sequence is never listed";
    CDaoTableDefInfo info;
    // Six tables have the indexes 0 to 5, so 6 is the first one past the end.
    EXPECT_TRUE(ThrowsDaoError([&] { m_db.GetTableDefInfo(6, info); }, daoErrNotInCollection));
    // The engine's own table is hidden from lookup by name as well as from the list.
    EXPECT_TRUE(ThrowsDaoError([&] { m_db.GetTableDefInfo(QStringLiteral("sqlite_sequence"), info); },
                               daoErrNotInCollection));
}

TEST_F(TableDesign, DeletedTableTakesItsDescriptionsAlong) {
    m_db.DeleteTableDef(QStringLiteral("shippers"));
    // The first deletion used lower case and still removed the table, so this one finds nothing.
    EXPECT_TRUE(
        ThrowsDaoError([&] { m_db.DeleteTableDef(QStringLiteral("Shippers")); }, daoErrTableNotFound));
    // The table that holds the field descriptions exists but may not be deleted, hence a different
    // code from that of an unknown table.
    EXPECT_TRUE(
        ThrowsDaoError([&] { m_db.DeleteTableDef(QStringLiteral("MSysZarvoFields")); }, daoErrCannotUpdate));
    m_db.Execute(QStringLiteral("CREATE TABLE Config (ColPos INTEGER, ColName TEXT)"), dbFailOnError);
    m_db.Execute(QStringLiteral("DROP TABLE Config"), dbFailOnError);
    // The new table reuses the old name and one field name with another type. Descriptions left
    // over from the old table would show up as extra fields or as a text type for Company.
    MakeTable(m_db, QStringLiteral("Shippers"), {Field(QStringLiteral("Company"), dbMemo)});
    EXPECT_EQ(FieldNames(QStringLiteral("Shippers")), QStringList{"Company@1"});
    CDaoTableDef def(&m_db);
    def.Open(QStringLiteral("Shippers"));
    CDaoFieldInfo info;
    def.GetFieldInfo(0, info);
    EXPECT_EQ(info.m_nType, dbMemo);
}

TEST_F(TableDesign, TableMadeByPlainSqlReadsByItsDeclaredTypes) {
    m_db.Execute(
        QStringLiteral("CREATE TABLE Config (Id INTEGER PRIMARY KEY, ColPos INTEGER, Width REAL, ColName "
                       "TEXT, Pic BLOB)"),
        dbFailOnError);
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Config"));
    // The types follow the column order above: INTEGER reads as dbLong, REAL as dbDouble, TEXT as
    // dbText and BLOB as dbLongBinary.
    const short types[] = {dbLong, dbLong, dbDouble, dbText, dbLongBinary};
    for (int i = 0; i < 5; ++i) {
        CDaoFieldInfo info;
        rs.GetFieldInfo(i, info);
        EXPECT_EQ(info.m_nType, types[i]) << i;
    }
    CDaoFieldInfo id;
    rs.GetFieldInfo(0, id);
    // In SQLite an INTEGER PRIMARY KEY column gets its number from the engine, so it is reported
    // as auto-number, and the row below can be saved without an Id.
    EXPECT_TRUE(id.m_lAttributes & dbAutoIncrField);
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("ColName"), QStringLiteral("Company"));
    // The number is given as text to a Long field and must read back as 2.
    rs.SetFieldValue(QStringLiteral("ColPos"), QStringLiteral("2"));
    rs.Update();
    rs.MoveLast();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ColPos")).ToLong(), 2);
}

TEST_F(TableDesign, IndexesAndThePrimaryKey) {
    CDaoTableDef def(&m_db);
    def.Open(QStringLiteral("Shippers"));
    CDaoIndexInfo primary{QStringLiteral("PrimaryKey"), true, true, true, {QStringLiteral("ShipID")}};
    def.CreateIndex(primary);
    // phone is given in lower case on purpose; the index information further down returns the
    // field's stored spelling, Phone.
    CDaoIndexInfo both{QStringLiteral("CompanyPhone"),
                       false,
                       false,
                       false,
                       {QStringLiteral("Company"), QStringLiteral("phone")}};
    def.CreateIndex(both);
    EXPECT_TRUE(ThrowsDaoError([&] { def.CreateIndex(primary); }, daoErrAlreadyExists)) << "one primary key";
    CDaoIndexInfo missing{QStringLiteral("Gone"), false, false, false, {QStringLiteral("Nope")}};
    EXPECT_TRUE(ThrowsDaoError([&] { def.CreateIndex(missing); }, daoErrNotInCollection));
    // All three rows now share one phone, so a unique index on that field cannot be built.
    m_db.Execute(QStringLiteral("UPDATE Shippers SET Phone = 'same'"), dbFailOnError);
    CDaoIndexInfo duplicates{QStringLiteral("Phone"), false, true, false, {QStringLiteral("Phone")}};
    EXPECT_TRUE(ThrowsDaoError([&] { def.CreateIndex(duplicates); }, daoErrDuplicateKey))
        << "existing duplicates";
    // Only the two accepted indexes count; the three refused attempts left nothing behind. ASSERT
    // stops the test here, because the calls below need both indexes.
    ASSERT_EQ(def.GetIndexCount(), 2);
    CDaoIndexInfo first;
    def.GetIndexInfo(0, first);
    // CompanyPhone is listed first although PrimaryKey was created before it, so do not rely on
    // the order of creation.
    EXPECT_EQ(first.m_strName, QStringLiteral("CompanyPhone"));
    EXPECT_EQ(first.m_strFieldNames, (QStringList{"Company", "Phone"}));
    EXPECT_FALSE(first.m_bPrimary);
    CDaoIndexInfo second;
    def.GetIndexInfo(1, second);
    EXPECT_TRUE(second.m_bPrimary);
    EXPECT_EQ(second.m_strFieldNames, QStringList{"ShipID"});
    CDaoFieldInfo key;
    def.GetFieldInfo(QStringLiteral("ShipID"), key, AFX_DAO_ALL_INFO);
    // Being the primary key makes the field required, although it was not created with that
    // setting here.
    EXPECT_TRUE(key.m_bRequired);
}

TEST_F(TableDesign, FieldDescriptionsFollowEveryDesignChangeWhileTheDefinitionIsOpen) {
    // This definition stays open through all the changes, so a field list remembered from Open
    // would give outdated counts.
    CDaoTableDef reader(&m_db);
    reader.Open(QStringLiteral("Shippers"));
    const short start = reader.GetFieldCount();
    const auto names = [&] {
        QStringList list;
        for (int i = 0; i < reader.GetFieldCount(); ++i) {
            CDaoFieldInfo info;
            reader.GetFieldInfo(i, info);
            list << info.m_strName;
        }
        return list;
    };
    const QStringList before = names();
    struct Case {
        const char *what;
        std::function<void()> change;
        short count;
    };
    // The cases build on each other and must run in this order. From three fields the count goes
    // to 4 with Fax, back to 4 after the rollback, to 5 with Web, and to 4 again when Fax is
    // deleted.
    const Case cases[] = {
        {"another definition adds a field",
         [&] {
             CDaoTableDef writer(&m_db);
             writer.Open(QStringLiteral("Shippers"));
             writer.CreateField(QStringLiteral("Fax"), dbText, 24);
         },
         short(start + 1)},
        {"a rolled-back addition",
         [&] {
             m_db.BeginTrans();
             CDaoTableDef writer(&m_db);
             writer.Open(QStringLiteral("Shippers"));
             writer.CreateField(QStringLiteral("Telex"), dbText, 24);
             // Inside the transaction the reader already sees Telex, making five fields. Whatever
             // it remembered then must be dropped again on Rollback.
             EXPECT_EQ(reader.GetFieldCount(), start + 2);
             m_db.Rollback();
         },
         short(start + 1)},
        {"plain SQL", [&] { m_db.Execute(QStringLiteral("ALTER TABLE Shippers ADD COLUMN Web TEXT")); },
         short(start + 2)},
        {"its own deletion", [&] { reader.DeleteField(QStringLiteral("Fax")); }, short(start + 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(reader.GetFieldCount(), c.count);
    }
    // Equal counts could hide a wrong field, so the names are compared too: the three original
    // fields, then Web, with no Fax or Telex.
    EXPECT_EQ(names(), before + QStringList{QStringLiteral("Web")});
}

} // namespace
