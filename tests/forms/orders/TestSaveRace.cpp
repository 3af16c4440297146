// Two users saving the same order line at the same moment, each in a program of its own: one save is
// kept and the other refused with its message, and the stock is booked for the kept one only. The
// users are two child processes of this suite, released to save by one line each on their input.
#include "RaceUsers.h"

#include "TestSeed.h"

#include <random>
#include <string>

namespace {

constexpr char kRaceDatabase[] = "ZARVO_SAVE_RACE_DB";
constexpr char kRefused[] = "Another user changed this record";

class SaveRaceUser : public RaceUserFixture {
protected:
    static void Answer(COrdDetailsView &view, const std::string &command);
};

void SaveRaceUser::Answer(COrdDetailsView &view, const std::string &command) {
    if (command.rfind("edit ", 0) == 0)
        return EditRaceLine(view, command);
    SaveOrRefuse(view);
}

class SaveRaceTest : public RaceTestFixture {
protected:
    int LineQuantity() {
        return ReadValue(QStringLiteral("SELECT Quantity FROM OrderDetails WHERE OrderID = 2 AND ProdID = 5"))
            .toInt();
    }
};

} // namespace

// Runs only as a user of SaveRaceTest, which names the database in the environment.
TEST_F(SaveRaceUser, SavesWhenTold) {
    if (!Serve(kRaceDatabase, Answer))
        GTEST_SKIP() << "a user process of SaveRaceTest";
}

TEST_F(SaveRaceTest, TwoSavesAtOnceKeepOneAndRefuseTheOther) {
    OpenSample();
    SetStock(5, 5000, 0);
    const int balance = StockBalance(5);
    StartUsers(QStringLiteral("SaveRaceUser.*"), kRaceDatabase);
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
        ASSERT_EQ(StockBalance(5), balance);
    }
    EXPECT_TRUE(StopUsers());
}
