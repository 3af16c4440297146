// What a grid shows, kept apart from what its search block holds since, and the listing of those rows
// in the grid's order when records were added since the last re-query.
#include "TestGridFixture.h"
#include "platform/dao/CDaoRecordset.h"
#include "toolkit/ShownRows.h"

#include <gtest/gtest.h>

namespace {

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
    order.fill(-1);
    order[0] = column;
    return order;
}

// The view's re-query: criteria from the block, kept as shown.
ShownRows Requeried(const SearchSortBlock &block, const SortOrder &order) {
    ShownRows shown;
    shown.Take(CriteriaBuilder::Build(block, 2, order, true), block, order);
    return shown;
}

QStringList Names(CDaoRecordset &set) {
    QStringList names;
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
    block.values[1] = QStringLiteral("typed and cancelled");
    block.ascending = false;
    EXPECT_TRUE(shown.SearchActive());
    EXPECT_TRUE(shown.SortActive());
    EXPECT_EQ(shown.Search().values[1], QStringLiteral("Ha"));
    EXPECT_TRUE(shown.Search().ascending);
    EXPECT_EQ(shown.Order()[0], 1);
    EXPECT_EQ(shown.Condition().trimmed(), QStringLiteral("\"Name\" Like 'Ha*'"));
    shown.DropSort();
    EXPECT_FALSE(shown.SortActive());
    EXPECT_EQ(shown.Clause(), shown.Condition());
    EXPECT_EQ(shown.Order()[0], -1);
}

TEST(ShownRows, RowsAddedAtTheGridsEndAreThoseOutOfTheClausesOrder) {
    struct Case {
        const char *what;
        std::vector<std::int64_t> grid, clause, added;
    };
    const Case cases[] = {
        {"same order", {3, 1, 2}, {3, 1, 2}, {}},
        {"none shown", {}, {}, {}},
        {"one added, sorted first", {2, 3, 9}, {9, 2, 3}, {9}},
        {"two added, sorted apart", {1, 2, 3, 10, 11}, {1, 10, 2, 3, 11}, {10, 11}},
        {"added last anyway", {1, 2, 9}, {1, 2, 9}, {}},
        {"a row gone is passed over", {1, 5, 2, 9}, {9, 1, 2}, {9}},
        {"a row the grid has not taken is not listed last", {1, 2}, {1, 7, 2}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShownRows::AddedAtEnd(c.grid, c.clause), c.added);
    }
    std::vector<std::int64_t> many(CriteriaBuilder::kRowsPerBlock + 2);
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = std::int64_t(i + 1);
    std::vector<std::int64_t> rotated(many.begin() + 1, many.end());
    rotated.push_back(many.front());
    EXPECT_TRUE(ShownRows::AddedAtEnd(many, rotated).empty()) << "no statement of that many rows";
}

TEST(ShownRows, AListingShowsRecordsAddedSinceTheRequeryWhereTheGridShowsThem) {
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
        for (const char *name : {"Name 0", "Name 00"}) {
            grid->AddNew();
            grid->SetFieldValue(0, COleVariant(QStringLiteral("%1").arg(grid->GetRecordCount() + 10)));
            grid->SetFieldValue(1, COleVariant(QString::fromLatin1(name)));
            grid->Update();
        }
        CDaoRecordset listing(&db.m_db);
        shown.OpenInGridOrder(listing, statement, *grid);
        EXPECT_EQ(listing.Rowids(), grid->Rowids());
        EXPECT_EQ(Names(listing), Names(*grid));
        db.Execute(QStringLiteral("DELETE FROM Items WHERE ID > 3"));
    }
}
