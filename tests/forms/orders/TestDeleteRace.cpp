// One user deletes an order line while another saves a change to it, each in a program of its own: the
// two are released at the same moment, or the save is done while the delete waits at its last question.
// Either the delete goes and the save is told the line has gone, or the save lands and the delete is
// refused with the stored values, deletes and books nothing, and shows the line as stored. The users
// are two child processes of this suite, driven by one line each on their input.
#include "RaceUsers.h"

#include "ScriptedUiHost.h"
#include "TestSeed.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/GridMessages.h"

#include <iostream>
#include <random>
#include <string>

namespace {

constexpr char kRaceDatabase[] = "ZARVO_DELETE_RACE_DB";
constexpr char kRefused[] = "Another user changed this record";
constexpr char kGone[] = "deleted by another user";
constexpr char kRaceLine[] = "OrderID = 2 AND ProdID = 5";
// Too narrow for all the columns of a line.
constexpr int kNarrowForm = 520;

// Answers from the scripted host, but holds the delete's last question until the test says "go".
class HeldQuestionHost : public UiHost {
public:
    int messageBox(const MessageBoxRequest &request) override {
        if (request.text == QLatin1String("Are You Sure ?")) {
            SayToRaceTest("asking");
            std::string go;
            std::getline(std::cin, go);
        }
        return Scripted().messageBox(request);
    }
    int runModal(QDialog &dialog) override { return Scripted().runModal(dialog); }
    std::optional<QString> fileDialog(const FileDialogRequest &request) override {
        return Scripted().fileDialog(request);
    }
    std::optional<LOGFONT> fontDialog(QWidget *parent, const LOGFONT &initial) override {
        return Scripted().fontDialog(parent, initial);
    }
    std::optional<COLORREF> colorDialog(QWidget *parent, COLORREF initial) override {
        return Scripted().colorDialog(parent, initial);
    }
    bool printDialog(QWidget *parent, QPrinter &printer) override {
        return Scripted().printDialog(parent, printer);
    }
    bool pageSetupDialog(QWidget *parent, QPrinter &printer) override {
        return Scripted().pageSetupDialog(parent, printer);
    }

private:
    static ScriptedUiHost &Scripted() { return ScriptedUiHost::Instance(); }
};

class DeleteRaceUser : public RaceUserFixture {
protected:
    static void Answer(COrdDetailsView &view, const std::string &command);
    static void Delete(COrdDetailsView &view);
    static bool OnRaceLine(COrdDetailsView &view);
    // "scroll <field>": on the race line, right until the field shows; then "shows <first> <last>",
    // the fields on the screen.
    static void ScrollTo(COrdDetailsView &view, int field);
};

void DeleteRaceUser::Answer(COrdDetailsView &view, const std::string &command) {
    if (command == "refresh") {
        view.RefreshTable(SLOT_ORDER_DETAILS, {.resetColumns = true});
        return SayToRaceTest("fresh");
    }
    if (command.rfind("edit ", 0) == 0)
        return EditRaceLine(view, command);
    // "type <field> <text>"
    if (const QStringList words = QString::fromStdString(command).split(u' '); words.first() == "type")
        return EditRaceField(view, words[1].toInt(), words.mid(2).join(u' '));
    if (command.rfind("scroll ", 0) == 0)
        return ScrollTo(view, std::stoi(command.substr(7)));
    if (command == "delete")
        return Delete(view);
    SaveOrRefuse(view);
}

void DeleteRaceUser::Delete(COrdDetailsView &view) {
    // A user already on the line deletes what the screen shows: the grid is not read again first.
    if (!OnRaceLine(view) && !MoveToRaceLine(view))
        return SayToRaceTest("no line");
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    host.Reset();
    host.AnswerBox(IDOK);  // the record with the cursor on will be deleted
    host.AnswerBox(IDYES); // are you sure, once released
    host.AnswerBox(IDOK);  // a refusal
    HeldQuestionHost held;
    UiHost *previous = InstallUiHost(&held);
    view.OnDeleteRec();
    InstallUiHost(previous);
    const QString box = LastBox();
    host.Reset();
    if (box.contains(QLatin1String(kRefused)))
        return SayToRaceTest("refused " + box.toStdString() + " | shows " +
                             Cell(view, kQuantityColumn).toStdString());
    SayToRaceTest(box == QLatin1String("Are You Sure ?") ? "deleted" : "failed " + box.toStdString());
}

bool DeleteRaceUser::OnRaceLine(COrdDetailsView &view) {
    CRecordGrid &grid = *view.Grid();
    if (grid.LastIndex() < 0)
        return false;
    grid.Recordset()->SetAbsolutePosition(grid.CurrentPosition());
    return grid.Recordset()->GetFieldValue(0).ToString() == QLatin1String("2") &&
           grid.Recordset()->GetFieldValue(8).ToString() == QLatin1String("5");
}

void DeleteRaceUser::ScrollTo(COrdDetailsView &view, int field) {
    if (!MoveToRaceLine(view))
        return SayToRaceTest("no line");
    CRecordGrid &grid = *view.Grid();
    const auto last = [&grid] { return grid.Layout().FirstField() + grid.Layout().VisibleCols() - 1; };
    for (int key = 0; last() < field && key < GridGeometry::kMaxFields; ++key)
        grid.OnCellKey(VK_RIGHT);
    // Where the delete finds it again.
    MoveToRaceLine(view);
    SayToRaceTest("shows " + std::to_string(grid.Layout().FirstField()) + " " + std::to_string(last()));
}

class DeleteRaceTest : public RaceTestFixture {
protected:
    enum User { kSaver, kDeleter };
    int Lines() { return CountLines(QString::fromLatin1(kRaceLine)); }
    int LineQuantity() {
        return ReadValue(QStringLiteral("SELECT Quantity FROM OrderDetails WHERE ") +
                         QLatin1String(kRaceLine))
            .toInt();
    }
    // The line as the sample has it, and where it stands, for RestoreRaceLine.
    void KeepRaceLine() {
        Execute(QStringLiteral("CREATE TEMP TABLE RaceLine AS SELECT * FROM OrderDetails WHERE ") +
                QLatin1String(kRaceLine));
        Execute(QStringLiteral("CREATE TEMP TABLE RacePlace AS SELECT rowid AS Place FROM OrderDetails WHERE ") +
                QLatin1String(kRaceLine));
    }
    // The line again as the sample has it, where it stood, its quantity taken from stock as a booking would.
    void RestoreRaceLine() {
        Execute(QStringLiteral("INSERT INTO OrderDetails SELECT * FROM temp.RaceLine"));
        // Back in its place among the lines: the grid shows the table's own order.
        Execute(QStringLiteral("UPDATE OrderDetails SET rowid = (SELECT Place FROM temp.RacePlace) WHERE ") +
                QLatin1String(kRaceLine));
        Execute(QStringLiteral("UPDATE Products SET UnitsInStock = UnitsInStock - (SELECT Quantity FROM "
                               "temp.RaceLine) WHERE ProdID = 5"));
    }
    // Both users read the table again, the saver types, the deleter waits at its last question.
    void Prepare(int typed) {
        for (QProcess &user : m_users)
            Tell(user, QStringLiteral("refresh"));
        for (QProcess &user : m_users)
            ASSERT_EQ(Hear(user), "fresh");
        Tell(m_users[kSaver], QStringLiteral("edit %1").arg(typed));
        ASSERT_EQ(Hear(m_users[kSaver]), "ready");
        Tell(m_users[kDeleter], QStringLiteral("delete"));
        ASSERT_EQ(Hear(m_users[kDeleter]), "asking");
    }
    // Asked again, knowing what goes: the line goes, its quantity as stored booked back.
    void DeleteAgainAsStored() {
        Tell(m_users[kDeleter], QStringLiteral("delete"));
        ASSERT_EQ(Hear(m_users[kDeleter]), "asking");
        Tell(m_users[kDeleter], QStringLiteral("go"));
        EXPECT_EQ(Hear(m_users[kDeleter]), "deleted");
        EXPECT_EQ(Lines(), 0);
    }
    static void ExpectRefusedShowing(const QString &said, int quantity) {
        EXPECT_TRUE(said.startsWith(QLatin1String("refused")) && said.contains(QLatin1String(kRefused)) &&
                    said.contains(QStringLiteral("Quantity: %1").arg(quantity)) &&
                    said.endsWith(QStringLiteral("| shows %1").arg(quantity)))
            << said.toStdString();
    }
};

} // namespace

// Runs only as a user of DeleteRaceTest, which names the database in the environment.
TEST_F(DeleteRaceUser, DeletesAndSavesWhenTold) {
    if (!Serve(kRaceDatabase, Answer))
        GTEST_SKIP() << "a user process of DeleteRaceTest";
}

TEST_F(DeleteRaceTest, ADeleteNeverRemovesAChangeItDidNotShow) {
    OpenSample();
    SetStock(5, 5000, 0);
    KeepRaceLine();
    StartUsers(QStringLiteral("DeleteRaceUser.*"), kRaceDatabase);
    const unsigned long long seed = TestSeed("ZARVO_DELETE_RACE_SEED", 20261217ULL);
    std::mt19937_64 random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed << " (ZARVO_DELETE_RACE_SEED)");
    constexpr int kRounds = 30;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        if (Lines() == 0)
            RestoreRaceLine();
        const int balance = StockBalance(5);
        const int typed = 100 + round;
        Prepare(typed);
        if (HasFatalFailure())
            return;
        if (round % 3 == 0) {
            // Saved before the delete was confirmed.
            Tell(m_users[kSaver], QStringLiteral("save"));
            EXPECT_EQ(Hear(m_users[kSaver]), "saved");
            Tell(m_users[kDeleter], QStringLiteral("go"));
            ExpectRefusedShowing(Hear(m_users[kDeleter]), typed);
            EXPECT_EQ(LineQuantity(), typed);
            ASSERT_EQ(StockBalance(5), balance);
            ASSERT_NO_FATAL_FAILURE(DeleteAgainAsStored());
            ASSERT_EQ(StockBalance(5), balance);
            continue;
        }
        const User first = random() % 2 ? kSaver : kDeleter;
        const User second = first == kSaver ? kDeleter : kSaver;
        Tell(m_users[first], first == kSaver ? QStringLiteral("save") : QStringLiteral("go"));
        Tell(m_users[second], second == kSaver ? QStringLiteral("save") : QStringLiteral("go"));
        const QString saver = Hear(m_users[kSaver]);
        const QString deleter = Hear(m_users[kDeleter]);
        if (saver == "saved") {
            ExpectRefusedShowing(deleter, typed);
            EXPECT_EQ(LineQuantity(), typed);
        } else {
            EXPECT_EQ(deleter, "deleted");
            EXPECT_TRUE(saver.startsWith(QLatin1String("refused")) && saver.contains(QLatin1String(kGone)))
                << saver.toStdString();
            EXPECT_EQ(Lines(), 0);
        }
        ASSERT_EQ(StockBalance(5), balance);
    }
    EXPECT_TRUE(StopUsers());
}

// A change the deleter does not see, in a form narrower than the line: the other user's to the
// discount, off the screen or scrolled into view before it (while the grid goes back to its first
// columns for the delete), or a third program's to a column scrolled off the screen.
TEST_F(DeleteRaceTest, AChangeOffTheScreenOrInAScrolledGridIsNeverDeletedUnseen) {
    OpenSample();
    SetStock(5, 5000, 0);
    KeepRaceLine();
    constexpr int kCustomerNameColumn = 2;
    constexpr int kDiscountColumn = 7;
    constexpr int kProdIdColumn = 8;
    StartUsers(QStringLiteral("DeleteRaceUser.*"), kRaceDatabase, {.formWidth = kNarrowForm});
    struct Case {
        const char *what;
        int scrollTo; // the field the deleter goes right to: 0, not scrolled
        int field;
        bool shown;
        const char *text;
        bool byTheOtherUser; // else written by this test's own connection
    };
    const Case cases[] = {
        {"the discount, off the screen", 0, kDiscountColumn, false, "5", true},
        {"the discount, scrolled into view", kDiscountColumn, kDiscountColumn, true, "7.5", true},
        {"the customer's name, scrolled off", kProdIdColumn, kCustomerNameColumn, false, "Baker & Sons", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (QProcess &user : m_users)
            Tell(user, QStringLiteral("refresh"));
        for (QProcess &user : m_users)
            ASSERT_EQ(Hear(user), "fresh");
        Tell(m_users[kDeleter], QStringLiteral("scroll %1").arg(c.scrollTo));
        const QStringList shows = Hear(m_users[kDeleter]).split(u' ');
        ASSERT_EQ(shows.size(), 3);
        ASSERT_EQ(shows[1].toInt() > 0, c.scrollTo > 0) << shows.join(u' ').toStdString();
        ASSERT_EQ(shows[1].toInt() <= c.field && c.field <= shows[2].toInt(), c.shown)
            << shows.join(u' ').toStdString();
        if (c.byTheOtherUser) {
            Tell(m_users[kSaver], QStringLiteral("type %1 %2").arg(c.field).arg(c.text));
            ASSERT_EQ(Hear(m_users[kSaver]), "ready");
            Tell(m_users[kSaver], QStringLiteral("save"));
            ASSERT_EQ(Hear(m_users[kSaver]), "saved");
        } else {
            Execute(QStringLiteral("UPDATE OrderDetails SET CustomerName = '%1' WHERE ").arg(c.text) +
                    QLatin1String(kRaceLine));
        }
        const int balance = StockBalance(5);
        Tell(m_users[kDeleter], QStringLiteral("delete"));
        ASSERT_EQ(Hear(m_users[kDeleter]), "asking");
        Tell(m_users[kDeleter], QStringLiteral("go"));
        const QString refused = Hear(m_users[kDeleter]);
        EXPECT_TRUE(refused.startsWith(QLatin1String("refused")) && refused.contains(QLatin1String(kRefused)) &&
                    refused.contains(QLatin1String(c.text)))
            << refused.toStdString();
        EXPECT_EQ(Lines(), 1);
        EXPECT_EQ(StockBalance(5), balance);
        ASSERT_NO_FATAL_FAILURE(DeleteAgainAsStored());
        EXPECT_EQ(StockBalance(5), balance);
        RestoreRaceLine();
    }
    EXPECT_TRUE(StopUsers());
}
