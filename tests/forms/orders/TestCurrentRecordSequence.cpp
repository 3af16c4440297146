// The Order Details form, whose lines are known by their order and product and whose Quantity books
// Products' stock, while another user deletes, inserts, changes and re-keys lines between the clerk's
// steps: each step does what the model predicts, the stock included. The fixed cases replay what was
// seen going wrong.
#include "OrderSequenceFixture.h"

namespace {

using record_sequence::Step;

constexpr char kSeedVariable[] = "ZARVO_LINE_SEQUENCE_SEED";
// Gives orders 801 to 830. Kept below 100, these stay clear of the 900s that inserted lines use.
constexpr int kLinesOfTheirOwn = 30;

// The label goes between SQL quotes as it is, so it must hold no apostrophe. Customer and product
// are the same in each row, which leaves the order number to tell the lines apart.
QString LineRow(std::int64_t rowid, int order, const QString &label) {
    return QStringLiteral(
               "INSERT INTO OrderDetails (rowid, OrderID, CustomerID, CustomerName, ProductName, "
               "QtyPerUnit, Quantity, ProdID) VALUES (%1, %2, 'BAKER', 'Buyer %3', 'Goods %3', '%3', 1, 1)")
        .arg(rowid)
        .arg(order)
        .arg(label);
}

class LineSequenceTest : public OrderSequenceTest {
protected:
    // More lines than the grid shows, their rowids spaced, with no stock booked for them.
    void Fresh() {
        FreshFile([this] {
            // Rowids run 1000010, 1000020 and so on to 1000300, leaving nine free between
            // neighbours where another line can be put.
            for (int n = 1; n <= kLinesOfTheirOwn; ++n)
                Execute(LineRow(1000000 + 10 * n, 800 + n, QStringLiteral("Own %1").arg(n)));
        });
    }
    record_sequence::Form OrderDetailsForm() {
        record_sequence::Form form =
            OrderForm([this] { return OpenOrderDetails(); }, QStringLiteral("OrderDetails"));
        // An SQL expression, giving "801/BAKER/1" for the first of the lines made here.
        form.ownKey = QStringLiteral("OrderID || '/' || CustomerID || '/' || ProdID");
        form.keyColumn = QStringLiteral("OrderID");
        // Re-keyed lines get 701 upward, so up to n = 100 they meet neither the lines made here
        // nor the inserted ones, and they drop out of the search below.
        form.changedKey = [](int n) { return QString::number(700 + n); };
        form.plainFields = {0, 1, 2, 3, 4, 6, 8};
        form.textField = 4;
        form.textColumn = QStringLiteral("QtyPerUnit");
        form.quantityField = 6;
        form.productField = 8;
        // Inserted lines get orders from 901 upward, inside the searched range up to n = 99.
        form.insertRow = [](int n, std::int64_t rowid) {
            return LineRow(rowid, 900 + n, QStringLiteral("New %1").arg(n));
        };
        form.deletable = [](std::int64_t) { return true; };
        // The range as the form's search takes it, and next the same range as SQL. The two must
        // change together, or the model and the grid would pick different lines.
        form.searchText = QStringLiteral("801~999");
        form.searchCondition = QStringLiteral("OrderID >= 801 AND OrderID <= 999");
        form.blockDelete = true;
        // Column 4 is QtyPerUnit, so this and the SQL order name one sort. It compares text: "Own
        // 10" comes before "Own 2".
        form.sortColumn = 4;
        form.sortOrder = QStringLiteral("QtyPerUnit ASC");
        return form;
    }
};

TEST_F(LineSequenceTest, TheSequencesSeenGoingWrongDoWhatTheModelPredicts) {
    // Steps run in the order listed, and those starting with Other are the second user's. Their
    // place matters: a change before EditRec and one after it are different cases.
    record_sequence::RunCases(
        {
            {"an edit of a line another user deleted, the page read again sideways, saved by moving",
             {Step::Down, Step::Down, Step::Down, Step::EditRec, Step::TypeText, Step::OtherDeletesCurrent,
              Step::RightToLastField, Step::Down}},
            {"a save by moving after another user deleted lines above, typing on, a click and Edit Rec.",
             {Step::Down, Step::Down, Step::Down, Step::Down, Step::EditRec, Step::TypeText,
              Step::OtherDeletesAbove, Step::Down, Step::TypeText, Step::Down, Step::CancelYes,
              Step::OtherDeletesAbove, Step::ClickBelow, Step::EditRec, Step::TypeText, Step::CancelYes}},
            {"the last line's save after another user deleted it and added one in its rowid",
             {Step::PageDownToLast, Step::EditRec, Step::TypeText, Step::OtherReusesLastRowid,
              Step::CancelYes}},
            {"Page Down to the end after the rows another user deleted above were passed over",
             {Step::PageDownToLast, Step::OtherDeletesAbove, Step::OtherDeletesAbove, Step::OtherDeletesAbove,
              Step::PageUp, Step::PageUp, Step::PageUp, Step::PageDownToLast, Step::PageUp, Step::PageDown}},
            {"a Quantity typed, booked by moving, changed again and given back by Cancel Edits' No",
             {Step::PageDownToLast, Step::EditRec, Step::TypeQuantity, Step::Up, Step::TypeQuantity,
              Step::CancelNo, Step::EditRec, Step::TypeQuantity, Step::CancelYes, Step::DeleteYes}},
            {"a change another user made during the edit, typed over and saved by Cancel Edits",
             {Step::Down, Step::EditRec, Step::OtherUpdatesCurrent, Step::TypeText, Step::CancelYes,
              Step::CancelYes}},
            {"a delete and a block delete after a search, the current line deleted by another user each time",
             {Step::Search, Step::Down, Step::OtherDeletesCurrent, Step::DeleteYes, Step::OtherDeletesCurrent,
              Step::BlockDelete}},
        },
        [this](const record_sequence::FixedCase &) {
            // The lines are put back before the form is described, so what one case deleted or
            // re-keyed does not reach the next.
            Fresh();
            return OrderDetailsForm();
        });
}

TEST_F(LineSequenceTest, RandomStepsDoWhatTheModelPredicts) {
    // Uses the same starting file and form description as the fixed cases, so a sequence found
    // here can be copied into that list.
    record_sequence::RunSeeds(kSeedVariable, [this] {
        Fresh();
        return OrderDetailsForm();
    });
}

TEST_F(LineSequenceTest, Sweep) {
    // The pattern has to match the name of the random test above, so renaming that test means
    // changing it here too. It does not match Sweep itself, which keeps the sweep from selecting
    // its own test.
    record_sequence::SweepOrSkip(kSeedVariable, QStringLiteral("LineSequenceTest.RandomSteps*"),
                                 QStringLiteral("Order Details"));
}

} // namespace
