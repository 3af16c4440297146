// What a save writes whatever the user typed: any text (the word NULL too), dates in the form they
// are shown, the first record of an empty table when the grid goes, and a save whose owner takes its
// transaction over.
#include "TestGridFixture.h"

#include "ScriptedUiHost.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/os/FixedLocaleService.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/GridMessages.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class GridSaving : public ::testing::Test {
protected:
    GridSaving() {
        db.CreateTable(
            QStringLiteral("Visits"),
            {{"VisitID", dbText, 5}, {"Place", dbText, 20}, {"Visited", dbDate, 8}, {"Notes", dbMemo}});
    }
    void Build() {
        set = db.Open(QStringLiteral("SELECT * FROM Visits ORDER BY VisitID"));
        under = std::make_unique<GridUnderTest>(owner, *set, 5);
        owner.Clear();
    }
    RecordGridCore &grid() { return *under->grid; }
    QString Stored(const char *field, const char *id) {
        const QStringList values = db.Column(QStringLiteral("SELECT %1 FROM Visits WHERE VisitID = '%2'")
                                                 .arg(QLatin1String(field), QLatin1String(id)));
        return values.isEmpty() ? QStringLiteral("<none>") : values.first();
    }
    // Types into (row 0, col) of the record in edit mode and leaves the cell.
    bool TypeInEdit(int col, const QString &text) {
        if (!grid().IsEditing())
            grid().BeginEdit();
        grid().SetCurrentColumn(col);
        TypeInto(grid(), 0, col, text);
        return grid().CommitCell(0, col);
    }
    bool TypeAndSave(int col, const QString &text) {
        return TypeInEdit(col, text) && grid().SaveRecord(0, false);
    }
    ScriptedUiHost &host() { return ScriptedUiHost::Instance(); }

    PinnedLocale locale;
    GridTestDatabase db;
    RecordingOwner owner;
    std::unique_ptr<CDaoRecordset> set;
    std::unique_ptr<GridUnderTest> under;
};

TEST_F(GridSaving, AnyTypedTextIsSavedTheWordNullToo) {
    db.Execute(QStringLiteral("INSERT INTO Visits (VisitID, Place, Notes) VALUES ('V1', 'Rome', 'old')"));
    Build();
    struct Case {
        int col;
        const char *field;
        const char *typed;
    };
    const Case cases[] = {{1, "Place", "NULL"},
                          {1, "Place", "Paris"},
                          {3, "Notes", "NULL"},
                          {1, "Place", "null"},
                          {3, "Notes", "none"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        ASSERT_TRUE(TypeAndSave(c.col, QString::fromLatin1(c.typed)));
        EXPECT_EQ(Stored(c.field, "V1"), QString::fromLatin1(c.typed));
        EXPECT_EQ(grid().GetFieldText(c.col, false), QString::fromLatin1(c.typed));
    }
}

// A date is typed in the form the cell shows it, in whatever short date format the user has.
TEST_F(GridSaving, DatesAreReadInTheFormatTheyAreShownIn) {
    db.Execute(QStringLiteral("INSERT INTO Visits (VisitID, Visited) VALUES ('V1', '2001-04-20')"));
    struct Case {
        const char *pattern;
        const char *shown;
        const char *typed;
        const char *stored;
    };
    const Case cases[] = {
        {"dd/MM/yyyy", "20/04/2001", "21/05/2002", "2002-05-21"},
        {"MM/dd/yyyy", "04/20/2001", "05/21/2002", "2002-05-21"},
        {"dd.MM.yy", "20.04.01", "21.05.02", "2002-05-21"},
        {"dd.MM.yy", "20.04.01", "21.05.1999", "1999-05-21"},
        {"yyyy-MM-dd", "2001-04-20", "2002-05-21", "2002-05-21"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        host().Reset();
        db.Execute(QStringLiteral("UPDATE Visits SET Visited = '2001-04-20'"));
        const FixedLocaleService service(QString::fromLatin1(c.pattern), CurrencyFormat());
        const LocaleServiceScope scope(service);
        Build();
        EXPECT_EQ(grid().Cell(0, 2).text, QString::fromLatin1(c.shown));
        EXPECT_TRUE(TypeAndSave(2, QString::fromLatin1(c.typed)));
        EXPECT_TRUE(host().Boxes().empty());
        EXPECT_EQ(Stored("Visited", "V1"), QString::fromLatin1(c.stored));
        grid().EndEdit(true, 1);
    }
}

TEST_F(GridSaving, TheFirstRecordOfAnEmptyTableIsSavedWhenTheGridGoes) {
    Build();
    ASSERT_TRUE(grid().m_bAddMode);
    TypeInto(grid(), 0, 0, QStringLiteral("V1"));
    grid().OnDestroy();
    EXPECT_EQ(db.Column(QStringLiteral("SELECT VisitID FROM Visits")), QStringList{"V1"});
}

// The owner's save handler may need the database to itself (the column editor reopens it): it takes the
// transaction, ends it, and the save goes on without one.
TEST_F(GridSaving, TheOwnerMayTakeTheSaveTransactionOver) {
    db.Execute(QStringLiteral("INSERT INTO Visits (VisitID, Place) VALUES ('V1', 'Rome')"));
    Build();
    bool taken = false;
    owner.Answer = [&](UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message != WM_GRID_BEFOREUPDATE)
            return 0;
        std::unique_ptr<DaoTransaction> transaction = grid().TakeSaveTransaction();
        taken = transaction != nullptr;
        if (transaction)
            transaction->Commit();
        // Outside any transaction now, as after closing and reopening the database.
        db.Execute(QStringLiteral("INSERT INTO Visits (VisitID, Place) VALUES ('V2', 'Owner')"));
        return 0;
    };
    EXPECT_TRUE(TypeAndSave(1, QStringLiteral("Paris")));
    EXPECT_TRUE(taken);
    EXPECT_TRUE(host().Boxes().empty());
    EXPECT_EQ(Stored("Place", "V1"), QStringLiteral("Paris"));
    EXPECT_EQ(Stored("Place", "V2"), QStringLiteral("Owner"));
    EXPECT_EQ(grid().TakeSaveTransaction(), nullptr);
}

// Any form's save: a record another writer changed since the grid read it is not written over unseen.
TEST_F(GridSaving, ARecordChangedElsewhereIsRefusedUntilSavedAgain) {
    db.Execute(QStringLiteral("INSERT INTO Visits (VisitID, Place, Notes) VALUES ('V1', 'Rome', 'old')"));
    Build();
    ASSERT_TRUE(TypeInEdit(1, QStringLiteral("Paris")));
    db.Execute(QStringLiteral("UPDATE Visits SET Place = 'Oslo', Notes = 'new' WHERE VisitID = 'V1'"));
    host().AnswerBox(IDOK);
    EXPECT_FALSE(grid().SaveRecord(0, false));
    ASSERT_EQ(host().Boxes().size(), 1u);
    EXPECT_TRUE(host().Boxes()[0].text.startsWith(QStringLiteral("Another user changed this record")));
    EXPECT_TRUE(host().Boxes()[0].text.contains(QStringLiteral("Place: Oslo\nNotes: new")));
    EXPECT_EQ(Stored("Place", "V1"), QStringLiteral("Oslo"));
    EXPECT_TRUE(grid().m_bEditMode);
    EXPECT_EQ(grid().Cell(0, 1).text, QStringLiteral("Paris"));
    EXPECT_EQ(grid().Cell(0, 3).text, QStringLiteral("new"));
    // Saved again after the user has seen the stored values: only what was typed goes over them.
    EXPECT_TRUE(grid().SaveRecord(0, false));
    EXPECT_EQ(Stored("Place", "V1"), QStringLiteral("Paris"));
    EXPECT_EQ(Stored("Notes", "V1"), QStringLiteral("new"));
}

// The grid reads its rows again as it pages and scrolls while the edit is open: a row read after another
// writer's change is still not taken for the one the edit began from.
TEST_F(GridSaving, AChangeElsewhereIsRefusedAfterTheRowWasReadAgainDuringTheEdit) {
    db.Execute(QStringLiteral("INSERT INTO Visits (VisitID, Place) VALUES ('V1', 'Rome'), ('V2', 'Oslo')"));
    Build();
    ASSERT_TRUE(TypeInEdit(1, QStringLiteral("Paris")));
    db.Execute(QStringLiteral("UPDATE Visits SET Place = 'Lima' WHERE VisitID = 'V1'"));
    set->SetAbsolutePosition(1);
    set->SetAbsolutePosition(0);
    host().AnswerBox(IDOK);
    EXPECT_FALSE(grid().SaveRecord(0, false));
    ASSERT_EQ(host().Boxes().size(), 1u);
    EXPECT_TRUE(host().Boxes()[0].text.contains(QStringLiteral("Place: Lima")));
    EXPECT_EQ(Stored("Place", "V1"), QStringLiteral("Lima"));
    EXPECT_TRUE(grid().SaveRecord(0, false));
    EXPECT_EQ(Stored("Place", "V1"), QStringLiteral("Paris"));
}

// A change another writer made after the row was painted but before the edit reached the record: what
// the user types goes over what the row showed, so the change is told before it can be written over.
TEST_F(GridSaving, AChangeMadeBeforeTheEditReachedTheRecordIsToldBeforeItIsWrittenOver) {
    struct Case {
        const char *what;
        bool editFromRecordAbove; // else Edit Rec. on the changed record itself
        size_t boxesAtEdit;       // before anything is typed
    };
    const Case cases[] = {
        {"Edit Rec. on the record", false, 1},
        {"a move in edit mode onto it", true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db.Execute(QStringLiteral("DELETE FROM Visits"));
        db.Execute(
            QStringLiteral("INSERT INTO Visits (VisitID, Place) VALUES ('V1', 'Rome'), ('V2', 'Oslo')"));
        Build();
        host().Reset();
        if (c.editFromRecordAbove)
            grid().BeginEdit();
        else
            grid().MoveNext();
        db.Execute(QStringLiteral("UPDATE Visits SET Place = 'Lima' WHERE VisitID = 'V2'"));
        if (c.editFromRecordAbove) {
            grid().MoveNext();
        } else {
            host().AnswerBox(IDOK);
            grid().BeginEdit();
        }
        ASSERT_EQ(host().Boxes().size(), c.boxesAtEdit);
        if (c.boxesAtEdit) {
            EXPECT_TRUE(host().Boxes()[0].text.contains(QStringLiteral("so it is shown as stored now.\n\nAs "
                                                                       "stored now:\nPlace: Lima")))
                << host().Boxes()[0].text.toStdString();
        }
        EXPECT_EQ(grid().Cell(1, 1).text, c.boxesAtEdit ? QStringLiteral("Lima") : QStringLiteral("Oslo"));
        ASSERT_TRUE(grid().IsEditing());
        grid().SetCurrentColumn(1);
        TypeInto(grid(), 1, 1, QStringLiteral("Paris"));
        ASSERT_TRUE(grid().CommitCell(1, 1));
        if (!c.boxesAtEdit)
            host().AnswerBox(IDOK);
        EXPECT_EQ(grid().SaveRecord(1, false), c.boxesAtEdit != 0);
        ASSERT_EQ(host().Boxes().size(), 1u);
        EXPECT_TRUE(host().Boxes()[0].text.contains(QStringLiteral("Place: Lima")));
        // Seen now either way: the save puts what was typed over it.
        if (!c.boxesAtEdit) {
            EXPECT_EQ(Stored("Place", "V2"), QStringLiteral("Lima"));
            EXPECT_TRUE(grid().SaveRecord(1, false));
        }
        EXPECT_EQ(Stored("Place", "V2"), QStringLiteral("Paris"));
        EXPECT_EQ(Stored("Place", "V1"), QStringLiteral("Rome"));
        EXPECT_TRUE(grid().EndEdit(true, 2));
        host().CheckAllAnswersUsed();
        under.reset();
    }
}

} // namespace

// Another program's read keeps the file from taking the write when the save commits: the save fails
// on the lock, and the edit and what it was checked against stay as they were, so the save again
// writes what was typed and finds no change of another user.
TEST_F(GridSaving, ASaveThatMetAnotherProgramsReadIsSavedAgainWithNoChangeToldOfAnotherUser) {
    db.Execute(QStringLiteral("INSERT INTO Visits (VisitID, Place) VALUES ('V1', 'Rome')"));
    Build();
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db.Path()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM Visits;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    host().AnswerBox(IDOK);
    EXPECT_FALSE(TypeAndSave(1, QStringLiteral("Paris")));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(host().Boxes().size(), 1u);
    EXPECT_EQ(host().Boxes()[0].text.toStdString(),
              "The database is locked by another user's change. Try again in a moment.");
    EXPECT_EQ(Stored("Place", "V1").toStdString(), "Rome");
    EXPECT_TRUE(grid().IsEditing());
    EXPECT_TRUE(grid().SaveRecord(0, false));
    EXPECT_EQ(host().Boxes().size(), 1u) << host().Boxes().back().text.toStdString();
    EXPECT_EQ(Stored("Place", "V1").toStdString(), "Paris");
}
