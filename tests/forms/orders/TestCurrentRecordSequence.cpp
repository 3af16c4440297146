// The Order Details form, whose lines are known by their order and product, while another user deletes
// and inserts lines between the clerk's steps: whatever rows moved, each command acts on the line the
// clerk chose, and the marked row and the title name it.
#include "OrderFormFixture.h"

#include "RecordSequence.h"
#include "TestSeed.h"

namespace {

using record_sequence::Step;

constexpr int kQtyPerUnit = 4;
constexpr int kLinesOfTheirOwn = 30;

class CurrentRecordSequenceTest : public OrderFormFixture {
protected:
    void SetUp() override {
        OpenSample();
        // More lines than the grid shows, with no stock booked for them: pages move and lines can go.
        for (int n = 1; n <= kLinesOfTheirOwn; ++n)
            Execute(
                QStringLiteral("INSERT INTO OrderDetails (OrderID, CustomerID, QtyPerUnit, Quantity, ProdID) "
                               "VALUES (%1, 'BAKER', 'own %1', 1, 1)")
                    .arg(800 + n));
    }
    record_sequence::Form OrderDetailsForm() {
        record_sequence::Form form;
        form.open = [this]() -> CRecordGrid * {
            m_view = OpenOrderDetails();
            return m_view ? m_view->Grid() : nullptr;
        };
        form.command = [this](UINT id) { m_view->WindowProc(id, 0, 0); };
        form.close = [this] {
            delete m_view;
            m_view = nullptr;
            return true;
        };
        form.database = m_database.get();
        form.path = m_app->Session().DbPath();
        form.table = QStringLiteral("OrderDetails");
        form.ownKey = QStringLiteral("OrderID || '/' || CustomerID || '/' || ProdID");
        form.typedField = kQtyPerUnit;
        form.insertRow = [this] {
            return QStringLiteral(
                       "INSERT INTO OrderDetails (OrderID, CustomerID, QtyPerUnit, Quantity, ProdID) "
                       "VALUES (%1, 'BAKER', 'new %1', 1, 1)")
                .arg(900 + ++m_inserted);
        };
        form.deletable = [](const QString &) { return true; };
        form.deleteNotice = QStringLiteral("The record with the cursor on will");
        return form;
    }

    COrdDetailsView *m_view = nullptr;
    int m_inserted = 0;
};

TEST_F(CurrentRecordSequenceTest, TheSequencesSeenGoingWrongActOnTheLineChosen) {
    struct Case {
        const char *what;
        std::initializer_list<Step> steps;
    };
    const Case cases[] = {
        {"an edit of a line another user deleted, the page read again sideways, saved by moving",
         {Step::Down, Step::Down, Step::Down, Step::EditRec, Step::Type, Step::OtherDeletesCurrent,
          Step::RightToLastField, Step::Down}},
        {"a save by moving after another user deleted lines above, typing on, a click and Edit Rec.",
         {Step::Down, Step::Down, Step::Down, Step::Down, Step::EditRec, Step::Type, Step::OtherDeletesAbove,
          Step::Down, Step::Type, Step::Down, Step::CancelEdits, Step::OtherDeletesAbove, Step::ClickBelow,
          Step::EditRec, Step::Type, Step::CancelEdits}},
        {"the last line's save after another user deleted it and added one in its rowid",
         {Step::PageDownToLast, Step::EditRec, Step::Type, Step::OtherReusesLastRowid, Step::CancelEdits}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        record_sequence::Sequence sequence(OrderDetailsForm());
        record_sequence::RunFixed(sequence, c.steps);
        sequence.Close();
        ScriptedUiHost::Instance().Reset();
    }
}

TEST_F(CurrentRecordSequenceTest, RandomStepsWithAnotherUsersDeletesAndInsertsActOnTheLineChosen) {
    const auto seed = TestSeed("ZARVO_LINE_SEQUENCE_SEED", 20261218);
    for (int run = 0; run < 3 && !HasFailure(); ++run) {
        record_sequence::Sequence sequence(OrderDetailsForm());
        record_sequence::RunRandom(sequence, seed + run, 40);
        if (HasFailure())
            ADD_FAILURE() << "replay with ZARVO_LINE_SEQUENCE_SEED=" << seed + run << ": "
                          << sequence.Log().toStdString();
        sequence.Close();
        ScriptedUiHost::Instance().Reset();
    }
}

} // namespace
