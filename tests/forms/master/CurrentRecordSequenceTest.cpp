// The Customers form, whose records are known by a text key, while another user deletes and inserts
// customers between the clerk's steps: whatever rows moved, each command acts on the customer the clerk
// chose, and the marked row and the title name it.
#include "MasterFormFixture.h"

#include "RecordSequence.h"
#include "TestSeed.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"

#include <QCoreApplication>

namespace {

using record_sequence::Step;

constexpr int kContactName = 2;
constexpr int kCustomersOfTheirOwn = 30;

class CurrentRecordSequenceTest : public MasterFormsTest {
protected:
    void SetUp() override {
        // More customers than the grid shows, none with orders: pages move and customers can go.
        for (int n = 1; n <= kCustomersOfTheirOwn; ++n)
            Execute(
                QStringLiteral("INSERT INTO Customers (CustomerID, CustomerName) VALUES ('Q%1', 'Own %1')")
                    .arg(n, 3, 10, QLatin1Char('0')));
    }
    record_sequence::Form CustomersForm() {
        record_sequence::Form form;
        form.open = [this]() -> CRecordGrid * {
            m_view = Open(SLOT_CUSTOMERS);
            return m_view ? m_view->m_pGrid : nullptr;
        };
        form.command = [this](UINT id) { m_view->WindowProc(id, 0, 0); };
        form.close = [this] {
            if (!m_view->parentWidget()->close())
                return false;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            m_view = nullptr;
            return true;
        };
        form.database = &m_database;
        form.path = m_dir.filePath(QStringLiteral("Sampledb.mdb"));
        form.table = QStringLiteral("Customers");
        form.ownKey = QStringLiteral("CustomerID");
        form.typedField = kContactName;
        form.insertRow = [this] {
            return QStringLiteral("INSERT INTO Customers (CustomerID, CustomerName) VALUES ('N%1', 'New %1')")
                .arg(++m_inserted, 3, 10, QLatin1Char('0'));
        };
        form.deletable = [this](const QString &key) {
            return Count(QStringLiteral("OrdersReceived"), QStringLiteral("CustomerID = '%1'").arg(key)) == 0;
        };
        form.deleteNotice = QStringLiteral("The record with the cursor on will");
        return form;
    }

    CMasterView *m_view = nullptr;
    int m_inserted = 0;
};

// The sequences seen going wrong in the real program.
TEST_F(CurrentRecordSequenceTest, TheSequencesSeenGoingWrongActOnTheCustomerChosen) {
    struct Case {
        const char *what;
        std::initializer_list<Step> steps;
    };
    const Case cases[] = {
        {"an edit of a customer another user deleted, the page read again sideways, saved by moving",
         {Step::Down, Step::Down, Step::Down, Step::EditRec, Step::Type, Step::OtherDeletesCurrent,
          Step::RightToLastField, Step::Down}},
        {"a delete of a customer another user deleted, the page read again sideways",
         {Step::Down, Step::Down, Step::Down, Step::OtherDeletesCurrent, Step::RightToLastField,
          Step::Delete}},
        {"a save by moving after another user deleted customers above, typing on, a click and Edit Rec.",
         {Step::Down, Step::Down, Step::Down, Step::Down, Step::EditRec, Step::Type, Step::OtherDeletesAbove,
          Step::Down, Step::Type, Step::Down, Step::CancelEdits, Step::OtherDeletesAbove, Step::ClickBelow,
          Step::EditRec, Step::Type, Step::CancelEdits}},
        {"the last customer's save after another user deleted it and added one in its rowid",
         {Step::PageDownToLast, Step::EditRec, Step::Type, Step::OtherReusesLastRowid, Step::CancelEdits}},
        {"the last customer's delete after another user deleted it and added one in its rowid",
         {Step::PageDownToLast, Step::OtherReusesLastRowid, Step::Delete}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        record_sequence::Sequence sequence(CustomersForm());
        record_sequence::RunFixed(sequence, c.steps);
        sequence.Close();
        NextCase();
    }
}

TEST_F(CurrentRecordSequenceTest, RandomStepsWithAnotherUsersDeletesAndInsertsActOnTheCustomerChosen) {
    const auto seed = TestSeed("ZARVO_CUSTOMER_SEQUENCE_SEED", 20261218);
    SCOPED_TRACE(testing::Message() << "ZARVO_CUSTOMER_SEQUENCE_SEED=" << seed);
    for (int run = 0; run < 3 && !HasFailure(); ++run) {
        record_sequence::Sequence sequence(CustomersForm());
        record_sequence::RunRandom(sequence, seed + run, 40);
        if (HasFailure())
            ADD_FAILURE() << "replay with ZARVO_CUSTOMER_SEQUENCE_SEED=" << seed + run << ": "
                          << sequence.Log().toStdString();
        sequence.Close();
        NextCase();
    }
}

} // namespace
