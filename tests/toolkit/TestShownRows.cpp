// What a grid shows, kept apart from what its search block holds since, and the listing of its rows in
// its order, whatever was added, changed or deleted since the last re-query.
#include "TestGridFixture.h"
#include "platform/dao/CDaoRecordset.h"
#include "toolkit/ShownRows.h"

#include <gtest/gtest.h>

namespace {

// The index in names and types is the column number that values, the sort order and GetFieldValue
// use in these tests, so 1 means Name throughout.
SearchSortBlock NamesBlock() {
    SearchSortBlock block;
    block.names[0] = QStringLiteral("ID");
    block.types[0] = dbLong;
    block.names[1] = QStringLiteral("Name");
    block.types[1] = dbText;
    return block;
}

SortOrder ByColumn(int column) {
    SortOrder order;
    // A slot holding -1 names no column. ByColumn(1) gives 1 followed by -1s, and ByColumn(-1)
    // gives an order with no sort at all, which the unsorted case below relies on.
    order.fill(-1);
    order[0] = column;
    return order;
}

// The view's re-query: criteria from the block, kept as shown.
ShownRows Requeried(const SearchSortBlock &block, const SortOrder &order) {
    ShownRows shown;
    // The column count of 2 must match the columns that NamesBlock fills in.
    shown.Take(CriteriaBuilder::Build(block, 2, order, true), block, order);
    return shown;
}

QStringList Names(CDaoRecordset &set) {
    QStringList names;
    // Rewinding first makes the result independent of where the set stood, but the set is left at
    // its end afterwards.
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
        names << set.GetFieldValue(1).ToString();
    return names;
}

} // namespace

TEST(ShownRows, KeepsTheSearchItWasTakenWithWhateverTheBlockHoldsSince) {
    SearchSortBlock block = NamesBlock();
    block.values[1] = QStringLiteral("Ha");
    const SortOrder order = ByColumn(1);
    ShownRows shown = Requeried(block, order);
    // These edits come after Take, so the checks below fail if ShownRows merely refers to the
    // caller's block.
    block.values[1] = QStringLiteral("typed and cancelled");
    block.ascending = false;
    EXPECT_TRUE(shown.SearchActive());
    EXPECT_TRUE(shown.SortActive());
    EXPECT_EQ(shown.Search().values[1], QStringLiteral("Ha"));
    EXPECT_TRUE(shown.Search().ascending);
    EXPECT_EQ(shown.Order()[0], 1);
    EXPECT_EQ(shown.Condition().trimmed(), QStringLiteral("\"Name\" Like 'Ha*'"));
    // Dropping the sort must leave the search alone: the clause shrinks to the bare condition and
    // the first order slot goes back to -1.
    shown.DropSort();
    EXPECT_FALSE(shown.SortActive());
    EXPECT_EQ(shown.Clause(), shown.Condition());
    EXPECT_EQ(shown.Order()[0], -1);
}

TEST(ShownRows, AListingHoldsTheGridsRowsAsStoredNowInTheGridsOrder) {
    GridTestDatabase db;
    db.CreateNumberedTable(QStringLiteral("Items"), 3);
    struct Case {
        const char *what;
        const char *search;
        int sortColumn;
    };
    for (const Case c :
         {Case{"sorted by name", "", 1}, Case{"searched and sorted", "Name", 1}, Case{"unsorted", "", -1}}) {
        SCOPED_TRACE(c.what);
        SearchSortBlock block = NamesBlock();
        block.values[1] = QString::fromLatin1(c.search);
        const ShownRows shown = Requeried(block, ByColumn(c.sortColumn));
        const auto statement = [](const QString &clause) {
            return CriteriaBuilder::BuildSql(QStringLiteral("SELECT * "), QStringLiteral("Items"), clause,
                                             false);
        };
        auto grid = db.Open(statement(shown.Clause()));
        // Added here, they stand at the grid's end; changed or added elsewhere, the grid keeps its rows.
        for (const char *name : {"Name 0", "Name 00"}) {
            grid->AddNew();
            // Each new ID is above 10, so the delete at the end of the pass catches both rows.
            // Their names sort ahead of "Name 2", so a listing that sorted afresh would not leave
            // them at the end.
            grid->SetFieldValue(0, COleVariant(QStringLiteral("%1").arg(grid->GetRecordCount() + 10)));
            grid->SetFieldValue(1, COleVariant(QString::fromLatin1(name)));
            grid->Update();
        }
        // "Zulu" no longer fits the search for "Name" and would sort last. Running the grid's
        // clause again would lose or move the row, while the listing must keep it in place with
        // its new name.
        db.Execute(QStringLiteral("UPDATE Items SET Name = 'Zulu' WHERE ID = 2"));
        db.Execute(QStringLiteral("INSERT INTO Items (ID, Name) VALUES (99, 'Name 000')"));
        CDaoRecordset listing(&db.m_db);
        // The statement carries no condition or sort, so both the choice of rows and their order
        // have to come from the grid.
        ShownRows::OpenListing(listing, statement(QString()), *grid);
        EXPECT_EQ(listing.Rowids(), grid->Rowids());
        const QStringList names = Names(listing);
        EXPECT_EQ(names, Names(*grid));
        EXPECT_TRUE(names.contains(QStringLiteral("Zulu")));
        EXPECT_FALSE(names.contains(QStringLiteral("Name 000")));
        // The three cases share one database, so each pass puts the table back as it found it for
        // the next.
        db.Execute(QStringLiteral("DELETE FROM Items WHERE ID > 3"));
        db.Execute(QStringLiteral("UPDATE Items SET Name = 'Name 2' WHERE ID = 2"));
    }
}
