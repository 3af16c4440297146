// A delete removes only the record the user was shown: any field another writer changed since the row
// was painted refuses it, on screen or scrolled off, a trailing field without a column too; a field
// written again with the value it had, or the grid's own save, never does.
#include "TestGridFixture.h"

#include "ScriptedUiHost.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/GridMessages.h"

#include <gtest/gtest.h>

namespace {

// The refusal has to begin with this text; the changed fields follow it, so each case checks the
// prefix and its own field separately.
constexpr char kRefused[] = "Another user changed this record";

// Fixture for one table that is refilled for each case, since a delete or another writer's update
// changes the rows the next case needs. Build must run before grid(), SaveHere or ScrollOver,
// because grid() dereferences what Build creates.
class GridDeleting : public ::testing::Test {
protected:
    GridDeleting() {
        // One field of each kind the comparison has to handle. The order matters: the tests
        // address Town as 2, Price as 3 and Photo as 7, and Photo must stay last to be the
        // trailing field.
        db.CreateTable(QStringLiteral("Items"), {{"ItemID", dbText, 5},
                                                 {"Name", dbText, 20},
                                                 {"Town", dbText, 20},
                                                 {"Price", dbDouble, 8},
                                                 {"Sold", dbDate, 8},
                                                 {"Active", dbBoolean, 1},
                                                 {"Notes", dbMemo},
                                                 {"Photo", dbLongBinary}});
    }
    // Two items; the grid over them is narrower than its fields, the photo a trailing field it does
    // not show. scrolled: the user went right to the last column first.
    void Build(bool scrolled) {
        host().Reset();
        // The grid works on *set, so it goes before the recordset does.
        under.reset();
        set.reset();
        db.Execute(QStringLiteral("DELETE FROM Items"));
        db.Execute(QStringLiteral(
            "INSERT INTO Items VALUES ('I1', 'Zoë', 'Łódź', 2.675, '2024-02-29', 1, 'große Straße', "
            "X'424D0102'), ('I2', 'Bo', NULL, 0.1, NULL, 0, NULL, NULL)"));
        // The sort puts I1 first, so a fresh grid stands on I1 and a single MoveNext reaches I2.
        set = db.Open(QStringLiteral("SELECT * FROM Items ORDER BY ItemID"));
        under = std::make_unique<GridUnderTest>(owner, *set, 4, 260, false, 1);
        ASSERT_LT(grid().Layout().VisibleCols(), grid().Layout().FieldCount());
        // Starts at 1 because a new grid stands on field 0, which takes one key press fewer than
        // there are fields. With scrolled false the body never runs.
        for (int field = 1; scrolled && field < grid().Layout().FieldCount(); ++field)
            grid().OnCellKey(VK_RIGHT);
        // Proves that the two variants really differ: a first field above 0 when scrolled, exactly
        // 0 when not.
        ASSERT_EQ(grid().Layout().FirstField() > 0, scrolled);
        owner.Clear();
    }
    // Counts by a query of its own, not through the grid's recordset, so it tells what is stored:
    // 1 while the record exists, 0 once deleted.
    int Items(const char *id) {
        return int(db.Column(QStringLiteral("SELECT ItemID FROM Items WHERE ItemID = '%1'")
                                 .arg(QLatin1String(id)))
                       .size());
    }
    void SaveHere();
    // The current cell's column counts from the left edge of the screen, so the first visible
    // field is added: first field 3 with column 2 is field 5.
    int CurrentField() {
        int row, col;
        grid().GetCurrentCell(&row, &col);
        return grid().Layout().FirstField() + col;
    }
    void ScrollOver() {
        // Left first, because a scrolled grid already stands at the right end and would otherwise
        // bring no further column into view.
        while (CurrentField() > 0)
            grid().OnCellKey(VK_LEFT);
        while (CurrentField() < grid().Layout().FieldCount() - 1)
            grid().OnCellKey(VK_RIGHT);
        ASSERT_GT(grid().Layout().FirstField(), 0);
    }
    RecordGridCore &grid() { return *under->grid; }
    ScriptedUiHost &host() { return ScriptedUiHost::Instance(); }

    // Members are destroyed in reverse order, so the grid goes first, then its recordset, then the
    // owner and the database they use. Keep this order when adding one.
    PinnedLocale locale;
    GridTestDatabase db;
    RecordingOwner owner;
    std::unique_ptr<CDaoRecordset> set;
    std::unique_ptr<GridUnderTest> under;
};

// The grid's own save, its owner's picture with it: saved here is seen here.
void GridDeleting::SaveHere() {
    owner.Answer = [this](UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_GRID_HASPENDING)
            return 1;
        // RECORDCHANGED also arrives when nothing is being saved, so IsSaving limits the picture
        // to the save itself.
        if (message == WM_GRID_RECORDCHANGED && grid().IsSaving()) {
            // Edit is called only when no edit is open, so that fields already placed in the
            // buffer are not lost.
            if (set->GetEditMode() == dbEditNone)
                set->Edit();
            // These bytes differ from the inserted picture and from the one a case writes later,
            // so a comparison with an outdated picture would show. The length is given because the
            // data is binary.
            set->SetFieldValue(7, COleVariant::FromBytes(QByteArray("BM\x05\x06", 4)));
        }
        return 0;
    };
    grid().BeginEdit();
    grid().SetFieldText(QStringLiteral("3.5"), 3);
    grid().SetFieldText(QStringLiteral("Kraków"), 2);
    EXPECT_TRUE(grid().EndEdit(true, 2));
    // Removed before the delete under test, which would otherwise get these answers too.
    owner.Answer = nullptr;
    // Checks that the save reached the table; otherwise the cases that build on it would prove
    // nothing.
    EXPECT_EQ(db.Column(QStringLiteral("SELECT Town FROM Items WHERE ItemID = 'I1'")),
              QStringList{QStringLiteral("Kraków")});
    host().Reset();
}

TEST_F(GridDeleting, AnyFieldChangedSinceTheRowWasShownRefusesTheDeleteScrolledOrNot) {
    enum Before { kNothing, kSavedHere };
    // Read again: as the owner does after its program wrote the row; scrolled over: the user went to
    // the first column and then right to the last.
    enum After { kAsShown, kReadAgain, kScrolledOver };
    // A null change means no other writer; a null stored means the delete must succeed with the
    // question as its only box.
    struct Case {
        const char *what;
        const char *id;
        Before before;
        const char *change; // another writer's, after the row was painted
        After after;
        const char *stored; // what the refusal names; none: the delete goes
    };
    // The refusal names the field with its stored value: NULL gives an empty value, hence "Name: "
    // and a line end, and a picture gives only "changed". Scrolling tells the two kinds apart: a
    // memo brought into view has been shown with its new text, so its delete goes, while the photo
    // has no column and still refuses.
    const Case cases[] = {
        {"non-ASCII text", "I1", kNothing, "UPDATE Items SET Town = 'Kraków' WHERE ItemID = 'I1'", kAsShown,
         "Town: Kraków"},
        {"text to NULL", "I1", kNothing, "UPDATE Items SET Name = NULL WHERE ItemID = 'I1'", kAsShown,
         "Name: \n"},
        {"NULL to text", "I2", kNothing, "UPDATE Items SET Town = 'Åre' WHERE ItemID = 'I2'", kAsShown,
         "Town: Åre"},
        {"a double below the shown decimals", "I1", kNothing,
         "UPDATE Items SET Price = 2.6750001 WHERE ItemID = 'I1'", kAsShown, "Price: "},
        {"a date", "I1", kNothing, "UPDATE Items SET Sold = '2024-03-01' WHERE ItemID = 'I1'", kAsShown,
         "Sold: 01/03/2024"},
        {"a NULL date", "I2", kNothing, "UPDATE Items SET Sold = '2024-03-01' WHERE ItemID = 'I2'", kAsShown,
         "Sold: 01/03/2024"},
        {"a boolean", "I2", kNothing, "UPDATE Items SET Active = 1 WHERE ItemID = 'I2'", kAsShown, "Active: "},
        {"a memo", "I1", kNothing, "UPDATE Items SET Notes = 'große Straße 2' WHERE ItemID = 'I1'", kAsShown,
         "Notes: große Straße 2"},
        {"a trailing picture", "I1", kNothing, "UPDATE Items SET Photo = X'424D0103' WHERE ItemID = 'I1'",
         kAsShown, "Photo: changed"},
        {"a trailing picture from none", "I2", kNothing, "UPDATE Items SET Photo = X'00' WHERE ItemID = 'I2'",
         kAsShown, "Photo: changed"},
        {"a picture changed after a save here", "I1", kSavedHere,
         "UPDATE Items SET Photo = X'424D0103' WHERE ItemID = 'I1'", kAsShown, "Photo: changed"},
        {"a trailing picture, then every column scrolled over", "I1", kNothing,
         "UPDATE Items SET Photo = X'424D0103' WHERE ItemID = 'I1'", kScrolledOver, "Photo: changed"},
        {"a memo, then scrolled into view", "I1", kNothing,
         "UPDATE Items SET Notes = 'große Straße 2' WHERE ItemID = 'I1'", kScrolledOver, nullptr},
        {"every field written again as it was", "I1", kNothing,
         "UPDATE Items SET Name = Name, Town = Town, Price = Price, Sold = Sold, Active = Active, Notes = "
         "Notes, Photo = Photo",
         kAsShown, nullptr},
        {"NULLs written again", "I2", kNothing,
         "UPDATE Items SET Town = NULL, Sold = NULL, Notes = NULL, Photo = NULL WHERE ItemID = 'I2'", kAsShown,
         nullptr},
        {"saved here, a picture with it", "I1", kSavedHere, nullptr, kAsShown, nullptr},
        {"written and read again", "I1", kSavedHere, "UPDATE Items SET Notes = 'booked' WHERE ItemID = 'I1'",
         kReadAgain, nullptr},
    };
    for (const bool scrolled : {false, true})
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (scrolled ? ", scrolled" : ""));
            Build(scrolled);
            // A failed ASSERT inside Build returns from Build only, so the test has to stop itself
            // before it uses a half-built grid.
            if (HasFatalFailure())
                return;
            // The save comes before the move because SaveHere edits and checks I1, the record a
            // new grid stands on.
            if (c.before == kSavedHere)
                SaveHere();
            // Wrapped to compare the text; comparing the two char pointers would compare
            // addresses.
            if (QLatin1String(c.id) == QLatin1String("I2"))
                grid().MoveNext();
            // Runs after the row is current and painted, so the grid still holds the old values
            // when the table changes.
            if (c.change)
                db.Execute(QString::fromUtf8(c.change));
            if (c.after == kReadAgain)
                grid().ResetToFirst(false);
            if (c.after == kScrolledOver)
                ScrollOver();
            // Answers are used in order: Yes to the delete question, then OK to the refusal if one
            // is expected.
            host().AnswerBox(IDYES);
            if (c.stored)
                host().AnswerBox(IDOK);
            grid().DeleteRecord();
            if (!c.stored) {
                EXPECT_EQ(host().Boxes().size(), 1u) << host().Boxes().back().text.toStdString();
                EXPECT_EQ(Items(c.id), 0);
                continue;
            }
            // Fatal on a mismatch, since the last box would then not be the refusal that the next
            // lines read.
            ASSERT_EQ(host().Boxes().size(), 2u);
            const QString refusal = host().Boxes().back().text;
            EXPECT_TRUE(refusal.startsWith(QLatin1String(kRefused)) &&
                        refusal.contains(QString::fromUtf8(c.stored)))
                << refusal.toStdString();
            EXPECT_EQ(Items(c.id), 1);
            EXPECT_TRUE(grid().m_bDaoError);
            // Asked again, the user has seen the record as stored: it goes.
            host().Reset();
            // Only one answer is queued: the refusal has brought the grid up to date, so the
            // second delete asks its question and meets no further difference.
            host().AnswerBox(IDYES);
            grid().DeleteRecord();
            EXPECT_EQ(host().Boxes().size(), 1u);
            EXPECT_EQ(Items(c.id), 0);
        }
}

} // namespace
