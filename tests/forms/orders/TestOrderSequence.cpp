// The Orders Received form, whose orders are known by their number, while another user deletes, inserts
// and changes orders between the clerk's steps: each step does what the model predicts.
#include "OrderSequenceFixture.h"

namespace {

using record_sequence::Step;

// The random test and the sweep are both given this name, so one variable serves the two of them.
constexpr char kSeedVariable[] = "ZARVO_ORDER_SEQUENCE_SEED";
constexpr int kOrdersOfTheirOwn = 30;

// The id fills %1 and the label then fills each %2, so one label marks every text column of the
// row. The label goes between single quotes as it is, so it must hold no apostrophe.
QString OrderRow(std::int64_t id, const QString &label) {
    return QStringLiteral(
               "INSERT INTO OrdersReceived (OrderID, CustomerID, CustomerName, EmployeeName, "
               "ShipperName, ShipName, ShipAddress, ShipCity, ShipRegion, ShipPostalCode, ShipCountry) "
               "VALUES (%1, 'BAKER', 'Buyer %2', 'Clerk %2', 'Carrier %2', 'Ship %2', 'Street %2', "
               "'City %2', 'Region %2', 'P %2', 'Land %2')")
        .arg(id)
        .arg(label);
}

class OrderSequenceFormTest : public OrderSequenceTest {
protected:
    // Orders of their own with no lines: they can be deleted with no cascade.
    void Fresh() {
        FreshFile([this] {
            // The keys run 1010, 1020 and so on to 1300. All lie inside the search range that
            // OrdersForm gives, with nine unused numbers between neighbours.
            for (int n = 1; n <= kOrdersOfTheirOwn; ++n)
                Execute(OrderRow(1000 + 10 * n, QStringLiteral("Own %1").arg(n)));
        });
    }
    record_sequence::Form OrdersForm() {
        record_sequence::Form form =
            OrderForm([this] { return OpenOrders(); }, QStringLiteral("OrdersReceived"));
        form.ownKey = QStringLiteral("OrderID");
        // The rowid handed to insertRow is written as OrderID, and deletable looks lines up by it,
        // so the two numbers must stay the same.
        form.ownKeyIsRowid = true;
        form.plainFields = {0, 1, 2, 3, 7, 9, 10, 11, 12, 13, 14};
        form.textField = 11; // off the screen until the clerk moves right
        form.textColumn = QStringLiteral("ShipCity");
        form.insertRow = [](int n, std::int64_t rowid) {
            return OrderRow(rowid, QStringLiteral("New %1").arg(n));
        };
        // The lines are counted when this is called, so the answer follows the file as it is then.
        // An order with even one line is not deletable here.
        form.deletable = [this](std::int64_t rowid) {
            return CountRows(QStringLiteral("SELECT * FROM OrderDetails WHERE OrderID = %1").arg(rowid)) == 0;
        };
        // The typed search and the SQL condition below state the same range, both ends included.
        // Change them together, or the form and the model would select different orders.
        form.searchText = QStringLiteral("1000~999999");
        form.searchCondition = QStringLiteral("OrderID >= 1000 AND OrderID <= 999999");
        form.blockDelete = true;
        // Column 9 and the ShipName order describe one sort, once for the grid and once as SQL.
        form.sortColumn = 9;
        form.sortOrder = QStringLiteral("ShipName ASC");
        return form;
    }
};

TEST_F(OrderSequenceFormTest, TheSequencesSeenGoingWrongDoWhatTheModelPredicts) {
    record_sequence::RunCases(
        {
            {"a change another user made before Edit Rec., typed over and saved by moving",
             {Step::PageDown, Step::RightToLastField, Step::OtherUpdatesCurrent, Step::EditRec,
              Step::TypeText, Step::Up}},
            {"Last after another user deleted the current order, typed into and saved by moving up",
             {Step::Down, Step::OtherDeletesCurrent, Step::BarLast, Step::RightToLastField, Step::EditRec,
              Step::TypeText, Step::Up}},
        },
        [this](const record_sequence::FixedCase &) {
            // The file is filled again before the form is described, so orders deleted or changed
            // by an earlier sequence do not carry over.
            Fresh();
            return OrdersForm();
        });
}

TEST_F(OrderSequenceFormTest, RandomStepsDoWhatTheModelPredicts) {
    record_sequence::RunSeeds(kSeedVariable, [this] {
        Fresh();
        return OrdersForm();
    });
}

TEST_F(OrderSequenceFormTest, Sweep) {
    // The pattern matches the random test above by the start of its name, so renaming that test
    // means changing this text too.
    record_sequence::SweepOrSkip(kSeedVariable, QStringLiteral("OrderSequenceFormTest.RandomSteps*"),
                                 QStringLiteral("Orders Received"));
}

} // namespace
