// Edit and add modes, the Cancel Edits question, the required-field check, saving (and its one
// transaction with the owner's cascades), deleting, and what a save writes back.
#include "TestGridFixture.h"

#include "ScriptedUiHost.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/GridMessages.h"

#include <gtest/gtest.h>

namespace {

// Fixture over a Customers table, with Orders for the cascade tests. A test calls Fill for its
// rows and then Build, which opens the recordset and the grid; a test that wants an empty table
// skips Fill. Results are checked in three places: the cells, the messages logged by owner, and
// the table itself through Stored.
class GridEditing : public ::testing::Test {
protected:
    GridEditing() {
        // Tests address these fields by index: 0 CustomerID, 1 CompanyName, 2 City, 3 Notes, 4
        // Active, 5 Code. The first two are required, CompanyName holds 10 characters, and the
        // City default carries quotes that a new record must not show.
        db.CreateTable(QStringLiteral("Customers"), {{"CustomerID", dbText, 5, true},
                                                     {"CompanyName", dbText, 10, true},
                                                     {"City", dbText, 15, false, {}, "\"Berlin\""},
                                                     {"Notes", dbMemo},
                                                     {"Active", dbBoolean, 1},
                                                     {"Code", dbText, 5}});
        db.CreateTable(QStringLiteral("Orders"), {{"OrderID", dbLong, 4}, {"CustomerID", dbText, 5}});
    }
    // Ids are C1, C2 and so on, sorted as text, so more than nine customers would put C10 before
    // C2 and break the row numbers the tests expect. Notes, Active and Code are left unset.
    void Fill(int customers) {
        for (int i = 1; i <= customers; ++i)
            db.Execute(QStringLiteral(
                           "INSERT INTO Customers (CustomerID, CompanyName, City) VALUES ('C%1', 'Co %1', "
                           "'City %1')")
                           .arg(i));
    }
    // A test that builds twice must reset under first: set is replaced before under is, and the
    // old grid would be left with a recordset that is gone.
    void Build(int rows = 10, int options = 0) {
        set = db.Open(QStringLiteral("SELECT * FROM Customers ORDER BY CustomerID"));
        // The read-only recordset lets the grid enter edit mode and ask its questions but fails
        // when the record is written or deleted, which is how the failure tests get their error.
        if (options == kReadOnly) {
            set = std::make_unique<CDaoRecordset>(&db.m_db);
            set->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Customers ORDER BY CustomerID"),
                      dbReadOnly);
        }
        under = std::make_unique<GridUnderTest>(owner, *set, rows);
        // Drops what the grid sent while it was built, so a test's expected list starts with its
        // own first action.
        owner.Clear();
    }
    RecordGridCore &grid() { return *under->grid; }
    QString Stored(const QString &field, const QString &id) {
        const QStringList values =
            db.Column(QStringLiteral("SELECT %1 FROM Customers WHERE CustomerID = '%2'").arg(field, id));
        return values.isEmpty() ? QStringLiteral("<none>") : values.first();
    }
    int CustomerCount() { return db.Column(QStringLiteral("SELECT CustomerID FROM Customers")).size(); }
    // Clicks (row, col) unless it is current, which commits the cell left, and types into it.
    void Type(int row, int col, const QString &text) {
        int currentRow, currentCol;
        grid().GetCurrentCell(&currentRow, &currentCol);
        if (currentRow != row || currentCol != col)
            grid().OnCellClicked(row, col);
        // The text only sits in the cell after this. A click on another cell, CommitCell, a move
        // or EndEdit has to follow before it counts as a pending value.
        TypeInto(grid(), row, col, text);
    }
    // The row on screen, while CurrentPosition is the record's index. They agree in these tests
    // because the few records fit on the page without scrolling.
    int CurrentRow() {
        int row, col;
        grid().GetCurrentCell(&row, &col);
        return row;
    }
    ScriptedUiHost &host() { return ScriptedUiHost::Instance(); }

    static constexpr int kReadOnly = 1;
    PinnedLocale locale;
    GridTestDatabase db;
    RecordingOwner owner;
    std::unique_ptr<CDaoRecordset> set;
    std::unique_ptr<GridUnderTest> under;
};

// Moving off a record in edit mode saves it without a question, and the grid stays in edit mode on
// the next record.
TEST_F(GridEditing, EditThenMoveSavesTheTypedCell) {
    Fill(3);
    Build();
    grid().BeginEdit();
    EXPECT_EQ(owner.Names(), (QStringList{"EDITNOTIFY 0", "KEYCHANGE 0:20", "STATECHANGED"}));
    EXPECT_EQ(grid().TitleText(), QStringLiteral("Customers Table - edit - rec: 1"));
    // The spaces around the text are there to show that they are trimmed before the value is
    // stored.
    Type(0, 2, QStringLiteral("  Paris "));
    owner.Clear();
    grid().MoveNext();
    EXPECT_EQ(Stored("City", "C1"), QStringLiteral("Paris"));
    EXPECT_EQ(grid().CurrentPosition(), 1);
    EXPECT_TRUE(grid().m_bEditMode);
    // The order owners depend on: the typed cell is committed first (the 2 in KEYCHANGE is its
    // column), then pending values are asked for, and only then the update with its before and
    // after messages. RECORDCHANGED follows when the next record is current.
    EXPECT_EQ(owner.Names(), (QStringList{"KEYCHANGE 2:20", "HASPENDING", "HASPENDING", "BEFOREUPDATE",
                                          "AFTERUPDATE", "RECORDCHANGED 0", "STATECHANGED"}));
    // After a save the pending value is back to the text "NULL" and the changed flag is down. If
    // either stayed, the next record could be given this record's city.
    EXPECT_EQ(grid().Edits().PendingValue(2), QStringLiteral("NULL"));
    EXPECT_EQ(under->settings[GridSettings::kChanged + 2], 0);
}

TEST_F(GridEditing, SaveWithNothingTypedOnlyAsks) {
    Fill(2);
    Build();
    grid().BeginEdit();
    owner.Clear();
    // True here means that nothing is left unsaved, not that a row was written: no BEFOREUPDATE is
    // sent.
    EXPECT_TRUE(grid().SaveRecord(0, false));
    EXPECT_EQ(owner.Names(), (QStringList{"KEYCHANGE 0:20", "HASPENDING"}));
}

// Runs EndEdit through its three arguments: 0 asks if something was typed, 1 discards and 2 saves,
// the last two without a box. Only the answer Cancel makes it return false and keeps edit mode.
TEST_F(GridEditing, EachAnswerOfTheCancelEditsQuestion) {
    struct Case {
        const char *name;
        int answer;    // EndEdit's argument
        int boxAnswer; // 0: no question expected
        bool typed;
        bool saved;
        bool stillEditing;
    };
    const Case cases[] = {
        {"asked, Yes", 0, IDYES, true, true, false},
        {"asked, No", 0, IDNO, true, false, false},
        {"asked, Cancel", 0, IDCANCEL, true, false, true},
        {"1 discards", 1, 0, true, false, false},
        {"2 saves", 2, 0, true, true, false},
        {"nothing typed", 0, 0, false, false, false},
    };
    Fill(2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have stored "Lyon", so the city is put back before Build reads the
        // row.
        db.Execute(QStringLiteral("UPDATE Customers SET City = 'City 1' WHERE CustomerID = 'C1'"));
        Build();
        grid().BeginEdit();
        if (c.typed)
            Type(0, 2, QStringLiteral("Lyon"));
        if (c.boxAnswer)
            host().AnswerBox(c.boxAnswer);
        owner.Clear();
        // Compared as a difference, so boxes logged by an earlier case do not matter.
        const size_t boxesBefore = host().Boxes().size();
        EXPECT_EQ(grid().EndEdit(true, c.answer), !c.stillEditing);
        EXPECT_EQ(host().Boxes().size() - boxesBefore, c.boxAnswer ? 1u : 0u);
        if (c.boxAnswer) {
            EXPECT_EQ(host().Boxes().back().text, QStringLiteral("Save Edited Rec.No: 1 ?"));
            EXPECT_EQ(host().Boxes().back().buttons, MB_YESNOCANCEL);
        }
        EXPECT_EQ(Stored("City", "C1"), c.saved ? QStringLiteral("Lyon") : QStringLiteral("City 1"));
        EXPECT_EQ(grid().m_bEditMode, c.stillEditing);
        // Cancel leaves the typed text in the cell although it is not stored; a discard paints the
        // stored city again.
        EXPECT_EQ(grid().Cell(0, 2).text,
                  c.stillEditing || c.saved ? QStringLiteral("Lyon") : QStringLiteral("City 1"));
        const QStringList names = owner.Names();
        // Only the last three messages are compared, since what comes before them depends on
        // whether a save ran. CANCEL is announced even when the user chooses to go on editing;
        // what differs is the end, STATECHANGED instead of RECORDCHANGED.
        const QStringList ending =
            c.stillEditing ? QStringList{"EDITNOTIFY CANCEL", "KEYCHANGE 2:20", "STATECHANGED"}
                           : QStringList{"EDITNOTIFY CANCEL", "KEYCHANGE 0:20", "RECORDCHANGED 0"};
        EXPECT_EQ(names.mid(names.size() - 3), ending);
        // The grid goes before the next Build replaces its recordset.
        under.reset();
    }
}

// The blank row comes after the last record, index 3 with three records, and LastIndex does not
// count it until it is saved.
TEST_F(GridEditing, AddANewRecordAndSaveIt) {
    Fill(3);
    Build();
    owner.Answer = [this](UINT message, WPARAM, LPARAM lParam) {
        // A lParam of 1 marks the change to a new record. LastIndex must still be 2 then, so an
        // owner that reads it is not told of a record that does not exist.
        if (message == WM_GRID_RECORDCHANGED && lParam == 1) {
            EXPECT_EQ(grid().LastIndex(), 2); // announced while the last record is the last existing one
        }
        return LRESULT(0);
    };
    grid().BeginAdd();
    EXPECT_TRUE(grid().m_bAddMode);
    EXPECT_EQ(CurrentRow(), 3);
    EXPECT_EQ(grid().Cell(3, 2).text, QStringLiteral("Berlin")); // the default, without its quotes
    EXPECT_EQ(grid().TitleText(), QStringLiteral("Customers Table - add new - rec: 4"));
    EXPECT_EQ(owner.Names().last(), QStringLiteral("RECORDCHANGED 1"));
    // City is never typed, so the "Berlin" found in the table at the end shows that a default is
    // saved and not only displayed.
    Type(3, 0, QStringLiteral("C9"));
    Type(3, 1, QStringLiteral("New Co"));
    host().AnswerBox(IDYES);
    EXPECT_TRUE(grid().EndEdit(true, 0));
    EXPECT_EQ(host().Boxes().back().text, QStringLiteral("Save Added New Rec.No: 4 ?"));
    EXPECT_FALSE(grid().m_bAddMode);
    EXPECT_EQ(grid().LastIndex(), 3);
    EXPECT_EQ(grid().CurrentPosition(), 3);
    EXPECT_EQ(CurrentRow(), 3);
    EXPECT_EQ(Stored("CompanyName", "C9"), QStringLiteral("New Co"));
    EXPECT_EQ(Stored("City", "C9"), QStringLiteral("Berlin"));
}

// The argument 1 discards without a box. The typed key is dropped, the blank row is cleared and
// the last existing record, row 2, becomes current again.
TEST_F(GridEditing, LeavingAddModeWithNoRemovesTheBlankRow) {
    Fill(3);
    Build();
    grid().BeginAdd();
    Type(3, 0, QStringLiteral("C9"));
    EXPECT_TRUE(grid().EndEdit(true, 1));
    EXPECT_EQ(CustomerCount(), 3);
    EXPECT_EQ(CurrentRow(), 2);
    EXPECT_EQ(grid().CurrentPosition(), 2);
    EXPECT_EQ(grid().Cell(3, 0).text, QString());
}

// The same move that saves an edit saves the new record here without a question, then opens
// another blank row below it: C8 stays in row 2 and the grid waits in row 3.
TEST_F(GridEditing, MoveNextInAddModeSavesAndOpensTheNextBlankRow) {
    Fill(2);
    Build();
    grid().BeginAdd();
    Type(2, 0, QStringLiteral("C8"));
    Type(2, 1, QStringLiteral("Eight"));
    grid().MoveNext();
    EXPECT_EQ(Stored("CompanyName", "C8"), QStringLiteral("Eight"));
    EXPECT_TRUE(grid().m_bAddMode);
    EXPECT_EQ(CurrentRow(), 3);
    EXPECT_EQ(grid().Cell(2, 1).text, QStringLiteral("Eight"));
}

// Two different checks take part. The first looks at a cell as it is committed and reports at
// once; the second goes over the required fields when the record is saved, and its first failure
// after BeginAdd shows no box.
TEST_F(GridEditing, TheFirstFailingRequiredCheckAfterAddIsSilentTheSecondIsNot) {
    Fill(2);
    Build();
    grid().BeginAdd();
    Type(2, 0, QStringLiteral("C7"));
    Type(2, 1, QString()); // typed, an empty required field is refused at once
    host().AnswerBox(IDOK);
    grid().MoveNext();
    EXPECT_EQ(host().Boxes().back().text,
              QStringLiteral("This is a required field !!\nPlease fill this field.."));
    // A valid name replaces the refused one, and the click on City in the next line commits it.
    Type(2, 1, QStringLiteral("Seven"));
    Type(2, 2, QStringLiteral("Bonn"));
    // SetFieldText sets the value without going through the cell's own check, so only the check at
    // saving can catch it.
    grid().SetFieldText(QString(), 1); // an owner's empty value reaches the required-field check
    host().Reset();
    grid().MoveNext();
    EXPECT_TRUE(grid().m_bValidationFailed);
    EXPECT_TRUE(host().Boxes().empty());
    // Queued only now, since the silent failure before it shows no box that could use an answer.
    host().AnswerBox(IDOK);
    grid().MoveNext();
    ASSERT_EQ(host().Boxes().size(), 1u);
    EXPECT_EQ(host().Boxes()[0].text, QStringLiteral("\"Required\" fields detected with no data !!"));
    EXPECT_EQ(CustomerCount(), 2);
    EXPECT_EQ(CurrentRow(), 2);
}

// With no record left the grid goes to a new one by itself: LastIndex is -1, and row 0 is the
// blank row with its defaults.
TEST_F(GridEditing, DeletingTheOnlyRecordLeavesAddModeWithTheDefaults) {
    Fill(1);
    Build();
    host().AnswerBox(IDYES);
    grid().DeleteRecord();
    EXPECT_EQ(host().Boxes().back().text, QStringLiteral("Are You Sure ?"));
    EXPECT_EQ(CustomerCount(), 0);
    EXPECT_TRUE(grid().m_bAddMode);
    EXPECT_EQ(grid().LastIndex(), -1);
    EXPECT_EQ(grid().Cell(0, 2).text, QStringLiteral("Berlin"));
    EXPECT_EQ(grid().Cell(0, 0).text, QString());
    // ADDREFUSED is a question to the owner, sent before add mode starts. The owner here leaves it
    // unanswered, which lets the add go on.
    EXPECT_EQ(owner.Names(), (QStringList{"BEFOREUPDATE", "ADDREFUSED", "EDITNOTIFY 0", "KEYCHANGE 0:20",
                                          "STATECHANGED", "RECORDCHANGED 0"}));
}

// An owner that refuses the add (its user has no add right) keeps the grid browsing an empty table: after
// the last record is deleted, and when the grid is built on an empty table. Edit mode has no record then.
TEST_F(GridEditing, AnOwnerThatRefusesTheAddKeepsAnEmptyTableInBrowseMode) {
    // The comparison gives 1 for WM_GRID_ADDREFUSED and 0 for other messages, so the owner refuses
    // the add but lets the delete through.
    owner.Answer = [](UINT message, WPARAM, LPARAM) -> LRESULT { return message == WM_GRID_ADDREFUSED; };
    Fill(1);
    Build();
    host().AnswerBox(IDYES);
    grid().DeleteRecord();
    EXPECT_EQ(CustomerCount(), 0);
    EXPECT_FALSE(grid().m_bAddMode);
    EXPECT_EQ(grid().Cell(0, 2).text, QString()) << "no defaults of a new record";
    // Add mode was refused and the table has no record to edit, so the call has to leave the grid
    // browsing.
    grid().BeginEdit();
    EXPECT_FALSE(grid().IsEditing());

    // The second half builds a new grid on the table that is now empty. The owner's answer is
    // still set, so it refuses during construction too.
    under.reset();
    Build();
    EXPECT_FALSE(grid().m_bAddMode);
    EXPECT_FALSE(grid().m_bEditMode);
}

// After five records lose their last, position and row step up from 4 to 3 and row 4 is cleared.
// No ADDREFUSED is sent, because records remain.
TEST_F(GridEditing, DeletingTheLastRecordMovesUpToTheNewLast) {
    Fill(5);
    Build();
    grid().MoveLast();
    owner.Clear();
    host().AnswerBox(IDYES);
    grid().DeleteRecord();
    EXPECT_EQ(grid().LastIndex(), 3);
    EXPECT_EQ(grid().CurrentPosition(), 3);
    EXPECT_EQ(CurrentRow(), 3);
    EXPECT_EQ(grid().Cell(3, 0).text, QStringLiteral("C4"));
    EXPECT_EQ(grid().Cell(4, 0).text, QString());
    EXPECT_EQ(owner.Names(), (QStringList{"BEFOREUPDATE", "STATECHANGED", "EDITNOTIFY 0", "KEYCHANGE 0:20",
                                          "RECORDCHANGED 0"}));
}

TEST_F(GridEditing, OwnerAnswersTheDeleteQuestionOnLinkedKeys) {
    Fill(3);
    Build();
    // The flag for column 0 makes the key a linked one, and the grid then asks the owner with
    // GRID_KEY_DELETE before it deletes.
    under->settings[GridSettings::kLinked + 0] = 1;
    // First the owner vetoes, then it asks its own question and tells the grid to ask none, then it
    // lets the grid ask.
    int questions = 0;
    owner.Answer = [&](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
        // KEYCHANGE also carries other codes, such as those for moving between cells; counting
        // them would shift the three answers.
        if (message != WM_GRID_KEYCHANGE || KeyChangeCode(lParam) != GRID_KEY_DELETE)
            return 0;
        // A nonzero answer stops the delete before BEFOREUPDATE, so no cascade of the owner has
        // started.
        if (++questions == 1)
            return 1;
        // Set inside the answer because the grid reads the flag after the owner returns, and
        // clears it when that delete is done.
        if (questions == 2)
            grid().m_bSkipDeletePrompt = true;
        return 0;
    };
    grid().DeleteRecord();
    EXPECT_EQ(CustomerCount(), 3);
    EXPECT_FALSE(owner.Names().contains("BEFOREUPDATE"));
    grid().DeleteRecord();
    EXPECT_EQ(CustomerCount(), 2);
    EXPECT_TRUE(host().Boxes().empty());
    EXPECT_FALSE(grid().m_bSkipDeletePrompt);
    // The third delete has to ask again; No then keeps the count at 2. If the flag had stayed set,
    // the record would have gone without a box.
    host().AnswerBox(IDNO); // the flag held for one delete only
    grid().DeleteRecord();
    EXPECT_EQ(CustomerCount(), 2);
}

// The mode is checked before the delete question: the only box is the notice, which needs OK and
// not Yes or No.
TEST_F(GridEditing, DeleteIsRefusedWhileEditing) {
    Fill(2);
    Build();
    grid().BeginEdit();
    host().AnswerBox(IDOK);
    grid().DeleteRecord();
    EXPECT_EQ(host().Boxes().back().text, QStringLiteral("Cancel mode before continuing"));
    EXPECT_EQ(host().Boxes().back().caption, QStringLiteral("Table in Edit Mode !!"));
    EXPECT_EQ(CustomerCount(), 2);
}

// A nonzero answer to a linked change refuses the value: the move does not happen and the cell
// goes back to what is stored. Text that fails validation is treated differently and stays in its
// cell.
TEST_F(GridEditing, OwnerVetoOfALinkedColumnKeepsTheStoredValue) {
    Fill(2);
    Build();
    under->settings[GridSettings::kLinked + 2] = 1;
    owner.Answer = [](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
        return message == WM_GRID_KEYCHANGE && KeyChangeCode(lParam) == GRID_KEY_LINKED_CHANGE;
    };
    grid().BeginEdit();
    Type(0, 2, QStringLiteral("Oslo"));
    grid().MoveNext();
    EXPECT_EQ(grid().CurrentPosition(), 0);
    EXPECT_EQ(grid().Cell(0, 2).text, QStringLiteral("City 1"));
    EXPECT_EQ(Stored("City", "C1"), QStringLiteral("City 1"));
    EXPECT_TRUE(owner.Names().contains("KEYCHANGE 2:10"));
}

// The owner's cascade runs at BEFOREUPDATE, inside the grid's transaction, so an update that fails
// afterwards must undo it. Orders 1 and 2 become C2 for a moment; without the rollback the table
// would then read C2, C2, C2 instead of C1, C1, C2.
TEST_F(GridEditing, AFailedUpdateRollsBackTheOwnersCascadeAndKeepsTheTypedValue) {
    Fill(2);
    db.Execute(
        QStringLiteral("INSERT INTO Orders (OrderID, CustomerID) VALUES (1, 'C1'), (2, 'C1'), (3, 'C2')"));
    Build();
    // The owner copies the new key into the related orders, as the forms cascade linked values.
    owner.Answer = [this](UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_GRID_BEFOREUPDATE)
            db.Execute(QStringLiteral("UPDATE Orders SET CustomerID = '%1' WHERE CustomerID = 'C1'")
                           .arg(grid().Edits().PendingValue(0)));
        return 0;
    };
    grid().BeginEdit();
    Type(0, 0, QStringLiteral("C2")); // the key of the other customer: the update fails
    // SaveRecord is called directly, without the move or EndEdit that would commit the typed cell,
    // so the test commits it first.
    ASSERT_TRUE(grid().CommitCell(0, 0));
    host().AnswerBox(IDOK);
    EXPECT_FALSE(grid().SaveRecord(0, false));
    EXPECT_TRUE(grid().m_bDaoError);
    EXPECT_FALSE(host().Boxes().back().text.isEmpty());
    EXPECT_EQ(db.Column(QStringLiteral("SELECT CustomerID FROM Orders ORDER BY OrderID")),
              (QStringList{"C1", "C1", "C2"}));
    EXPECT_EQ(grid().Cell(0, 0).text, QStringLiteral("C2"));
    EXPECT_TRUE(grid().m_bEditMode);

    // The retry also proves the rollback: the owner's statement looks for C1 and finds orders 1
    // and 2 only because they were put back.
    Type(0, 0, QStringLiteral("C5")); // saving again retries
    ASSERT_TRUE(grid().CommitCell(0, 0));
    EXPECT_TRUE(grid().SaveRecord(0, false));
    EXPECT_EQ(db.Column(QStringLiteral("SELECT CustomerID FROM Orders ORDER BY OrderID")),
              (QStringList{"C5", "C5", "C2"}));
    EXPECT_EQ(Stored("CompanyName", "C5"), QStringLiteral("Co 1"));
}

// A delete sends BEFOREUPDATE as well and has the same transaction around it. The owner removes
// order 1, the read-only recordset then refuses the delete, and order 1 must be back with the
// customer.
TEST_F(GridEditing, AFailedDeleteRollsBackTheOwnersCascade) {
    Fill(2);
    db.Execute(QStringLiteral("INSERT INTO Orders (OrderID, CustomerID) VALUES (1, 'C1'), (2, 'C2')"));
    Build(10, kReadOnly);
    owner.Answer = [this](UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_GRID_BEFOREUPDATE)
            db.Execute(QStringLiteral("DELETE FROM Orders WHERE CustomerID = 'C1'"));
        return 0;
    };
    // Yes is for the delete question, OK for the error that follows.
    host().AnswerBox(IDYES);
    host().AnswerBox(IDOK);
    grid().DeleteRecord();
    EXPECT_TRUE(grid().m_bDaoError);
    EXPECT_EQ(CustomerCount(), 2);
    EXPECT_EQ(db.Column(QStringLiteral("SELECT OrderID FROM Orders ORDER BY OrderID")),
              (QStringList{"1", "2"}));
    EXPECT_EQ(grid().CurrentPosition(), 0);
}

// A failed save must not cost the user the typed text: the grid stays in edit mode with "Rome"
// both in the cell and as the pending value, so saving can be tried again, while the table keeps
// "City 1".
TEST_F(GridEditing, ASaveThatCannotUpdateReportsFailureAndKeepsTheValues) {
    Fill(2);
    Build(10, kReadOnly);
    grid().BeginEdit();
    Type(0, 2, QStringLiteral("Rome"));
    host().AnswerBox(IDOK);
    EXPECT_FALSE(grid().EndEdit(true, 2));
    EXPECT_TRUE(grid().m_bDaoError);
    EXPECT_TRUE(grid().m_bEditMode);
    EXPECT_EQ(grid().Cell(0, 2).text, QStringLiteral("Rome"));
    EXPECT_EQ(grid().Edits().PendingValue(2), QStringLiteral("Rome"));
    EXPECT_EQ(Stored("City", "C1"), QStringLiteral("City 1"));
}

// With m_bSkipUpdate the grid fills the recordset's edit buffer and stops before Update.
// SaveRecord still returns true, so with this flag true does not mean stored; the open edit has to
// be completed elsewhere, or the values are lost.
TEST_F(GridEditing, SkipUpdateLeavesTheRecordInTheEditBuffer) {
    Fill(2);
    Build();
    grid().m_bSkipUpdate = true;
    grid().BeginEdit();
    Type(0, 2, QStringLiteral("Nice"));
    ASSERT_TRUE(grid().CommitCell(0, 2));
    owner.Clear();
    EXPECT_TRUE(grid().SaveRecord(0, false));
    EXPECT_TRUE(owner.Names().contains("BEFOREUPDATE"));
    EXPECT_EQ(set->GetEditMode(), dbEditInProgress);
    EXPECT_EQ(set->GetFieldValue(2).ToString(), QStringLiteral("Nice"));
    EXPECT_EQ(Stored("City", "C1"), QStringLiteral("City 1"));
}

// A cell shows tabs and line breaks as other characters, so saving its text as it stands would
// change parts the user never touched. The grid has to match the edited text with the stored one
// and keep the original characters where nothing changed.
TEST_F(GridEditing, EditingKeepsTheCharactersTheUserDidNotTouch) {
    struct Case {
        const char *name;
        QString stored;
        std::function<QString(QString)> edit; // from what the cell shows to what the user leaves
        QString expected;
    };
    // The same character has two meanings: stored in the field it is kept as it is, typed by the
    // user it stands for a line break.
    const QChar nbsp(0xA0);
    // Index 2 in "a letter replaced" is the b of "a\tb", which works because the tab takes one
    // character in the cell. A typed break is stored as "\n", while a stored "\r\n" keeps both
    // characters.
    const Case cases[] = {
        {"text added at the end", "a\tb\r\nc", [](QString s) { return s + "X"; }, "a\tb\r\ncX"},
        {"a letter replaced", "a\tb", [](QString s) { return s.replace(2, 1, "B"); }, "a\tB"},
        {"a real no-break space", QString("x") + nbsp + "y", [](QString s) { return s + "Z"; },
         QString("x") + nbsp + "yZ"},
        {"the caret moved only", "one\r\ntwo\tthree", [](QString s) { return s; }, "one\r\ntwo\tthree"},
        {"a line break typed", "ab", [nbsp](QString s) { return s.insert(1, nbsp); }, "a\nb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.Execute(QStringLiteral("DELETE FROM Customers"));
        Fill(1);
        {
            // Written through a recordset because the text holds control characters, with the
            // usual Edit, SetFieldValue and Update. The block closes this recordset before the
            // grid opens its own.
            auto raw = db.Open(QStringLiteral("SELECT * FROM Customers"));
            raw->Edit();
            raw->SetFieldValue(3, COleVariant(c.stored));
            raw->Update();
        }
        Build();
        grid().BeginEdit();
        grid().SetCurrentColumn(3);
        // The edit starts from what the cell shows, as a user's would. When it returns that text
        // unchanged, the stored text must still come back exactly.
        TypeInto(grid(), 0, 3, c.edit(grid().Cell(0, 3).text));
        EXPECT_TRUE(grid().EndEdit(true, 2));
        EXPECT_EQ(Stored("Notes", "C1"), c.expected);
        under.reset();
    }
}

// The words are turned into True or False by the field's type and without regard to case. The text
// field Code keeps "ON" and "No" letter for letter, while Active turns "yes" into True and "NO"
// into False.
TEST_F(GridEditing, YesNoWordsBecomeTrueOrFalseOnlyInBooleanFields) {
    struct Case {
        int col;
        const char *typed;
        const char *stored;
    };
    const Case cases[] = {
        {5, "ON", "ON"},   {5, "No", "No"},     {4, "yes", "True"},
        {4, "On", "True"}, {4, "off", "False"}, {4, "NO", "False"},
    };
    Fill(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        Build();
        grid().BeginEdit();
        Type(0, c.col, QString::fromLatin1(c.typed));
        EXPECT_TRUE(grid().EndEdit(true, 2));
        EXPECT_EQ(Stored(c.col == 5 ? "Code" : "Active", "C1"), QString::fromLatin1(c.stored));
        under.reset();
    }
}

// When the grid goes, values already committed are saved and the cell that fails is left out. The
// click on CompanyName commits "Rome", so City is stored, while the name of 19 characters is
// refused.
TEST_F(GridEditing, TextThatFailsValidationIsNotSavedWhenTheGridGoes) {
    Fill(1);
    Build();
    grid().BeginEdit();
    Type(0, 2, QStringLiteral("Rome"));
    Type(0, 1, QStringLiteral("A name far too long")); // CompanyName holds 10 characters
    host().AnswerBox(IDOK);
    // Called directly so that the grid object is still there afterwards. One box gives both the
    // reason and the field that was not saved, so one answer is enough.
    grid().OnDestroy();
    ASSERT_EQ(host().Boxes().size(), 1u);
    EXPECT_TRUE(host().Boxes()[0].text.contains(QStringLiteral("\"CompanyName\" has not been saved")));
    EXPECT_TRUE(host().Boxes()[0].text.startsWith(QStringLiteral("Max characters exceed field length !!")));
    EXPECT_EQ(Stored("CompanyName", "C1"), QStringLiteral("Co 1"));
    EXPECT_EQ(Stored("City", "C1"), QStringLiteral("Rome"));
}

// The refused text is left for the user to correct, and neither the position nor the table
// changes.
TEST_F(GridEditing, RefusedTextStaysInItsCellAndTheMoveDoesNotHappen) {
    Fill(2);
    Build();
    grid().BeginEdit();
    Type(0, 1, QStringLiteral("A name far too long"));
    host().AnswerBox(IDOK);
    grid().MoveNext();
    EXPECT_TRUE(grid().m_bValidationFailed);
    EXPECT_EQ(grid().CurrentPosition(), 0);
    EXPECT_EQ(grid().Cell(0, 1).text, QStringLiteral("A name far too long"));
    EXPECT_EQ(Stored("CompanyName", "C1"), QStringLiteral("Co 1"));
}

// Without Fill the table is empty, so the grid starts in add mode by itself. BeginEdit must not
// replace that with edit mode, as there is no record to edit; only STATECHANGED is sent.
TEST_F(GridEditing, BeginEditInAddModeOnAnEmptyTableChangesNothing) {
    Build();
    ASSERT_TRUE(grid().m_bAddMode);
    grid().BeginEdit();
    EXPECT_TRUE(grid().m_bAddMode);
    EXPECT_FALSE(grid().m_bEditMode);
    EXPECT_EQ(owner.Names(), QStringList{"STATECHANGED"});
}

} // namespace

// A save through the grid's own recordset keeps the keyset it has: the edited record stays where it was
// with its new values, a new one is appended as the last, and only the page is read again. What another
// program added shows at the next refresh, which takes the keyset afresh.
TEST_F(GridEditing, ASaveKeepsTheKeysetAndReadsOnlyThePage) {
    Fill(4);
    Build();
    grid().MoveNext();
    grid().BeginEdit();
    Type(1, 2, QStringLiteral("Lyon"));
    // C0 sorts before C1, so a save that took the keyset afresh would move every row down by one
    // and the checks on rows 0 and 1 would fail.
    db.Execute(QStringLiteral("INSERT INTO Customers (CustomerID, CompanyName) VALUES ('C0', 'Elsewhere')"));
    ASSERT_TRUE(grid().EndEdit(true, 2));
    EXPECT_EQ(Stored("City", "C2"), QStringLiteral("Lyon"));
    EXPECT_EQ(grid().LastIndex(), 3);
    EXPECT_EQ(grid().CurrentPosition(), 1);
    EXPECT_EQ(CurrentRow(), 1);
    EXPECT_EQ(grid().Cell(0, 0).text, QStringLiteral("C1"));
    EXPECT_EQ(grid().Cell(1, 0).text, QStringLiteral("C2"));
    EXPECT_EQ(grid().Cell(1, 2).text, QStringLiteral("Lyon"));

    grid().BeginAdd();
    Type(CurrentRow(), 0, QStringLiteral("C9"));
    Type(CurrentRow(), 1, QStringLiteral("Co 9"));
    ASSERT_TRUE(grid().EndEdit(true, 2));
    // Four records and the new one make the last index 4. C0 is in the table but not yet counted.
    EXPECT_EQ(grid().LastIndex(), 4);
    EXPECT_EQ(grid().CurrentPosition(), 4);
    EXPECT_EQ(grid().Cell(CurrentRow(), 0).text, QStringLiteral("C9"));
    EXPECT_EQ(grid().Cell(0, 0).text, QStringLiteral("C1"));

    // Requery comes first because ResetToFirst only reads from the keyset it finds. The four
    // customers, C9 and C0 then make six records, last index 5, with C0 on top.
    set->Requery();
    grid().ResetToFirst(false);
    EXPECT_EQ(grid().LastIndex(), 5);
    EXPECT_EQ(grid().Cell(0, 0).text, QStringLiteral("C0"));
}
