// Positions and moves of a dynaset, its keyset's reaction to additions, edits and deletions here and
// elsewhere, and the edit buffer.
#include "DaoErrorCheck.h"
#include "DaoFixture.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"

#include <algorithm>
#include <functional>

namespace {

// Each test starts from the same five products. They are added in alphabetical order, so ascending
// ProductName and ascending ProdID give the same sequence: Alfa is 1 and at position 0, Echo is 5
// and at position 4. The expected names and positions below are worked out from that.
class RecordsetNavigation : public DaoFixture {
protected:
    void SetUp() override {
        OpenProducts(m_db);
        for (const char *name : {"Alfa", "Bravo", "Charlie", "Delta", "Echo"})
            AddProduct(m_db, QString::fromLatin1(name));
    }

    // Goes through GetFieldValue, so during an Edit it gives what the buffer holds, not what the
    // file stores. It needs a current record: at either end or after a Delete the read throws.
    QString NameAt(CDaoRecordset &rs) { return rs.GetFieldValue(QStringLiteral("ProductName")).ToString(); }

    // The recordsets keep to this connection by pointer. They are locals of the test bodies, so
    // they are gone before the fixture and its database are.
    CDaoDatabase m_db;
};

// Both ends are reported at once only when there is no record at all. Positions count from 0, and
// -1 stands for having no current record.
TEST_F(RecordsetNavigation, BofOnlyOnAnEmptySetRightAfterOpen) {
    CDaoRecordset full(&m_db);
    full.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products"));
    EXPECT_FALSE(full.IsBOF());
    EXPECT_FALSE(full.IsEOF());
    EXPECT_EQ(full.GetAbsolutePosition(), 0);

    CDaoRecordset empty(&m_db);
    empty.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products WHERE ProductName = 'none'"));
    EXPECT_TRUE(empty.IsBOF());
    EXPECT_TRUE(empty.IsEOF());
    EXPECT_EQ(empty.GetRecordCount(), 0);
    EXPECT_EQ(empty.GetAbsolutePosition(), -1);
    // With no record to land on, even the moves that need no starting point throw, and so does
    // reading a field by index.
    EXPECT_THROW(empty.MoveFirst(), CDaoException);
    EXPECT_THROW(empty.MoveLast(), CDaoException);
    EXPECT_THROW(empty.GetFieldValue(0), CDaoException);
}

TEST_F(RecordsetNavigation, PositionsAfterMoves) {
    // One row of the table: the moves are run on a recordset just opened, thus from position 0,
    // and the three values after them are compared.
    struct Case {
        const char *what;
        std::function<void(CDaoRecordset &)> moves;
        // Counted from 0. It is -1 in the cases that end before the first or after the last
        // record, and the name is then not looked at.
        long position;
        bool bof;
        bool eof;
    };
    // Move counts from the current record: MoveLast goes to 4 and Move(-2) from there to 2. A move
    // that overshoots does not throw but stops just outside the set: Move(10) from 0 ends at EOF,
    // Move(-10) from 4 at BOF, and in both cases the position becomes -1.
    const Case cases[] = {
        {"MoveLast", [](CDaoRecordset &rs) { rs.MoveLast(); }, 4, false, false},
        {"MoveLast, Move(-2)", [](CDaoRecordset &rs) { rs.MoveLast(), rs.Move(-2); }, 2, false, false},
        {"Move(3)", [](CDaoRecordset &rs) { rs.Move(3); }, 3, false, false},
        {"Move past the end", [](CDaoRecordset &rs) { rs.Move(10); }, -1, false, true},
        {"Move before the start", [](CDaoRecordset &rs) { rs.MoveLast(), rs.Move(-10); }, -1, true, false},
        {"MovePrev from the first", [](CDaoRecordset &rs) { rs.MovePrev(); }, -1, true, false},
        {"MoveNext from the last", [](CDaoRecordset &rs) { rs.MoveLast(), rs.MoveNext(); }, -1, false, true},
        {"SetAbsolutePosition(3)", [](CDaoRecordset &rs) { rs.SetAbsolutePosition(3); }, 3, false, false},
        {"MoveFirst after MoveLast", [](CDaoRecordset &rs) { rs.MoveLast(), rs.MoveFirst(); }, 0, false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CDaoRecordset rs(&m_db);
        // The ORDER BY ties each position to one name, which the list in the last check relies on.
        // Opening anew for each case keeps one case's moves out of the next.
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProductName"));
        c.moves(rs);
        EXPECT_EQ(rs.GetAbsolutePosition(), c.position);
        EXPECT_EQ(rs.IsBOF(), c.bof);
        EXPECT_EQ(rs.IsEOF(), c.eof);
        // Without a current record NameAt would throw, and -1 is no index into the list.
        if (c.position >= 0) {
            EXPECT_EQ(NameAt(rs), QStringList({"Alfa", "Bravo", "Charlie", "Delta", "Echo"}).at(c.position));
        }
    }
}

TEST_F(RecordsetNavigation, MovesOffTheEndsAndBadPositionsThrow) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products"));
    // With five records the valid positions are 0 to 4, so 5 is the first one too far. The -1 that
    // GetAbsolutePosition gives for no current record is not accepted back as a position.
    for (long position : {-1L, 5L, 100L}) {
        SCOPED_TRACE(position);
        // Set again in each round, so that the check after the throw shows the refused position
        // left the recordset where it was.
        rs.SetAbsolutePosition(1);
        EXPECT_THROW(rs.SetAbsolutePosition(position), CDaoException);
        EXPECT_EQ(rs.GetAbsolutePosition(), 1);
    }
    // The first step beyond the last record is allowed and ends at EOF; only the second, taken
    // when already there, throws. The lines after it do the same at the start.
    rs.MoveLast();
    rs.MoveNext();
    EXPECT_THROW(rs.MoveNext(), CDaoException);
    rs.MoveFirst();
    rs.MovePrev();
    EXPECT_THROW(rs.MovePrev(), CDaoException);
}

TEST_F(RecordsetNavigation, AddedRowGoesToTheKeysetEndWhateverTheOrder) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProductName DESC"));
    // In descending order the set is Echo, Delta, Charlie, Bravo, Alfa, so position 1 is Delta.
    rs.SetAbsolutePosition(1);
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("ProductName"), QStringLiteral("Aaron"));
    rs.Update();
    // The new record is counted at once, without a Requery.
    EXPECT_EQ(rs.GetRecordCount(), 6);
    EXPECT_EQ(rs.GetAbsolutePosition(), 1) << "the record current before AddNew stays current";
    EXPECT_EQ(NameAt(rs), QStringLiteral("Delta"));
    rs.MoveLast();
    EXPECT_EQ(NameAt(rs), QStringLiteral("Aaron"));
    // The test sets no ProdID; the new record is given one above the five already in use.
    EXPECT_GT(rs.GetFieldValue(QStringLiteral("ProdID")).ToLong(), 5);
}

TEST_F(RecordsetNavigation, AddingToAnEmptySetLeavesItBeforeTheNewRecord) {
    CDaoRecordset rs(&m_db);
    // The condition matches none of the five products, so the set opens empty and AddNew has no
    // current record to come back to.
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products WHERE ProdID > 100"));
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("ProductName"), QStringLiteral("Zulu"));
    rs.Update();
    EXPECT_EQ(rs.GetRecordCount(), 1);
    // The move comes before the name is read, so the check does not depend on which record, if
    // any, is current straight after Update.
    rs.MoveLast();
    EXPECT_EQ(NameAt(rs), QStringLiteral("Zulu"));
}

TEST_F(RecordsetNavigation, EditedRowKeepsItsPlace) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProductName"));
    // Position 1 is Bravo. Renamed to Zzz it would sort last, yet it stays between Alfa and
    // Charlie, because the order of the keyset was settled at Open and an edit does not sort it
    // again.
    rs.SetAbsolutePosition(1);
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("ProductName"), QStringLiteral("Zzz"));
    rs.Update();
    EXPECT_EQ(rs.GetAbsolutePosition(), 1);
    EXPECT_EQ(NameAt(rs), QStringLiteral("Zzz"));
    rs.MoveNext();
    EXPECT_EQ(NameAt(rs), QStringLiteral("Charlie"));
    // Runs the query again, so the ORDER BY now sees the new name: Alfa, Charlie, Delta, Echo,
    // Zzz.
    rs.Requery();
    rs.MoveLast();
    EXPECT_EQ(NameAt(rs), QStringLiteral("Zzz")) << "a requery sorts it anew";
}

TEST_F(RecordsetNavigation, AfterDeleteThereIsNoCurrentRecordUntilTheNextMove) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProductName"));
    // Position 2 is Charlie, with two records on each side.
    rs.SetAbsolutePosition(2);
    rs.Delete();
    EXPECT_TRUE(rs.IsDeleted());
    EXPECT_EQ(rs.GetAbsolutePosition(), -1);
    // Until a move, the deleted record can be neither read nor edited. The recordset still
    // remembers where it was, which is what MoveNext starts from.
    EXPECT_THROW(rs.GetFieldValue(0), CDaoException);
    EXPECT_THROW(rs.Edit(), CDaoException);
    rs.MoveNext();
    EXPECT_EQ(NameAt(rs), QStringLiteral("Delta"));
    // Delta was at 3 and has moved up into the freed place: Alfa 0, Bravo 1, Delta 2, Echo 3.
    EXPECT_EQ(rs.GetAbsolutePosition(), 2);
    EXPECT_EQ(rs.GetRecordCount(), 4);
}

TEST_F(RecordsetNavigation, RowDeletedElsewhereIsPassedOver) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProductName"));
    // The rows are deleted by SQL and not through the recordset, whose keyset still lists them. A
    // move that comes upon such a key goes on in the same direction until it finds a row that
    // exists, so one MoveNext leads from Alfa to Delta.
    m_db.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName IN ('Bravo', 'Charlie')"),
                 dbFailOnError);
    rs.MoveNext();
    EXPECT_EQ(NameAt(rs), QStringLiteral("Delta"));
    rs.MovePrev();
    EXPECT_EQ(NameAt(rs), QStringLiteral("Alfa"));
    m_db.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName = 'Echo'"), dbFailOnError);
    // The last key is now that of a deleted row, so MoveLast has to step back from it to Delta.
    rs.MoveLast();
    EXPECT_EQ(NameAt(rs), QStringLiteral("Delta"));
    // Five less the three rows the moves above found gone.
    EXPECT_EQ(rs.GetRecordCount(), 2);
}

// A caller holding the key of a row the keyset passed over gone (a grid's current record) moves on
// from the place it had, between its neighbours, also once rows above it went too.
TEST_F(RecordsetNavigation, AKeyPassedOverGoneStillLeadsToItsNeighbours) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProductName"));
    // Goes to Echo and back one, which makes Delta current, at position 3.
    rs.MoveLast();
    rs.MovePrev();
    // The bookmark is the row's key and not its position, so it still names Delta after the rows
    // around it have gone.
    const std::int64_t delta = rs.GetBookmark();
    m_db.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName IN ('Bravo', 'Delta')"),
                 dbFailOnError);
    rs.MoveFirst();
    // The walk leaves Alfa, Charlie and Echo in the keyset. Bravo, which stood above Delta, is
    // gone too, so the place of Delta has shifted as well.
    for (; !rs.IsEOF(); rs.MoveNext()) // passes over both
        ;
    ASSERT_EQ(rs.GetRecordCount(), 3);
    // Both directions start from the same gap, so the bookmark is set anew in each round: the move
    // of the round before has left it.
    for (int direction : {+1, -1}) {
        SCOPED_TRACE(direction);
        // The call throws and yet has an effect: it puts the recordset at the place Delta had,
        // between Charlie and Echo. A caller may catch the error and then move on either way.
        EXPECT_TRUE(ThrowsDaoError([&] { rs.SetBookmark(delta); }, daoErrRecordDeleted));
        if (direction > 0)
            rs.MoveNext();
        else
            rs.MovePrev();
        EXPECT_EQ(NameAt(rs), QLatin1String(direction > 0 ? "Echo" : "Charlie"));
    }
    // The new keyset never held Delta. The error is the same one, so a caller need not know
    // whether a Requery came in between.
    rs.Requery();
    EXPECT_TRUE(ThrowsDaoError([&] { rs.SetBookmark(delta); }, daoErrRecordDeleted));
}

TEST_F(RecordsetNavigation, RowChangedElsewhereShowsItsNewValues) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProductName"));
    CDaoDatabase other;
    other.Open(Path());
    other.Execute(QStringLiteral("UPDATE Products SET UnitPrice = 9.5 WHERE ProductName = 'Bravo'"),
                  dbFailOnError);
    rs.MoveNext();
    // ToCurrency gives ten-thousandths, so 9.5 reads as 95000. The row was changed after Open and
    // before the move onto it, and the move reads it as it is now.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("UnitPrice")).ToCurrency(), 95000);
}

TEST_F(RecordsetNavigation, ARowReadAgainTellsWhichFieldsAnotherWriterChanged) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProductName"));
    // RereadRow tells the changed fields by their index, so the indexes are looked up once for the
    // comparisons below.
    const int name = rs.GetFieldIndex(QStringLiteral("ProductName"));
    const int price = rs.GetFieldIndex(QStringLiteral("UnitPrice"));
    EXPECT_TRUE(rs.RereadRow().empty()) << "nothing changed since the row was read";
    CDaoDatabase other;
    other.Open(Path());
    other.Execute(QStringLiteral("UPDATE Products SET UnitPrice = 9.5 WHERE ProductName = 'Alfa'"),
                  dbFailOnError);
    // Edit starts from the row as stored at this moment, with the price at 9.5. The later change
    // to 4 is therefore the one RereadRow has to find.
    rs.Edit();
    rs.SetFieldValue(name, QStringLiteral("Typed"));
    other.Execute(QStringLiteral("UPDATE Products SET UnitPrice = 4 WHERE ProductName = 'Alfa'"),
                  dbFailOnError);
    // Only the price is told, although the buffer's name differs from the stored one too: a field
    // set in this edit is not another writer's change.
    EXPECT_EQ(rs.RereadRow(), std::vector<int>{price});
    EXPECT_EQ(rs.GetFieldValue(price).ToCurrency(), 40000) << "an untouched field follows the stored row";
    EXPECT_EQ(NameAt(rs), QStringLiteral("Typed")) << "what the edit set stays";
    // Reads past the edit buffer: NameAt gives Typed at this point, while the stored name is still
    // Alfa until Update.
    EXPECT_EQ(rs.GetStoredFieldValue(name).ToString(), QStringLiteral("Alfa"));
    rs.Update();
    EXPECT_TRUE(rs.RereadRow().empty()) << "the row as this recordset stored it";
    other.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName = 'Typed'"), dbFailOnError);
    // With the row gone there is nothing to compare, and that is an error, unlike the empty list
    // that means no change.
    EXPECT_THROW(rs.RereadRow(), CDaoException);
}

TEST_F(RecordsetNavigation, RowsReadAheadStillShowChangesMadeAfterwards) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProductName"));
    rs.MoveNext(); // a walk: the rows after this one are read ahead
    CDaoDatabase other;
    other.Open(Path());
    // Charlie is the next record of the walk, so it may already have been read with its old price.
    other.Execute(QStringLiteral("UPDATE Products SET UnitPrice = 7 WHERE ProductName = 'Charlie'"),
                  dbFailOnError);
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("UnitPrice")).ToCurrency(), 70000)
        << "changed by another connection";
    // The same for the record after it, Delta, this time written through the connection the
    // recordset itself uses.
    m_db.Execute(QStringLiteral("UPDATE Products SET UnitPrice = 8 WHERE ProductName = 'Delta'"),
                 dbFailOnError);
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("UnitPrice")).ToCurrency(), 80000)
        << "changed through this one";
    other.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName = 'Echo'"), dbFailOnError);
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF()) << "a row deleted after it was read ahead is passed over";
    // From EOF the first step back lands on Delta and the second on Charlie, which is then renamed
    // while it is the current record.
    rs.MovePrev();
    rs.MovePrev();
    other.Execute(QStringLiteral("UPDATE Products SET ProductName = 'Carl' WHERE ProductName = 'Charlie'"),
                  dbFailOnError);
    // The move read the name before the rename, and no further move follows. Edit itself has to
    // read the row again, or the buffer would start from Charlie.
    rs.Edit();
    EXPECT_EQ(NameAt(rs), QStringLiteral("Carl")) << "Edit starts from the row as it stands now";
}

// A text is made a string once and kept with the row read ahead: asked for again it is still the row as
// read, and reading the row again or moving back onto it gives what another writer stored since.
TEST_F(RecordsetNavigation, ATextKeptWithARowReadAheadGivesWayToTheStoredOne) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProductName"));
    rs.MoveNext(); // a walk: the rows after this one are read ahead
    rs.MoveNext();
    EXPECT_EQ(NameAt(rs), QStringLiteral("Charlie"));
    CDaoDatabase other;
    other.Open(Path());
    other.Execute(QStringLiteral("UPDATE Products SET ProductName = 'Chuck' WHERE ProductName = 'Charlie'"),
                  dbFailOnError);
    other.Execute(QStringLiteral("UPDATE Products SET ProductName = 'Dora' WHERE ProductName = 'Delta'"),
                  dbFailOnError);
    // Reading a field does not look at the file again. The current record stays as read until
    // RereadRow, Edit or a move takes it anew.
    EXPECT_EQ(NameAt(rs), QStringLiteral("Charlie")) << "the current row as it was read";
    // The call does two things: it tells that the name has changed and it replaces the text held,
    // which the next check reads.
    EXPECT_EQ(rs.RereadRow(), std::vector<int>{rs.GetFieldIndex(QStringLiteral("ProductName"))});
    EXPECT_EQ(NameAt(rs), QStringLiteral("Chuck"));
    rs.MoveNext();
    EXPECT_EQ(NameAt(rs), QStringLiteral("Dora")) << "a row read ahead before the change";
    // Moving back must not bring up the Charlie held earlier.
    rs.MovePrev();
    EXPECT_EQ(NameAt(rs), QStringLiteral("Chuck"));
}

TEST_F(RecordsetNavigation, FieldValuesDuringAnEditComeFromTheBufferAndAMoveDiscardsIt) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProductName"));
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("ProductName"), QStringLiteral("Changed"));
    EXPECT_EQ(NameAt(rs), QStringLiteral("Changed"));
    EXPECT_EQ(rs.GetEditMode(), dbEditInProgress);
    // Leaving the record gives up the edit silently: there is no error, nothing is stored, and on
    // coming back the name is Alfa again.
    rs.MoveNext();
    EXPECT_EQ(rs.GetEditMode(), dbEditNone);
    rs.MovePrev();
    EXPECT_EQ(NameAt(rs), QStringLiteral("Alfa"));

    rs.AddNew();
    EXPECT_EQ(rs.GetEditMode(), dbEditAdd);
    // AddNew fills the buffer from the field defaults. A field without one, such as ProductName,
    // is null until it is set.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Category")).ToString(), QStringLiteral("Food")) << "default";
    EXPECT_TRUE(rs.GetFieldValue(QStringLiteral("ProductName")).IsNull());
    // Drops the new record and returns to the one that was current before AddNew; the count has
    // not grown.
    rs.CancelUpdate();
    EXPECT_EQ(NameAt(rs), QStringLiteral("Alfa"));
    EXPECT_EQ(rs.GetRecordCount(), 5);
}

TEST_F(RecordsetNavigation, RequeryTakesTheKeysetAgain) {
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset,
            QStringLiteral("SELECT * FROM Products WHERE Category = 'Food' ORDER BY ProductName"));
    // Both are added behind the recordset's back. Able fits the condition and Water, a Drink, does
    // not, but the count below stays 5 because the keyset was taken at Open.
    AddProduct(m_db, QStringLiteral("Able"));
    AddProduct(m_db, QStringLiteral("Water"), QStringLiteral("1"), QStringLiteral("Drink"));
    EXPECT_EQ(rs.GetRecordCount(), 5);
    // Moves away from the first record, so that position 0 after the Requery shows it was set back
    // there.
    rs.MoveLast();
    rs.Requery();
    // The five and Able; Water is kept out by the condition. Able sorts before Alfa and so becomes
    // the first record.
    EXPECT_EQ(rs.GetRecordCount(), 6);
    EXPECT_EQ(rs.GetAbsolutePosition(), 0);
    EXPECT_EQ(NameAt(rs), QStringLiteral("Able"));
}

// New values for the parameters select other rows, and a plain Requery keeps the last ones.
TEST_F(RecordsetNavigation, RequeryWithParametersBindsTheNewValues) {
    CDaoRecordset rs(&m_db);
    // The 0 is the options argument; the list after it holds the value for ?1.
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products WHERE ProductName = ?1"), 0,
            {COleVariant::FromString(QStringLiteral("Bravo"))});
    EXPECT_EQ(NameAt(rs), QStringLiteral("Bravo"));
    rs.Requery({COleVariant::FromString(QStringLiteral("Delta"))});
    ASSERT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(NameAt(rs), QStringLiteral("Delta"));
    rs.Requery();
    EXPECT_EQ(NameAt(rs), QStringLiteral("Delta"));
    // A value that matches nothing is no error: the set is simply empty. After Close, though, new
    // values are refused, as there is no open query to bind them to.
    rs.Requery({COleVariant::FromString(QStringLiteral("none"))});
    EXPECT_TRUE(rs.IsEOF());
    rs.Close();
    EXPECT_THROW(rs.Requery({COleVariant::FromString(QStringLiteral("Alfa"))}), CDaoException);
}

TEST_F(RecordsetNavigation, FindMovesOntoAMatchOrStaysWhereItWas) {
    CDaoRecordset rs(&m_db);
    // The set runs Echo 0, Delta 1, Charlie 2, Bravo 3, Alfa 4. The star of Like stands for any
    // run of characters, so the pattern matches Delta and Alfa.
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProductName DESC"));
    rs.SetAbsolutePosition(1);
    // FindFirst looks from the start of the set, the current record included, and so finds Delta
    // although it is already current. FindNext begins after the current record and reaches Alfa.
    EXPECT_TRUE(rs.FindFirst(QStringLiteral("ProductName Like '*a'")));
    EXPECT_EQ(NameAt(rs), QStringLiteral("Delta"));
    EXPECT_TRUE(rs.FindNext(QStringLiteral("ProductName Like '*a'")));
    EXPECT_EQ(NameAt(rs), QStringLiteral("Alfa"));
    EXPECT_FALSE(rs.FindNext(QStringLiteral("ProductName Like '*a'")));
    EXPECT_EQ(NameAt(rs), QStringLiteral("Alfa"));
    // A search without a match returns false and leaves the position at 4, even though FindFirst
    // looked from the start.
    EXPECT_FALSE(rs.FindFirst(QStringLiteral("ProductName = 'nobody'")));
    EXPECT_EQ(rs.GetAbsolutePosition(), 4);
    // ProdID 1 and 2 are Alfa and Bravo, at 4 and 3 in this descending set. FindLast comes from
    // the end and meets Alfa first; FindPrev then goes on to Bravo.
    EXPECT_TRUE(rs.FindLast(QStringLiteral("ProdID < 3")));
    EXPECT_EQ(NameAt(rs), QStringLiteral("Alfa"));
    EXPECT_TRUE(rs.FindPrev(QStringLiteral("ProdID < 3")));
    EXPECT_EQ(NameAt(rs), QStringLiteral("Bravo"));
}

} // namespace

// A set opened on rows given, as a listing of what a grid showed: those rows only, in the order given,
// each as stored now; an ORDER BY sorts them first, rows alike keeping the order given.
TEST_F(RecordsetNavigation, OpenedOnRowsGivenItReadsThoseRowsAsStoredNow) {
    CDaoRecordset all(&m_db);
    all.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products"));
    const std::vector<std::int64_t> rowids = all.Rowids(); // Alfa to Echo
    all.Close();
    // Delta, Alfa, Echo, Bravo: neither the order of the names nor that of the rowids, so the
    // results show which order was followed. Foxtrot, added after the rowids were taken, must not
    // turn up.
    const std::vector<std::int64_t> given = {rowids[3], rowids[0], rowids[4], rowids[1]};
    AddProduct(m_db, QStringLiteral("Foxtrot"));
    CDaoDatabase other;
    other.Open(Path());
    other.Execute(QStringLiteral("UPDATE Products SET ProductName = 'Bravo 2', Category = 'Drink' "
                                 "WHERE ProductName = 'Bravo'"),
                  dbFailOnError);
    other.Execute(QStringLiteral("UPDATE Products SET Category = 'Drink' WHERE ProductName = 'Delta'"),
                  dbFailOnError);
    other.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName = 'Echo'"), dbFailOnError);
    // Walks from the current record to the end and leaves the recordset at EOF, so it gives the
    // full list only right after an open or a Requery.
    const auto names = [this](CDaoRecordset &rs) {
        QStringList list;
        for (; !rs.IsEOF(); rs.MoveNext())
            list << NameAt(rs);
        return list;
    };
    struct Case {
        const char *sql;
        QStringList names;
    };
    // Echo is deleted, so the rows given come down to Delta (Drink), Alfa (Food) and Bravo 2
    // (Drink). Sorted by Category the two Drinks come first, and being alike they keep the order
    // given, Delta before Bravo 2. With Category descending Alfa leads, and the second sort field
    // puts Bravo 2 before Delta.
    const Case cases[] = {
        {"SELECT * FROM Products", {"Delta", "Alfa", "Bravo 2"}},
        {"Products", {"Delta", "Alfa", "Bravo 2"}},
        {"SELECT ProductName, Category FROM Products ORDER BY Category", {"Delta", "Bravo 2", "Alfa"}},
        {"SELECT * FROM Products ORDER BY Category DESC, ProductName", {"Alfa", "Bravo 2", "Delta"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        CDaoRecordset rs(&m_db);
        rs.OpenOnRows(dbOpenDynaset, QString::fromLatin1(c.sql), given);
        EXPECT_EQ(names(rs), c.names);
    }
    CDaoRecordset rs(&m_db);
    rs.OpenOnRows(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY Category"), given);
    other.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName = 'Delta'"), dbFailOnError);
    // Uses the rows given at the open again and sorts them anew, without the deleted Delta.
    rs.Requery();
    EXPECT_EQ(names(rs), QStringList({"Bravo 2", "Alfa"})) << "the same rows again, one gone";
    // New parameter values are refused for a set opened on rows given.
    EXPECT_THROW(rs.Requery({COleVariant::FromString(QStringLiteral("Alfa"))}), CDaoException);

    CDaoRecordset none(&m_db);
    // An empty list means no rows, not every row of the table.
    none.OpenOnRows(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProductName"), {});
    EXPECT_TRUE(none.IsBOF() && none.IsEOF());
    // A WHERE or a LIMIT would leave out some of the rows given. Such a query is refused, and the
    // recordset stays closed.
    for (const char *narrowed : {"SELECT * FROM Products WHERE Category = 'Food'",
                                 "SELECT * FROM Products ORDER BY ProductName LIMIT 2"}) {
        CDaoRecordset refused(&m_db);
        EXPECT_THROW(refused.OpenOnRows(dbOpenDynaset, QString::fromLatin1(narrowed), given), CDaoException)
            << narrowed;
        EXPECT_FALSE(refused.IsOpen());
    }
}

// A keyset that reads the rows' own key with their rowids tells, of the rows it read, those that are
// another record now: one another user put in a freed rowid, or whose key was changed.
TEST_F(RecordsetNavigation, AKeysetReadWithItsOwnKeyTellsTheRowsThatAreAnotherRecordNow) {
    MakeTable(m_db, QStringLiteral("Codes"),
              {Field(QStringLiteral("Code"), dbText, 5), Field(QStringLiteral("Label"), dbText, 20)});
    // SQLite gives a new row the highest rowid in use plus one. C3 is the last row, so once it is
    // deleted C9 gets the rowid C3 had, and the rowid alone cannot tell the two records apart.
    const QStringList reuse = {QStringLiteral("DELETE FROM Codes WHERE Code = 'C3'"),
                               QStringLiteral("INSERT INTO Codes (Code, Label) VALUES ('C9', 'theirs')")};
    struct Case {
        const char *what;
        QStringList fields; // read with the keyset
        QStringList others; // another user's statements
        QStringList told;   // the codes, as stored now, of the rows told
    };
    // A row is told when its rowid still exists but one of the fields read with the keyset has
    // another value. So a change of Label counts only where Label was read too, a deleted row is
    // not told, and with no field read there is nothing to compare.
    const Case cases[] = {
        {"another row in the freed rowid of the last", {"Code"}, reuse, {"C9"}},
        {"a key changed", {"Code"}, {"UPDATE Codes SET Code = 'C7' WHERE Code = 'C2'"}, {"C7"}},
        {"another field changed", {"Code"}, {"UPDATE Codes SET Label = 'x' WHERE Code = 'C2'"}, {}},
        {"a row deleted", {"Code"}, {"DELETE FROM Codes WHERE Code = 'C2'"}, {}},
        {"a key of two fields",
         {"Code", "Label"},
         {"UPDATE Codes SET Label = 'x' WHERE Code = 'C2'"},
         {"C2"}},
        {"no field read with the keyset", {}, reuse, {}},
    };
    CDaoDatabase other;
    other.Open(Path());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case puts back the same three rows, as the one before has changed them.
        m_db.Execute(QStringLiteral("DELETE FROM Codes"), dbFailOnError);
        for (const char *code : {"C1", "C2", "C3"})
            m_db.Execute(QStringLiteral("INSERT INTO Codes (Code, Label) VALUES ('%1', 'ours')").arg(code),
                         dbFailOnError);
        CDaoRecordset rs(&m_db);
        // Comes before Open, because the fields are read together with the rowids when the keyset
        // is taken.
        rs.ReadWithKeyset(c.fields);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Codes WHERE Label = 'ours' ORDER BY Code"));
        const std::vector<std::int64_t> read = rs.Rowids();
        for (const QString &statement : c.others)
            other.Execute(statement, dbFailOnError);
        QStringList told;
        for (const std::int64_t rowid : rs.RowsNoLongerAsRead()) {
            EXPECT_NE(std::find(read.begin(), read.end(), rowid), read.end());
            CDaoRecordset row(&m_db);
            // The rowid is looked up in the table as it is now, so the code read is the new one,
            // C9 in the first case and not C3.
            row.Open(dbOpenDynaset, QStringLiteral("SELECT Code FROM Codes WHERE rowid = %1").arg(rowid));
            told << row.GetFieldValue(0).ToString();
        }
        EXPECT_EQ(told, c.told);
    }

    // Kept across Close, taken at a Requery too; a row added through the set is not one it read.
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Codes"));
    // The set is already open, so its present keyset was read without Code; the Requery takes one
    // with it.
    rs.ReadWithKeyset({QStringLiteral("Code")});
    rs.Requery();
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("Code"), QStringLiteral("C5"));
    rs.Update();
    // C5 was added through the set and not read by it, so its change to C6 is not told. The change
    // of C1 to C8 below is.
    other.Execute(QStringLiteral("UPDATE Codes SET Code = 'C6' WHERE Code = 'C5'"), dbFailOnError);
    EXPECT_TRUE(rs.RowsNoLongerAsRead().empty());
    other.Execute(QStringLiteral("UPDATE Codes SET Code = 'C8' WHERE Code = 'C1'"), dbFailOnError);
    EXPECT_EQ(rs.RowsNoLongerAsRead().size(), 1u);
    rs.Close();
    // Only the new keyset knows the code as C8. The change back to C1 is told only because Code
    // was read at this Open too, with no second ReadWithKeyset.
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Codes"));
    other.Execute(QStringLiteral("UPDATE Codes SET Code = 'C1' WHERE Code = 'C8'"), dbFailOnError);
    EXPECT_EQ(rs.RowsNoLongerAsRead().size(), 1u);
}

// More rows than one statement binds values for, sorted by the engine.
TEST_F(RecordsetNavigation, ManyRowsGivenAreSortedInOneStatement) {
    // SQLite by default binds at most 32766 values in a statement, fewer than the 40005 rows given
    // here.
    AddNumberedProducts(m_db, 40000);
    CDaoRecordset all(&m_db);
    all.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products"));
    std::vector<std::int64_t> given = all.Rowids(); // Alfa to Echo, then P00001 to P40000
    // Given last to first, so that rows alike in the sort stand in descending order of their
    // number.
    std::reverse(given.begin(), given.end());
    CDaoRecordset rs(&m_db);
    // The cast drops the fraction, so all prices below 1000 sort as 0 and keep the order given:
    // from the reversed list P00999 comes before P00998. P40000 alone reaches 40 and is last,
    // although it was the first row given.
    rs.OpenOnRows(dbOpenDynaset,
                  QStringLiteral("SELECT * FROM Products ORDER BY CAST(UnitPrice / 1000 AS INTEGER)"), given);
    ASSERT_EQ(rs.GetRecordCount(), 40005);
    EXPECT_EQ(NameAt(rs), QStringLiteral("P00999")) << "the lowest thousand, in the order given";
    rs.MoveLast();
    EXPECT_EQ(NameAt(rs), QStringLiteral("P40000"));
}
