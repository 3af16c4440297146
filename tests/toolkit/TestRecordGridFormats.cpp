// What the grid shows and writes for packed dates and Yes/No fields, and its hint line while editing.
#include "TestGridFixture.h"

#include "ScriptedUiHost.h"

#include <gtest/gtest.h>

namespace {

// Both records are on the grid's page from the start, so a test names a cell by row 0 or 1 and a
// column in table order: 1 is ShipDate, 2 is Shipped, 3 is Mode.
class GridFormats : public ::testing::Test {
protected:
    GridFormats() {
        db.CreateTable(QStringLiteral("Shipments"), {{"ShipmentID", dbLong, 4},
                                                     {"ShipDate", dbLong, 4},
                                                     {"Shipped", dbBoolean, 1, false, "In (Yes, No)"},
                                                     {"Mode", dbText, 5, false, "In (\"Air\",\"Sea\")"}});
        // A packed date is year * 416 + month * 32 + day, so 20 April 2001 is stored as 832564.
        // The largest month and day give 12 * 32 + 31 = 415, which stays below 416, so no two
        // dates share a number. Record 2 has 0 for its date.
        db.Execute(QStringLiteral("INSERT INTO Shipments VALUES (1, %1, -1, 'Air'), (2, 0, 0, 'Sea')")
                       .arg(2001 * 416 + 4 * 32 + 20));
        set = db.Open(QStringLiteral("SELECT * FROM Shipments ORDER BY ShipmentID"));
        under = std::make_unique<GridUnderTest>(owner, *set, 5, 2000, false, 0, true);
    }
    RecordGridCore &grid() { return *under->grid; }

    // The order of these members matters: the grid is built on owner and *set, so under comes last
    // and is destroyed first.
    PinnedLocale locale;
    GridTestDatabase db;
    RecordingOwner owner;
    std::unique_ptr<CDaoRecordset> set;
    std::unique_ptr<GridUnderTest> under;
};

TEST_F(GridFormats, PackedDatesAndYesNoWordsAreShownInTheirDisplayForm) {
    EXPECT_EQ(grid().Cell(0, 1).text, QStringLiteral("20/04/2001"));
    EXPECT_EQ(grid().Cell(1, 1).text, QStringLiteral("00/00/0000"));
    EXPECT_EQ(grid().Cell(0, 2).text, QStringLiteral("Yes"));
    EXPECT_EQ(grid().Cell(1, 2).text, QStringLiteral("No"));
}

TEST_F(GridFormats, ADateTypedInTheUsersOrderIsStoredPacked) {
    grid().BeginEdit();
    grid().OnCellClicked(0, 1);
    TypeInto(grid(), 0, 1, QStringLiteral("21/04/2001"));
    // Clicking the next cell of the same row leaves the date cell with the edit still open, so one
    // EndEdit covers both fields.
    grid().OnCellClicked(0, 2);
    TypeInto(grid(), 0, 2, QStringLiteral("No"));
    EXPECT_TRUE(grid().EndEdit(true, 2));
    EXPECT_EQ(db.Column(QStringLiteral("SELECT ShipDate, Shipped FROM Shipments WHERE ShipmentID = 1")),
              QStringList{QString::number(2001 * 416 + 4 * 32 + 21)});
    EXPECT_EQ(db.Column(QStringLiteral("SELECT ShipDate, Shipped FROM Shipments WHERE ShipmentID = 1"), 1),
              QStringList{"False"});
    EXPECT_EQ(grid().Cell(0, 1).text, QStringLiteral("21/04/2001"));
}

TEST_F(GridFormats, ADateThatDoesNotExistIsRefused) {
    grid().BeginEdit();
    grid().OnCellClicked(0, 1);
    // April has 30 days. The packing itself would take day 31 (832575, one below the number for
    // day 0 of May), so only a calendar check can refuse it.
    TypeInto(grid(), 0, 1, QStringLiteral("31/04/2001"));
    // The answer is queued first because the box comes up inside CommitCell.
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    EXPECT_FALSE(grid().CommitCell(0, 1));
    EXPECT_TRUE(ScriptedUiHost::Instance().Boxes().back().text.startsWith(
        QStringLiteral("Date not in correct format or invalid !!")));
    // The place to look names this desktop's setting, not a Windows one.
    EXPECT_TRUE(ScriptedUiHost::Instance().Boxes().back().text.endsWith(QStringLiteral(
        "\nIf Format not shown, check Region & Language (LC_TIME) format.\nFormat : dd/mm/yyyy")));
    EXPECT_EQ(db.Column(QStringLiteral("SELECT ShipDate FROM Shipments WHERE ShipmentID = 1")),
              QStringList{QString::number(2001 * 416 + 4 * 32 + 20)});
}

TEST_F(GridFormats, TheHintLineShowsTheCurrentFieldsRuleWhileEditing) {
    EXPECT_EQ(grid().HintText(), QString());
    grid().BeginEdit();
    struct Case {
        int col;
        const char *hint;
    };
    // ShipmentID has no rule, so its hint is empty. In Mode's rule each double quote is shown as a
    // space, which turns ("Air","Sea") into ( Air , Sea ).
    const Case cases[] = {{0, ""}, {1, "dd/mm/yyyy"}, {3, "In ( Air , Sea )"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.col);
        grid().OnCellClicked(0, c.col);
        EXPECT_EQ(grid().HintText(), QString::fromLatin1(c.hint));
    }
    EXPECT_TRUE(grid().EndEdit(true, 0));
    EXPECT_EQ(grid().HintText(), QString());
}

} // namespace
