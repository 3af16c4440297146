// Two users saving the same order line at the same moment, each in a program of its own: one save is
// kept and the other refused with its message, and the stock is booked for the kept one only. The
// users are two child processes of this suite, released to save by one line each on their input.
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
constexpr char kRaceDatabase[] = "ZARVO_SAVE_RACE_DB";
constexpr char kRefused[] = "Another user changed this record";

class SaveRaceUser : public OrderFormFixture {
protected:
    // The sample's line of order 2 for product 5.
    static bool MoveToRaceLine(OrderView &view) { return MoveToRecord(view, {{0, "2"}, {8, "5"}}); }
    static void Say(const std::string &line) { std::cout << "race: " << line << std::endl; }
    void Answer(COrdDetailsView &view, const std::string &command);
};

void SaveRaceUser::Answer(COrdDetailsView &view, const std::string &command) {
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    if (command.rfind("edit ", 0) == 0) {
        if (!MoveToRaceLine(view))
            return Say("no line");
        view.OnEditRec();
        view.Grid()->SetFieldTextAndCommit(QString::fromStdString(command.substr(5)), kQuantityColumn);
        return Say("ready");
    }
    host.Reset();
    host.AnswerBox(IDOK);
    if (Save(view)) {
        host.Reset();
        return Say("saved");
    }
    const QString text = host.Boxes().empty() ? QString() : host.Boxes().back().text.simplified();
    host.Reset();
    view.SetEndEditAnswer(1);
    view.OnCancelEdits();
    Say("refused " + text.toStdString());
}

class SaveRaceTest : public OrderFormFixture {
protected:
    ~SaveRaceTest() override { StopUsers(); }
    // True when every user ended as it should, its own checks passed.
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
                       {QStringLiteral("--gtest_filter=SaveRaceUser.*")});
            ASSERT_TRUE(user.waitForStarted());
        }
        for (QProcess &user : m_users)
            ASSERT_EQ(Hear(user), "open");
    }
    static void Tell(QProcess &user, const QString &line) {
        user.write((line + QLatin1Char('\n')).toUtf8());
        user.waitForBytesWritten();
    }
    // The user's next protocol line; gtest's own lines on its output are passed over.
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
    int LineQuantity() {
        return ReadValue(QStringLiteral("SELECT Quantity FROM OrderDetails WHERE OrderID = 2 AND ProdID = 5"))
            .toInt();
    }
    // What every booking keeps: stock less what is on order, plus what the product's lines took.
    int StockBalance() {
        CDaoRecordset lines(m_database.get());
        lines.Open(dbOpenDynaset, QStringLiteral("SELECT Quantity FROM OrderDetails WHERE ProdID = 5"));
        int quantities = 0;
        for (; !lines.IsEOF(); lines.MoveNext())
            quantities += lines.GetFieldValue(0).ToString().toInt();
        return Stock(5) - OnOrder(5) + quantities;
    }

    QProcess m_users[2];
};

} // namespace

// Runs only as a user of SaveRaceTest, which names the database in the environment.
TEST_F(SaveRaceUser, SavesWhenTold) {
    const QByteArray path = qgetenv(kRaceDatabase);
    if (path.isEmpty())
        GTEST_SKIP() << "a user process of SaveRaceTest";
    OpenDatabase(QString::fromLocal8Bit(path));
    COrdDetailsView *view = OpenOrderDetails();
    ASSERT_NE(view, nullptr);
    Say("open");
    for (std::string command; std::getline(std::cin, command);)
        Answer(*view, command);
}

TEST_F(SaveRaceTest, TwoSavesAtOnceKeepOneAndRefuseTheOther) {
    OpenSample();
    SetStock(5, 5000, 0);
    const int balance = StockBalance();
    StartUsers();
    const unsigned long long seed = TestSeed("ZARVO_SAVE_RACE_SEED", 20261217ULL);
    std::mt19937_64 random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed << " (ZARVO_SAVE_RACE_SEED)");
    constexpr int kRounds = 100;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Quantities never typed before, so each is a change against whatever either user last saw.
        const int typed[2] = {100 + 2 * round, 101 + 2 * round};
        for (int u = 0; u < 2; ++u)
            Tell(m_users[u], QStringLiteral("edit %1").arg(typed[u]));
        for (QProcess &user : m_users)
            ASSERT_EQ(Hear(user), "ready");
        const int first = int(random() % 2);
        Tell(m_users[first], QStringLiteral("save"));
        Tell(m_users[1 - first], QStringLiteral("save"));
        const QString said[2] = {Hear(m_users[0]), Hear(m_users[1])};
        const int kept = said[0] == "saved" ? 0 : 1;
        EXPECT_EQ(said[kept], "saved");
        EXPECT_TRUE(said[1 - kept].startsWith(QLatin1String("refused")) &&
                    said[1 - kept].contains(QLatin1String(kRefused)))
            << said[1 - kept].toStdString();
        EXPECT_EQ(LineQuantity(), typed[kept]);
        ASSERT_EQ(StockBalance(), balance);
    }
    EXPECT_TRUE(StopUsers());
}
