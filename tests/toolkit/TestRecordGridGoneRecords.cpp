// The grid acts on the record the user chose, found by its key: another user deleting it is told and
// nothing is written or deleted, and another user deleting records before it, which moves it in the
// recordset, never sends a save or a delete to its neighbour.
#include "TestGridFixture.h"

#include "ScriptedUiHost.h"
#include "TestSeed.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/GridMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace {

constexpr char kGone[] = "The record has been deleted by another user.";

class GridGoneRecords : public ::testing::Test {
protected:
    static constexpr int kRows = 6;
    static constexpr int kRecords = 20;

    GridGoneRecords() {
        db.CreateNumberedTable(QStringLiteral("Items"), kRecords);
        other.Open(db.Path(), false, false, QString());
        set = db.Open(QStringLiteral("SELECT * FROM Items ORDER BY ID"));
        under = std::make_unique<GridUnderTest>(owner, *set, kRows);
        host().Reset();
    }
    ~GridGoneRecords() override { other.Close(); }

    RecordGridCore &grid() { return *under->grid; }
    // Every item back as at first, the grid on the first.
    void StartAgain() {
        db.Execute(QStringLiteral("DELETE FROM Items"));
        db.Execute(QStringLiteral("INSERT INTO Items (ID, Name) WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
                                  "SELECT x + 1 FROM n WHERE x < %1) SELECT x, 'Name ' || x FROM n")
                       .arg(kRecords));
        set->Requery();
        grid().ResetToFirst(true);
    }
    ScriptedUiHost &host() { return ScriptedUiHost::Instance(); }
    int CurrentRow() {
        int row, col;
        grid().GetCurrentCell(&row, &col);
        return row;
    }
    // The ID the current row shows: the record the user has chosen.
    int ShownID() { return grid().Cell(CurrentRow(), 0).text.toInt(); }
    void MoveDown(int times) {
        for (int i = 0; i < times; ++i)
            grid().MoveNext();
    }
    void OtherDeletes(int id) {
        other.Execute(QStringLiteral("DELETE FROM Items WHERE ID = %1").arg(id), dbFailOnError);
    }
    // The name typed into the current record's cell and committed, as leaving the cell does.
    void TypeName(const QString &name) {
        grid().BeginEdit();
        grid().SetCurrentColumn(1);
        grid().SetFieldTextAndCommit(name, 1);
    }
    // ID → Name of every stored item.
    std::map<int, std::string> Stored() {
        std::map<int, std::string> items;
        const QStringList ids = db.Column(QStringLiteral("SELECT ID FROM Items ORDER BY ID"));
        const QStringList names = db.Column(QStringLiteral("SELECT Name FROM Items ORDER BY ID"));
        for (int i = 0; i < ids.size(); ++i)
            items[ids[i].toInt()] = names[i].toStdString();
        return items;
    }
    // The current row shows a stored record, as stored.
    void ExpectCursorOnStoredRecord() {
        const std::map<int, std::string> stored = Stored();
        const auto found = stored.find(ShownID());
        ASSERT_NE(found, stored.end()) << "the cursor is on ID " << ShownID();
        EXPECT_EQ(grid().Cell(CurrentRow(), 1).text.toStdString(), found->second);
        EXPECT_EQ(grid().CurrentBookmark(), set->GetBookmark());
    }

    PinnedLocale locale;
    GridTestDatabase db;
    CDaoDatabase other;
    RecordingOwner owner;
    std::unique_ptr<CDaoRecordset> set;
    std::unique_ptr<GridUnderTest> under;
};

enum class Command { SaveByMove, SaveByEndEdit, Delete };

// Runs the command on the current record; a delete asks nothing, a save is answered Yes.
void RunCommand(RecordGridCore &grid, Command command) {
    switch (command) {
    case Command::SaveByMove:
        return grid.MoveNext();
    case Command::SaveByEndEdit:
        grid.EndEdit(true, 2);
        return;
    case Command::Delete:
        grid.m_bSkipDeletePrompt = true;
        return grid.DeleteRecord();
    }
}

TEST_F(GridGoneRecords, ACommandOnARecordAnotherUserDeletedIsToldAndChangesNothing) {
    struct Case {
        const char *name;
        int movesDown;
        Command command;
    };
    const Case cases[] = {
        {"save by moving on, mid page", 3, Command::SaveByMove},
        {"save by ending the edit", 3, Command::SaveByEndEdit},
        {"delete, mid page", 3, Command::Delete},
        {"save of the last record", kRecords - 1, Command::SaveByEndEdit},
        {"delete of the last record", kRecords - 1, Command::Delete},
        {"delete of the first record", 0, Command::Delete},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StartAgain();
        MoveDown(c.movesDown);
        const int chosen = ShownID();
        ASSERT_EQ(chosen, c.movesDown + 1);
        if (c.command != Command::Delete)
            TypeName(QStringLiteral("Typed"));
        OtherDeletes(chosen);
        std::map<int, std::string> expected = Stored();
        host().AnswerBox(IDOK);
        RunCommand(grid(), c.command);
        ASSERT_FALSE(host().Boxes().empty());
        EXPECT_EQ(host().Boxes().back().text.toStdString(), kGone);
        EXPECT_EQ(Stored(), expected) << "no other record may change";
        EXPECT_FALSE(grid().IsEditing());
        EXPECT_TRUE(grid().m_bDaoError);
        ExpectCursorOnStoredRecord();
        EXPECT_EQ(grid().LastIndex(), kRecords - 2);
        host().CheckAllAnswersUsed();
        host().Reset();
    }
}

// Records deleted above the current one move it up in the recordset: the grid must still save onto it
// and delete it, scrolled sideways between, a carried key typed, or a page read in between.
TEST_F(GridGoneRecords, RecordsDeletedBeforeTheCurrentOneNeverSendItsCommandToAnother) {
    struct Case {
        const char *name;
        std::vector<int> deletedBefore;
        bool readPageBetween;
        Command command;
    };
    const Case cases[] = {
        {"one above on the page, save", {3}, false, Command::SaveByEndEdit},
        {"two above, page read again, save", {2, 4}, true, Command::SaveByEndEdit},
        {"two above, page read again, save by moving on", {2, 4}, true, Command::SaveByMove},
        {"one above off the page, delete", {1}, true, Command::Delete},
        {"three above, page read again, delete", {1, 3, 5}, true, Command::Delete},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StartAgain();
        MoveDown(7); // ID 8, on the page's third row, records 1 and 2 above the page
        const int chosen = ShownID();
        ASSERT_EQ(chosen, 8);
        if (c.command != Command::Delete)
            TypeName(QStringLiteral("Typed"));
        for (const int id : c.deletedBefore)
            OtherDeletes(id);
        if (c.readPageBetween) // the sideways scroll and its re-read of the page
            grid().RelayoutColumns(CurrentRow(), 1);
        EXPECT_EQ(ShownID(), chosen) << "the cursor stays on the chosen record";
        std::map<int, std::string> expected = Stored();
        if (c.command == Command::Delete)
            expected.erase(chosen);
        else
            expected[chosen] = "Typed";
        RunCommand(grid(), c.command);
        EXPECT_TRUE(host().Boxes().empty()) << host().Boxes().front().text.toStdString();
        EXPECT_EQ(Stored(), expected);
        EXPECT_FALSE(grid().m_bDaoError);
        if (grid().IsEditing())
            grid().EndEdit(true, 1);
        host().Reset();
    }
}

// Another user deletes and inserts at random while this user moves, saves and deletes: every write
// reaches the record the current row showed when the command began, or none when it had gone.
TEST_F(GridGoneRecords, RandomDeletionsElsewhereNeverRedirectAWrite) {
    const unsigned long long seed = TestSeed("ZARVO_GONE_SEED", 20261217ULL);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (ZARVO_GONE_SEED sets another)");
    std::mt19937_64 random(seed);
    std::map<int, std::string> model = Stored();
    int nextId = 100;
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int pick = int(random() % 10);
        if (model.empty())
            break;
        if (pick < 2) { // another user deletes a record of the model
            auto victim = model.begin();
            std::advance(victim, long(random() % model.size()));
            OtherDeletes(victim->first);
            model.erase(victim);
        } else if (pick == 2) {
            // Past every rowid given out: the engine gives the last one out again once its row is
            // deleted, and a record that comes back under the key of one gone is not this test's.
            other.Execute(
                QStringLiteral("INSERT INTO Items (rowid, ID, Name) VALUES (%1, %1, 'New %1')").arg(nextId),
                dbFailOnError);
            model[nextId] = "New " + std::to_string(nextId);
            ++nextId;
        } else if (pick < 6) {
            const UINT keys[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT};
            grid().OnCellKey(keys[random() % 4]);
        } else if (grid().LastIndex() >= 0) {
            const int chosen = ShownID();
            const bool there = model.count(chosen) != 0;
            const Command command = pick < 9 ? Command::SaveByEndEdit : Command::Delete;
            const QString typed = QStringLiteral("S%1").arg(step);
            if (!there)
                host().AnswerBox(IDOK);
            if (command != Command::Delete)
                TypeName(typed); // a record gone is told as the edit begins
            if (there || command == Command::Delete)
                RunCommand(grid(), command);
            else if (grid().m_bAddMode) // the blank row of a grid whose records all went
                grid().EndEdit(true, 1);
            if (there && command == Command::Delete)
                model.erase(chosen);
            else if (there)
                model[chosen] = typed.toStdString();
            host().CheckAllAnswersUsed();
            if (!there) {
                ASSERT_EQ(host().Boxes().size(), 1u);
                EXPECT_EQ(host().Boxes().front().text.toStdString(), kGone);
            } else {
                ASSERT_TRUE(host().Boxes().empty()) << host().Boxes().front().text.toStdString();
            }
            host().Reset();
        }
        ASSERT_EQ(Stored(), model);
        ASSERT_FALSE(grid().m_bEditMode);
        // Every record the grid had is gone: it opened a blank one; the user searches again.
        if (grid().LastIndex() < 0) {
            set->Requery();
            grid().EndEdit(true, 1);
        }
    }
}

} // namespace
