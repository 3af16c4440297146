// A seeded random sequence of moves, jumps, edits and deletions through a recordset and of changes and
// deletions made by another connection, checked after every step against a model of what the
// recordset must show: its count, its position and the current row's values. The seed is printed on
// failure; ZARVO_WALK_SEED sets another.
#include "DaoFixture.h"
#include "TestSeed.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"

#include <QString>

#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 700;
constexpr int kSteps = 600;

// The recordset as it must stand: its keys in keyset order, where it is, and the rows as stored.
struct WalkModel {
    std::vector<int> keys;
    long position = 0;
    bool gone = false;
    std::map<int, int> stored; // number -> price, for the rows that exist
    // The current row's price as read when the recordset moved onto it or saved it: a change made
    // elsewhere after that shows only at the next move.
    int shownPrice = 0;

    long Count() const { return long(keys.size()); }
    bool HasCurrent() const { return !gone && position >= 0 && position < Count(); }
    // Where a move onto target lands, passing over rows deleted elsewhere in the move's direction.
    void Land(long target, int direction) {
        gone = false;
        for (;;) {
            if (target < 0 || keys.empty()) {
                position = -1;
                return;
            }
            if (target >= Count()) {
                position = Count();
                return;
            }
            if (const auto row = stored.find(keys[size_t(target)]); row != stored.end()) {
                position = target;
                shownPrice = row->second;
                return;
            }
            keys.erase(keys.begin() + target);
            if (direction < 0)
                --target;
        }
    }
};

class WalkSequence : public DaoFixture {
protected:
    void SetUp() override {
        m_seed = TestSeed("ZARVO_WALK_SEED", 20261216ULL);
        m_random.seed(m_seed);
        OpenProducts(m_db);
        AddNumberedProducts(m_db, kRows);
        m_other.Open(Path());
        // Sorted against the rowids, so that no window is read in the table's own order.
        m_rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Products ORDER BY ProductName DESC"));
        for (int number = kRows; number >= 1; --number) {
            m_model.keys.push_back(number);
            m_model.stored[number] = number;
        }
    }

    long Below(long bound) { return long(std::uniform_int_distribution<long>(0, bound - 1)(m_random)); }
    int Number() const { return m_rs.GetFieldValue(QStringLiteral("ProductName")).ToString().mid(1).toInt(); }
    qint64 Price() const { return m_rs.GetFieldValue(QStringLiteral("UnitPrice")).ToCurrency() / 10000; }
    // Any stored row, which the recordset may or may not have reached.
    int AnyStoredNumber() {
        auto at = m_model.stored.begin();
        std::advance(at, Below(long(m_model.stored.size())));
        return at->first;
    }

    std::string Step();
    void CheckAgainstModel(const std::string &step);

    unsigned long long m_seed = 0;
    std::mt19937_64 m_random;
    WalkModel m_model;
    CDaoDatabase m_db;
    CDaoDatabase m_other;
    CDaoRecordset m_rs{&m_db};
};

// One action chosen at random among those valid where the recordset stands; says which it was.
std::string WalkSequence::Step() {
    WalkModel &model = m_model;
    const long roll = Below(100);
    if (roll < 40 && (model.gone || model.position < model.Count())) {
        // Mostly forward, so that the walk runs off its windows and reads wider ones.
        m_rs.MoveNext();
        model.Land(model.gone ? model.position : model.position + 1, +1);
        return "MoveNext";
    }
    if (roll < 55 && (model.gone || model.position >= 0)) {
        m_rs.MovePrev();
        model.Land(model.position - 1, -1);
        return "MovePrev";
    }
    if (roll < 62 && model.Count() > 0) {
        const long target = Below(model.Count());
        m_rs.SetAbsolutePosition(target);
        model.Land(target, +1);
        return "SetAbsolutePosition " + std::to_string(target);
    }
    if (roll < 72 && !model.stored.empty()) {
        const int number = AnyStoredNumber();
        m_other.Execute(QStringLiteral("DELETE FROM Products WHERE ProductName = '%1'")
                            .arg(QStringLiteral("P%1").arg(number, 5, 10, QLatin1Char('0'))),
                        dbFailOnError);
        model.stored.erase(number);
        return "deleted elsewhere " + std::to_string(number);
    }
    if (roll < 82 && !model.stored.empty()) {
        const int number = AnyStoredNumber();
        const int price = int(Below(100000));
        m_other.Execute(QStringLiteral("UPDATE Products SET UnitPrice = %1 WHERE ProductName = '%2'")
                            .arg(price)
                            .arg(QStringLiteral("P%1").arg(number, 5, 10, QLatin1Char('0'))),
                        dbFailOnError);
        model.stored[number] = price;
        return "changed elsewhere " + std::to_string(number);
    }
    if (!model.HasCurrent())
        return "nothing";
    const int current = model.keys[size_t(model.position)];
    if (!model.stored.count(current)) {
        // Deleted elsewhere since the recordset moved onto it: an edit finds it gone.
        EXPECT_THROW(m_rs.Edit(), CDaoException);
        model.keys.erase(model.keys.begin() + model.position);
        model.gone = true;
        return "Edit of a row deleted elsewhere";
    }
    if (roll < 92) {
        const int price = int(Below(100000));
        m_rs.Edit();
        m_rs.SetFieldValue(QStringLiteral("UnitPrice"), COleVariant::FromCurrency(qint64(price) * 10000));
        m_rs.Update();
        model.stored[current] = price;
        model.shownPrice = price;
        return "Edit " + std::to_string(current);
    }
    m_rs.Delete();
    model.stored.erase(current);
    model.keys.erase(model.keys.begin() + model.position);
    model.gone = true;
    return "Delete " + std::to_string(current);
}

void WalkSequence::CheckAgainstModel(const std::string &step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(m_rs.GetRecordCount(), m_model.Count());
    ASSERT_EQ(m_rs.IsDeleted(), m_model.gone);
    if (!m_model.HasCurrent()) {
        ASSERT_EQ(m_rs.IsBOF(), m_model.position < 0);
        ASSERT_EQ(m_rs.IsEOF(), m_model.position >= m_model.Count());
        return;
    }
    ASSERT_EQ(m_rs.GetAbsolutePosition(), m_model.position);
    const int number = m_model.keys[size_t(m_model.position)];
    ASSERT_EQ(Number(), number);
    ASSERT_EQ(Price(), m_model.shownPrice);
}

} // namespace

TEST_F(WalkSequence, RandomMovesEditsAndDeletionsHereAndElsewhereShowWhatTheModelHolds) {
    SCOPED_TRACE("seed " + std::to_string(m_seed) + " (ZARVO_WALK_SEED sets another)");
    m_model.Land(0, +1);
    CheckAgainstModel("Open");
    for (int i = 0; i < kSteps && !HasFatalFailure(); ++i)
        CheckAgainstModel("step " + std::to_string(i) + ": " + Step());
}
