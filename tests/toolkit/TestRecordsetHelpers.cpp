/*
 * Checks the functions that read a DAO recordset for the grid: finding its last position, closing
 * it, finding a field by name and turning a stored value into display text. The fixture fills an
 * Orders table with three rows, and each test opens its own recordset on it. Expected indexes and
 * texts depend on the column order and the row values set up there.
 */
#include "TestGridFixture.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/RecordsetHelpers.h"

#include <gtest/gtest.h>

namespace {

class RecordsetHelpersTest : public ::testing::Test {
protected:
    RecordsetHelpersTest() {
        // Tests address fields by this order, for example 1 for ShipName and 4 for Freight.
        // UpdateDate has a date's name but holds text.
        db.CreateTable(QStringLiteral("Orders"), {{QStringLiteral("OrderID"), dbLong, 4},
                                                  {QStringLiteral("ShipName"), dbText, 40},
                                                  {QStringLiteral("ShipDate"), dbLong, 4},
                                                  {QStringLiteral("OrderDateTime"), dbLong, 4},
                                                  {QStringLiteral("Freight"), dbCurrency, 8},
                                                  {QStringLiteral("UpdateDate"), dbText, 10},
                                                  {QStringLiteral("Shipped"), dbBoolean, 1}});
        // 832564 is 2001 * 416 + 4 * 32 + 20, so 20/04/2001. The date with time is that number
        // times 1440 plus the minutes of the day: 832564 * 1440 + 845 = 1198893005, and 845
        // minutes are 14:05.
        db.Execute(QStringLiteral(
            "INSERT INTO Orders VALUES (1, 'Vins', 832564, 1198893005, 12.5, '2001-04-20', -1)"));
        db.Execute(QStringLiteral("INSERT INTO Orders VALUES (2, NULL, 0, 0, -3.456, NULL, 0)"));
        db.Execute(QStringLiteral("INSERT INTO Orders VALUES (3, 'Toms', 0, 0, 0, NULL, 0)"));
    }

    PinnedLocale locale;
    GridTestDatabase db;
};

TEST_F(RecordsetHelpersTest, LastRecordPositionMovesOntoTheLastRecord) {
    auto set = db.Open(QStringLiteral("SELECT * FROM Orders"));
    EXPECT_EQ(GetLastRecordPosition(set.get()), 2);
    // OrderID 3 shows that the call leaves the cursor on the last row and does not put it back.
    EXPECT_EQ(set->GetFieldValue(0).ToLong(), 3);
    db.CreateNumberedTable(QStringLiteral("Empty"), 0);
    auto empty = db.Open(QStringLiteral("SELECT * FROM Empty"));
    EXPECT_EQ(GetLastRecordPosition(empty.get()), -1);
    EXPECT_EQ(GetLastRecordPosition(nullptr), -1);
    // A recordset that was never opened gives -1, the same answer as null or no rows.
    CDaoRecordset neverOpened(&db.m_db);
    EXPECT_EQ(GetLastRecordPosition(&neverOpened), -1);
}

TEST_F(RecordsetHelpersTest, CloseRecordsetClosesQuietly) {
    CDaoRecordset neverOpened(&db.m_db);
    // Having nothing to close counts as success.
    EXPECT_TRUE(CloseRecordset(&neverOpened));
    EXPECT_TRUE(CloseRecordset(nullptr));
    auto set = db.Open(QStringLiteral("SELECT * FROM Orders"));
    EXPECT_TRUE(CloseRecordset(set.get()));
    EXPECT_FALSE(set->IsOpen());
}

TEST_F(RecordsetHelpersTest, FindFieldIndexMatchesSourceNames) {
    auto set = db.Open(QStringLiteral("SELECT * FROM Orders"));
    struct Case {
        const char *name;
        bool partial;
        int index;
    };
    // Upper and lower case are treated alike. Without partial the whole name must match, so Ship
    // finds nothing; with it the first column holding the text wins, so ship gives 1 for ShipName
    // and not 2 for ShipDate.
    const Case cases[] = {
        {"shipdate", false, 2}, {"SHIPNAME", false, 1}, {"Ship", false, -1},
        {"ship", true, 1},      {"datetime", true, 3},  {"Missing", true, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindFieldIndex(set.get(), QLatin1String(c.name), c.partial), c.index);
    }
}

TEST_F(RecordsetHelpersTest, CurrencyFieldsShowTheirDisplayForm) {
    auto set = db.Open(QStringLiteral("SELECT * FROM Orders"));
    EXPECT_EQ(FormatCurrencyField(set.get(), QStringLiteral("12.5"), 4, QString()), QStringLiteral("12.50"));
    // With index -1 the field is found by its name instead.
    EXPECT_EQ(FormatCurrencyField(set.get(), QStringLiteral("12.5"), -1, QStringLiteral("Freight")),
              QStringLiteral("12.50"));
    // Field 1 is a text field, so the value comes back unchanged.
    EXPECT_EQ(FormatCurrencyField(set.get(), QStringLiteral("12.5"), 1, QString()), QStringLiteral("12.5"));
}

TEST_F(RecordsetHelpersTest, DisplayTextOfEachField) {
    auto set = db.Open(QStringLiteral("SELECT * FROM Orders"));
    struct Case {
        int row;
        int field;
        const char *text;
    };
    // Row 1 covers the special values: NULL shows as empty, a stored date of 0 as 00/00/0000, and
    // -3.456 is rounded to two places. Field -1 gives an empty text.
    const Case cases[] = {
        {0, 0, "1"},          {0, 1, "Vins"},       {0, 2, "20/04/2001"}, {0, 3, "20/04/2001,14:05"},
        {0, 4, "12.50"},      {0, 5, "2001-04-20"}, {0, 6, "ON"},         {1, 1, ""},
        {1, 2, "00/00/0000"}, {1, 4, "-3.46"},      {1, 6, "OFF"},        {0, -1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + ":" + std::to_string(c.field));
        // The cases jump between rows, the last one back to row 0, so each sets the cursor itself.
        set->SetAbsolutePosition(c.row);
        EXPECT_EQ(GetFieldDisplayText(set.get(), c.field).toStdString(), std::string(c.text));
    }
    set->Edit();
    set->SetFieldValue(1, QStringLiteral("Edited"));
    // During an edit the pending value is shown, not the stored Vins.
    EXPECT_EQ(GetFieldDisplayText(set.get(), 1), QStringLiteral("Edited"));
    set->CancelUpdate();
    db.CreateNumberedTable(QStringLiteral("Empty"), 0);
    auto empty = db.Open(QStringLiteral("SELECT * FROM Empty"));
    EXPECT_EQ(GetFieldDisplayText(empty.get(), 1), QString());
}

TEST_F(RecordsetHelpersTest, WithAGridTheGridsTextCounts) {
    RecordingOwner owner;
    // A text field whose name holds DATE is no column the grid takes; leave it out here.
    auto set =
        db.Open(QStringLiteral("SELECT OrderID, ShipName, ShipDate, OrderDateTime, Freight FROM Orders"));
    int settings[GridSettings::kSize] = {};
    settings[0] = -1;
    // Declared after owner and set, so it is destroyed before both objects it was given.
    CRecordGrid grid(&owner, 0x800F, 5, 7, set.get(), 3, settings, 0, -1, nullptr, false, 0, 20, 0);
    grid.SetFieldText(QStringLiteral("Typed"), 1);
    // The recordset still holds Vins here; the text in the grid's cell takes precedence.
    EXPECT_EQ(GetFieldDisplayText(set.get(), &grid, 1), QStringLiteral("Typed"));
    EXPECT_EQ(GetFieldDisplayText(set.get(), &grid, 2), QStringLiteral("20/04/2001"));
    // Without a grid the text comes from the recordset, as in the call with two arguments.
    EXPECT_EQ(GetFieldDisplayText(set.get(), nullptr, 4), QStringLiteral("12.50"));
    EXPECT_EQ(GetFieldDisplayText(set.get(), &grid, -1), QString());
}

} // namespace
