// Walks long enough that the recordset reads ahead windows of many batches: rows changed or deleted
// elsewhere inside a window already read still show as they stand, backward walks, jumps and Requery
// meet every row once, in the keyset's order, and a window whose read fails loses no row.
#include "DaoFixture.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoConnection.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRows = 3000;

class LongWalk : public DaoFixture {
protected:
    // Sorted against the rowids, so that no window is read in the table's own order.
    void SetUp() override {
        OpenProducts(m_db);
        AddNumberedProducts(m_db, kRows);
        m_rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProductName DESC"));
    }

    int Number() const { return m_rs.GetFieldValue(QStringLiteral("ProductName")).ToString().mid(1).toInt(); }
    qint64 Price() const { return m_rs.GetFieldValue(QStringLiteral("UnitPrice")).ToCurrency() / 10000; }
    void WalkTo(long position) {
        while (m_rs.GetAbsolutePosition() < position)
            m_rs.MoveNext();
    }
    // Every row from here to the end, as numbers.
    std::vector<int> RestForward() {
        std::vector<int> numbers;
        for (; !m_rs.IsEOF(); m_rs.MoveNext())
            numbers.push_back(Number());
        return numbers;
    }
    void ExecuteElsewhere(const QString &sql) {
        CDaoDatabase other;
        other.Open(Path());
        other.Execute(sql, dbFailOnError);
    }

    CDaoDatabase m_db;
    CDaoRecordset m_rs{&m_db};
};

TEST_F(LongWalk, ChangesAndDeletionsMadeMidWalkShowWhenTheWalkReachesThem) {
    WalkTo(1500);
    ExecuteElsewhere(QStringLiteral("UPDATE Products SET UnitPrice = 0 WHERE ProductName = 'P01400'"));
    ExecuteElsewhere(QStringLiteral("DELETE FROM Products WHERE ProductName = 'P01300'"));
    m_db.Execute(QStringLiteral("UPDATE Products SET UnitPrice = 7 WHERE ProductName = 'P01490'"),
                 dbFailOnError);
    std::vector<int> seen;
    for (; !m_rs.IsEOF(); m_rs.MoveNext()) {
        seen.push_back(Number());
        if (Number() == 1400)
            EXPECT_EQ(Price(), 0) << "changed by another connection";
        else if (Number() == 1490)
            EXPECT_EQ(Price(), 7) << "changed through this one";
        else
            EXPECT_EQ(Price(), Number());
    }
    ASSERT_EQ(seen.size(), size_t(kRows - 1500 - 1));
    for (size_t i = 0, expected = kRows - 1500; i < seen.size(); ++i, --expected) {
        if (expected == 1300)
            --expected;
        ASSERT_EQ(seen[i], int(expected)) << "at " << i;
    }
    EXPECT_EQ(m_rs.GetRecordCount(), kRows - 1);
}

TEST_F(LongWalk, BackwardWalkMeetsEveryRowOnceAndPassesOverOnesDeletedOnTheWay) {
    m_rs.MoveLast();
    std::vector<int> seen;
    for (; !m_rs.IsBOF(); m_rs.MovePrev()) {
        seen.push_back(Number());
        if (Number() == 1000)
            ExecuteElsewhere(QStringLiteral("DELETE FROM Products WHERE ProductName = 'P02500'"));
    }
    ASSERT_EQ(seen.size(), size_t(kRows - 1));
    for (size_t i = 0, expected = 1; i < seen.size(); ++i, ++expected) {
        if (expected == 2500)
            ++expected;
        ASSERT_EQ(seen[i], int(expected)) << "at " << i;
    }
}

TEST_F(LongWalk, JumpsAndTurnsInTheMiddleOfAWalkLandOnTheRightRows) {
    WalkTo(1200);
    m_rs.SetAbsolutePosition(100);
    m_rs.MoveNext();
    EXPECT_EQ(Number(), kRows - 101);
    WalkTo(900);
    m_rs.MovePrev();
    m_rs.MovePrev();
    EXPECT_EQ(Number(), kRows - 898);
    m_rs.Move(1500);
    EXPECT_EQ(Number(), kRows - 2398);
    EXPECT_EQ(RestForward().size(), size_t(kRows - 2398));
}

TEST_F(LongWalk, RequeryMidWalkStartsAgainOverTheNewKeyset) {
    WalkTo(2000);
    ExecuteElsewhere(QStringLiteral("INSERT INTO Products (ProductName, UnitPrice, Category) "
                                    "VALUES ('P99999', 5, 'Food')"));
    m_rs.Requery();
    EXPECT_EQ(m_rs.GetRecordCount(), kRows + 1);
    const std::vector<int> all = RestForward();
    ASSERT_EQ(all.size(), size_t(kRows + 1));
    EXPECT_EQ(all.front(), 99999);
    EXPECT_EQ(all[1], kRows);
    EXPECT_EQ(all.back(), 1);
}

// Another program holding the file's write lock past the wait refuses the read of the next window: the
// row that was current stays, and once the lock is gone the walk goes on over every row that read did
// not reach, none of them taken for deleted.
TEST_F(LongWalk, AMoveRefusedByAnotherProgramsLockKeepsTheCurrentRowAndLosesNone) {
    WalkTo(100);
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(Path()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    bool refused = false;
    while (!refused && !m_rs.IsEOF()) {
        try {
            m_rs.MoveNext();
        } catch (const CDaoException &) {
            refused = true;
        }
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(refused);
    const long at = m_rs.GetAbsolutePosition();
    EXPECT_EQ(Number(), kRows - at) << "the row that was current at " << at;
    m_rs.MoveNext();
    const std::vector<int> rest = RestForward();
    ASSERT_EQ(rest.size(), size_t(kRows - at - 1));
    EXPECT_EQ(rest.front(), kRows - at - 1);
    EXPECT_EQ(m_rs.GetRecordCount(), kRows);
}

// A grid loads a page from a jump by walking over it, then its cursor goes up and down the page: every
// row of the page, the one the walk started from included, is served by the window the walk read,
// whichever way the walk went and the cursor goes.
TEST_F(LongWalk, StepsUpAndDownAWalkedPageReadNothingMore) {
    constexpr long kPage = 20;
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "walked forward" : "walked backward");
        const long start = forward ? 1000 : 2000;
        const long end = forward ? start + kPage - 1 : start - kPage + 1;
        m_rs.SetAbsolutePosition(start);
        while (m_rs.GetAbsolutePosition() != end)
            forward ? m_rs.MoveNext() : m_rs.MovePrev();
        int statements = 0;
        sqlite3_trace_v2(
            m_db.Connection().Handle(), SQLITE_TRACE_STMT,
            [](unsigned, void *count, void *, void *) { return ++*static_cast<int *>(count), 0; },
            &statements);
        const long low = std::min(start, end), high = std::max(start, end);
        std::vector<int> seen, expected;
        const auto see = [&](long at) {
            seen.push_back(Number());
            expected.push_back(int(kRows - at));
        };
        for (long at = high; at >= low; --at) {
            m_rs.SetAbsolutePosition(at);
            see(at);
        }
        for (long at = low + 1; at <= high; ++at) {
            m_rs.MoveNext();
            see(at);
        }
        for (long at = high - 1; at >= low; --at) {
            m_rs.MovePrev();
            see(at);
        }
        sqlite3_trace_v2(m_db.Connection().Handle(), 0, nullptr, nullptr);
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(statements, 0);
    }
}

} // namespace
