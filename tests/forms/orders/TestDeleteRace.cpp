// One user deletes an order line while another saves a change to it, each in a program of its own: the
// two are released at the same moment, or the save is done while the delete waits at its last question.
// Either the delete goes and the save is told the line has gone, or the save lands and the delete is
// refused with the stored values, deletes and books nothing, and shows the line as stored. The users
// are two child processes of this suite, driven by one line each on their input.
#include "OrderFormFixture.h"

#include "ScriptedUiHost.h"
#include "TestSeed.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QProcess>

#include <iostream>
#include <random>
#include <string>

namespace {

constexpr int kQuantityColumn = 6;
constexpr char kRaceDatabase[] = "ZARVO_DELETE_RACE_DB";
constexpr char kRefused[] = "Another user changed this record";
constexpr char kGone[] = "deleted by another user";
constexpr char kRaceLine[] = "OrderID = 2 AND ProdID = 5";

void Say(const std::string &line) {
    std::cout << "race: " << line << std::endl;
}

// Answers from the scripted host, but holds the delete's last question until the test says "go".
class HeldQuestionHost : public UiHost {
public:
    int messageBox(const MessageBoxRequest &request) override {
        if (request.text == QLatin1String("Are You Sure ?")) {
            Say("asking");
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

class DeleteRaceUser : public OrderFormFixture {
protected:
    static bool MoveToRaceLine(OrderView &view) { return MoveToRecord(view, {{0, "2"}, {8, "5"}}); }
    static QString LastBox() {
        const auto &boxes = ScriptedUiHost::Instance().Boxes();
        return boxes.empty() ? QString() : boxes.back().text.simplified();
    }
    void Answer(COrdDetailsView &view, const std::string &command);
    void Delete(COrdDetailsView &view);
    void Save(COrdDetailsView &view);
};

void DeleteRaceUser::Answer(COrdDetailsView &view, const std::string &command) {
    if (command == "refresh") {
        view.RefreshTable(SLOT_ORDER_DETAILS, {.resetColumns = true});
        return Say("fresh");
    }
    if (command.rfind("edit ", 0) == 0) {
        if (!MoveToRaceLine(view))
            return Say("no line");
        view.OnEditRec();
        view.Grid()->SetFieldTextAndCommit(QString::fromStdString(command.substr(5)), kQuantityColumn);
        return Say("ready");
    }
    if (command == "delete")
        return Delete(view);
    Save(view);
}

void DeleteRaceUser::Delete(COrdDetailsView &view) {
    if (!MoveToRaceLine(view))
        return Say("no line");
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
        return Say("refused " + box.toStdString() + " | shows " + Cell(view, kQuantityColumn).toStdString());
    Say(box == QLatin1String("Are You Sure ?") ? "deleted" : "failed " + box.toStdString());
}

void DeleteRaceUser::Save(COrdDetailsView &view) {
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    host.Reset();
    host.AnswerBox(IDOK);
    if (OrderFormFixture::Save(view)) {
        host.Reset();
        return Say("saved");
    }
    const QString text = LastBox();
    host.Reset();
    view.SetEndEditAnswer(1);
    view.OnCancelEdits();
    Say("refused " + text.toStdString());
}

class DeleteRaceTest : public OrderFormFixture {
protected:
    enum User { kSaver, kDeleter };
    ~DeleteRaceTest() override { StopUsers(); }
    bool StopUsers() {
        bool clean = true;
        for (QProcess &user : m_users) {
            if (user.state() == QProcess::NotRunning)
                continue;
            user.closeWriteChannel();
            clean = user.waitForFinished(15000) && user.exitStatus() == QProcess::NormalExit &&
                    user.exitCode() == 0 && clean;
        }
        return clean;
    }
    void StartUsers() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kRaceDatabase), m_app->Session().DbPath());
        for (QProcess &user : m_users) {
            user.setProcessEnvironment(environment);
            user.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            user.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=DeleteRaceUser.*")});
            ASSERT_TRUE(user.waitForStarted());
        }
        for (QProcess &user : m_users)
            ASSERT_EQ(Hear(user), "open");
    }
    static void Tell(QProcess &user, const QString &line) {
        user.write((line + QLatin1Char('\n')).toUtf8());
        user.waitForBytesWritten();
    }
    static QString Hear(QProcess &user) {
        for (;;) {
            while (!user.canReadLine())
                if (!user.waitForReadyRead(15000))
                    return QStringLiteral("(no answer)");
            const QString line = QString::fromUtf8(user.readLine()).trimmed();
            if (line.startsWith(QLatin1String("race: ")))
                return line.mid(6);
        }
    }
    int Lines() { return CountLines(QString::fromLatin1(kRaceLine)); }
    int LineQuantity() {
        return ReadValue(QStringLiteral("SELECT Quantity FROM OrderDetails WHERE ") +
                         QLatin1String(kRaceLine))
            .toInt();
    }
    // Stock less what is on order, plus what the product's lines took: every booking keeps it.
    int StockBalance() {
        CDaoRecordset lines(m_database.get());
        lines.Open(dbOpenDynaset, QStringLiteral("SELECT Quantity FROM OrderDetails WHERE ProdID = 5"));
        int quantities = 0;
        for (; !lines.IsEOF(); lines.MoveNext())
            quantities += lines.GetFieldValue(0).ToString().toInt();
        return Stock(5) - OnOrder(5) + quantities;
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

    QProcess m_users[2];
};

} // namespace

// Runs only as a user of DeleteRaceTest, which names the database in the environment.
TEST_F(DeleteRaceUser, DeletesAndSavesWhenTold) {
    const QByteArray path = qgetenv(kRaceDatabase);
    if (path.isEmpty())
        GTEST_SKIP() << "a user process of DeleteRaceTest";
    OpenDatabase(QString::fromLocal8Bit(path));
    COrdDetailsView *view = OpenOrderDetails();
    ASSERT_NE(view, nullptr);
    Say("open");
    for (std::string command; std::getline(std::cin, command);)
        Answer(*view, command);
}

TEST_F(DeleteRaceTest, ADeleteNeverRemovesAChangeItDidNotShow) {
    OpenSample();
    SetStock(5, 5000, 0);
    Execute(QStringLiteral("CREATE TEMP TABLE RaceLine AS SELECT * FROM OrderDetails WHERE ") +
            QLatin1String(kRaceLine));
    Execute(QStringLiteral("CREATE TEMP TABLE RacePlace AS SELECT rowid AS Place FROM OrderDetails WHERE ") +
            QLatin1String(kRaceLine));
    StartUsers();
    const unsigned long long seed = TestSeed("ZARVO_DELETE_RACE_SEED", 20261217ULL);
    std::mt19937_64 random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed << " (ZARVO_DELETE_RACE_SEED)");
    constexpr int kRounds = 30;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        if (Lines() == 0)
            RestoreRaceLine();
        const int balance = StockBalance();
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
            ASSERT_EQ(StockBalance(), balance);
            // Asked again, knowing what goes: the line goes, its quantity as stored booked back.
            Tell(m_users[kDeleter], QStringLiteral("delete"));
            ASSERT_EQ(Hear(m_users[kDeleter]), "asking");
            Tell(m_users[kDeleter], QStringLiteral("go"));
            EXPECT_EQ(Hear(m_users[kDeleter]), "deleted");
            EXPECT_EQ(Lines(), 0);
            ASSERT_EQ(StockBalance(), balance);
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
        ASSERT_EQ(StockBalance(), balance);
    }
    EXPECT_TRUE(StopUsers());
}
