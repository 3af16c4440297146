// One user deletes an order line while another saves a change to it, each in a program of its own: the
// two are released at the same moment, or the save is done while the delete waits at its last question.
// Either the delete goes and the save is told the line has gone, or the save lands and the delete is
// refused with the stored values, deletes and books nothing, and shows the line as stored. The users
// are two child processes of this suite, driven by one line each on their input.
#include "RaceUsers.h"

#include "ScriptedUiHost.h"
#include "TestSeed.h"
#include "platform/ui/MessageBox.h"

#include <iostream>
#include <random>
#include <string>

namespace {

constexpr char kRaceDatabase[] = "ZARVO_DELETE_RACE_DB";
constexpr char kRefused[] = "Another user changed this record";
constexpr char kGone[] = "deleted by another user";
constexpr char kRaceLine[] = "OrderID = 2 AND ProdID = 5";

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
};

void DeleteRaceUser::Answer(COrdDetailsView &view, const std::string &command) {
    if (command == "refresh") {
        view.RefreshTable(SLOT_ORDER_DETAILS, {.resetColumns = true});
        return SayToRaceTest("fresh");
    }
    if (command.rfind("edit ", 0) == 0)
        return EditRaceLine(view, command);
    if (command == "delete")
        return Delete(view);
    SaveOrRefuse(view);
}

void DeleteRaceUser::Delete(COrdDetailsView &view) {
    if (!MoveToRaceLine(view))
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

class DeleteRaceTest : public RaceTestFixture {
protected:
    enum User { kSaver, kDeleter };
    int Lines() { return CountLines(QString::fromLatin1(kRaceLine)); }
    int LineQuantity() {
        return ReadValue(QStringLiteral("SELECT Quantity FROM OrderDetails WHERE ") +
                         QLatin1String(kRaceLine))
            .toInt();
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
    Execute(QStringLiteral("CREATE TEMP TABLE RaceLine AS SELECT * FROM OrderDetails WHERE ") +
            QLatin1String(kRaceLine));
    Execute(QStringLiteral("CREATE TEMP TABLE RacePlace AS SELECT rowid AS Place FROM OrderDetails WHERE ") +
            QLatin1String(kRaceLine));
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
            // Asked again, knowing what goes: the line goes, its quantity as stored booked back.
            Tell(m_users[kDeleter], QStringLiteral("delete"));
            ASSERT_EQ(Hear(m_users[kDeleter]), "asking");
            Tell(m_users[kDeleter], QStringLiteral("go"));
            EXPECT_EQ(Hear(m_users[kDeleter]), "deleted");
            EXPECT_EQ(Lines(), 0);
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
