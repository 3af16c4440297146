// The wait on another program's lock: as long as the engine's own busy timeout waits, and told to the
// program (for its wait cursor) once when a statement of the thread that asked begins to wait and once
// when that statement is done, whether it got the lock or waited out.
#include "DaoErrorCheck.h"
#include "DaoFixture.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/LockWait.h"

#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kHeldMs = 400;

// What the program was told, with when.
struct Told {
    bool waiting;
    qint64 atMs;
};

class LockWaitTest : public DaoFixture {
protected:
    void SetUp() override {
        OpenProducts(m_db);
        m_clock.start();
        LockWait::SetNotice([this](bool waiting) { m_told.push_back({waiting, m_clock.elapsed()}); });
    }
    void TearDown() override {
        LockWait::SetNotice({});
        if (m_other)
            sqlite3_close(m_other);
    }
    // Another program takes the lock with the statement: a read in a transaction, or a writer's lock.
    void OtherProgramHolds(const char *sql) {
        ASSERT_EQ(sqlite3_open(QFile::encodeName(Path()).constData(), &m_other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(m_other, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(m_other);
    }
    void OtherProgramLetsGo() { sqlite3_exec(m_other, "COMMIT", nullptr, nullptr, nullptr); }
    // As a form's save writes: in a transaction that holds the write lock from its start.
    void Write() {
        try {
            m_db.BeginTrans();
            AddProduct(m_db, QStringLiteral("Waited %1").arg(++m_written));
            m_db.CommitTrans();
        } catch (const CDaoException &) {
            if (m_db.InTransaction())
                m_db.Rollback();
            throw;
        }
    }

    CDaoDatabase m_db;
    sqlite3 *m_other = nullptr;
    QElapsedTimer m_clock;
    std::vector<Told> m_told;
    int m_written = 0;
};

TEST_F(LockWaitTest, AWriteWithNoOtherProgramWaitsForNothingAndTellsNothing) {
    Write();
    EXPECT_TRUE(m_told.empty());
}

// A save's commit meets another program's read, its begin another program's write: each waits the
// three seconds the engine's busy timeout waited, told from its start to its end, then fails as locked.
TEST_F(LockWaitTest, ALockHeldPastTheWaitIsToldFromItsStartToTheFailure) {
    for (const char *held : {"BEGIN; SELECT count(*) FROM Products;", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(held);
        m_told.clear();
        OtherProgramHolds(held);
        const qint64 started = m_clock.elapsed();
        EXPECT_TRUE(ThrowsDaoError([&] { Write(); }, daoErrInUse));
        const qint64 ended = m_clock.elapsed();
        OtherProgramLetsGo();
        sqlite3_close(std::exchange(m_other, nullptr));
        ASSERT_EQ(m_told.size(), 2u);
        EXPECT_TRUE(m_told[0].waiting);
        EXPECT_LT(m_told[0].atMs - started, 500) << "told as the wait began";
        EXPECT_FALSE(m_told[1].waiting);
        EXPECT_GE(m_told[1].atMs - m_told[0].atMs, 2900);
        EXPECT_LT(ended - started, 4000);
        EXPECT_GE(ended, m_told[1].atMs) << "the end told before the failure comes back";
    }
}

// The other program lets go during the wait: the write goes through, the end told once it is done.
TEST_F(LockWaitTest, ALockLetGoDuringTheWaitIsToldUntilTheWriteIsThrough) {
    OtherProgramHolds("BEGIN IMMEDIATE");
    std::thread other([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(kHeldMs));
        OtherProgramLetsGo();
    });
    const qint64 started = m_clock.elapsed();
    Write();
    other.join();
    ASSERT_EQ(m_told.size(), 2u);
    EXPECT_TRUE(m_told[0].waiting);
    EXPECT_FALSE(m_told[1].waiting);
    EXPECT_GE(m_told[1].atMs - started, kHeldMs - 50);
    EXPECT_LT(m_told[1].atMs - started, 2000);
}

// The start-up's compaction and page check run beside the user-interface thread: their waits are not
// the user's, and the notice is never called from their thread.
TEST_F(LockWaitTest, AWaitOfAnotherThreadIsNotTold) {
    OtherProgramHolds("BEGIN IMMEDIATE");
    bool refused = false;
    std::thread elsewhere([&] {
        CDaoDatabase own;
        own.Open(Path());
        try {
            AddProduct(own, QStringLiteral("Elsewhere"));
        } catch (const CDaoException &error) {
            refused = error.GetErrorCode() == daoErrInUse;
        }
        own.Close();
    });
    elsewhere.join();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(m_told.empty());
}

} // namespace
