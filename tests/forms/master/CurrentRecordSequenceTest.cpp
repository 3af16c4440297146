// The Customers form, whose records are known by a text key, while another user deletes, inserts,
// changes and re-keys customers between the clerk's steps: each step does what the model predicts.
// The fixed cases replay what was seen going wrong and fail until the grid places its record from
// the key alone and checks a save and a delete against what the row showed.
#include "MasterSequenceFixture.h"

#include "core/TableSlotScheme.h"

namespace {

using record_sequence::Step;

// Given to both the seeded test and the sweep, so the two go by the same variable.
constexpr char kSeedVariable[] = "ZARVO_CUSTOMER_SEQUENCE_SEED";
// They get the keys Q001 to Q030 and the rowids 1010 to 1300, in steps of ten.
constexpr int kCustomersOfTheirOwn = 30;

// A customer with every text field its own, so that each column tells the row it shows; rowids spaced,
// so that another user's rows can sort between them.
QString CustomerRow(std::int64_t rowid, const QString &id, const QString &label) {
    // The rowid fills %1 first; the call with two arguments then fills %2 and every %3 in one
    // pass. A label of Own 7 gives the name Own 7, the contact Contact Own 7 and the city City Own
    // 7. Both texts stand between quotes as given, so neither may hold an apostrophe.
    return QStringLiteral(
               "INSERT INTO Customers (rowid, CustomerID, CustomerName, ContactName, ContactTitle, "
               "Address, City, Region, PostalCode, Country, Phone, Fax, EMail) VALUES (%1, '%2', "
               "'%3', 'Contact %3', 'Title %3', 'Street %3', 'City %3', 'Region %3', 'P %3', "
               "'Land %3', 'Phone %3', 'Fax %3', 'Mail %3')")
        .arg(rowid)
        .arg(id, label);
}

// Adds to the shared fixture what is particular to Customers: the starting rows and the
// description of the form that the step runner works from. The key is text and separate from the
// rowid, so a rowid can pass to a customer with another key.
class CustomerSequenceTest : public MasterSequenceTest {
protected:
    // Builds a new world with the same rows each time, so no run starts from what another left.
    // The step of ten leaves nine free rowids between neighbours for rows put in later.
    void Fresh() {
        FreshWorld([](MasterFormWorld &world) {
            for (int n = 1; n <= kCustomersOfTheirOwn; ++n)
                world.Execute(CustomerRow(1000 + 10 * n,
                                          QStringLiteral("Q%1").arg(n, 3, 10, QLatin1Char('0')),
                                          QStringLiteral("Own %1").arg(n)));
        });
    }
    // The deletable check captures the test object, so the returned description must not outlive
    // the test.
    record_sequence::Form CustomersForm() {
        record_sequence::Form form = MasterForm(SLOT_CUSTOMERS, QStringLiteral("Customers"));
        form.ownKey = QStringLiteral("CustomerID");
        form.keyColumn = QStringLiteral("CustomerID");
        // The value comes with its SQL quotes on, so 4 gives K004 in quotes. Changed keys start
        // with K, keys typed in the form with A and the other rows' keys with Q, so the three
        // kinds never meet.
        form.changedKey = [](int n) { return QStringLiteral("'K%1'").arg(n, 3, 10, QLatin1Char('0')); };
        // Positions in the order of the insert statement above, from CustomerID at 0 to EMail at
        // 11. The text field below is position 2, ContactName, and has to go on matching the
        // column named after it.
        form.plainFields = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        form.textField = 2;
        form.textColumn = QStringLiteral("ContactName");
        // Numbering starts above 500, so the first keys are clear of Q001 to Q030; with n at 1 the
        // key is Q501. The caller picks the rowid, which lets a new row take one that was freed.
        // The leading Q makes these rows match the search too.
        form.insertRow = [](int n, std::int64_t rowid) {
            return CustomerRow(rowid, QStringLiteral("Q%1").arg(500 + n), QStringLiteral("New %1").arg(n));
        };
        // Orders are looked up by customer key, so the rowid is first turned into its CustomerID.
        // A customer counts as deletable only when neither table holds a row for it.
        form.deletable = [this](std::int64_t rowid) {
            const QString customer =
                QStringLiteral("CustomerID = (SELECT CustomerID FROM Customers WHERE rowid = %1)").arg(rowid);
            return NoneWhere(QStringLiteral("OrdersReceived"), customer) &&
                   NoneWhere(QStringLiteral("OrderDetails"), customer);
        };
        // Fields 0 and 1 are the key and the name, so 3 types A003 and Added 3.
        form.newRecord = {{0, [](int n) { return QStringLiteral("A%1").arg(n, 3, 10, QLatin1Char('0')); }},
                          {1, [](int n) { return QStringLiteral("Added %1").arg(n); }}};
        // The text is for the form's search and the condition for the database; both must pick out
        // the same customers, or the prediction and the grid part ways.
        form.searchText = QStringLiteral("Q");
        form.searchCondition = QStringLiteral("substr(CustomerID, 1, 1) = 'Q'");
        form.blockDelete = true;
        // Column 1 is CustomerName, the column the order names, so the two must change together.
        // Names sort as text, which puts Own 10 before Own 2, so the sorted order differs from the
        // rowid order.
        form.sortColumn = 1;
        form.sortOrder = QStringLiteral("CustomerName ASC");
        return form;
    }
};

// Each case replays a sequence seen going wrong, in the real program or in the sequences before.
TEST_F(CustomerSequenceTest, TheSequencesSeenGoingWrongDoWhatTheModelPredicts) {
    // Several cases put a new customer into the rowid of one that was deleted. The rowid then
    // leads to a different record, and only the key and the values shown tell the two apart.
    record_sequence::RunCases(
        {
            {"an edit of a customer another user deleted, the page read again sideways, saved by moving",
             {Step::Down, Step::Down, Step::Down, Step::EditRec, Step::TypeText, Step::OtherDeletesCurrent,
              Step::RightToLastField, Step::Down}},
            {"a delete of a customer another user deleted, the page read again sideways",
             {Step::Down, Step::Down, Step::Down, Step::OtherDeletesCurrent, Step::RightToLastField,
              Step::DeleteYes}},
            {"a save by moving after another user deleted customers above, typing on, a click and Edit Rec.",
             {Step::Down, Step::Down, Step::Down, Step::Down, Step::EditRec, Step::TypeText,
              Step::OtherDeletesAbove, Step::Down, Step::TypeText, Step::Down, Step::CancelYes,
              Step::OtherDeletesAbove, Step::ClickBelow, Step::EditRec, Step::TypeText, Step::CancelYes}},
            {"the last customer's save after another user deleted it and added one in its rowid",
             {Step::PageDownToLast, Step::EditRec, Step::TypeText, Step::OtherReusesLastRowid,
              Step::CancelYes}},
            {"the last customer's delete after another user deleted it and added one in its rowid",
             {Step::PageDownToLast, Step::OtherReusesLastRowid, Step::DeleteYes}},
            {"a change another user made before Edit Rec., typed over and saved by moving",
             {Step::Down, Step::Down, Step::OtherUpdatesCurrent, Step::EditRec, Step::TypeText, Step::Up}},
            {"a block delete after another user put a customer in the rowid of one the search read",
             {Step::Search, Step::OtherReusesLastRowid, Step::BlockDelete}},
            {"Page Down to the end after the rows another user deleted above were passed over",
             {Step::PageDownToLast, Step::OtherDeletesAbove, Step::OtherDeletesAbove, Step::OtherDeletesAbove,
              Step::PageUp, Step::PageUp, Step::PageUp, Step::PageDownToLast, Step::PageUp, Step::PageDown}},
            {"a change another user made during the edit, typed over, saved by closing and by moving",
             {Step::Down, Step::EditRec, Step::TypeText, Step::OtherUpdatesCurrent, Step::CloseForm,
              Step::Down, Step::EditRec, Step::TypeText, Step::OtherUpdatesCurrent, Step::Down, Step::Down}},
            {"in edit mode, a move onto the row whose rowid another user reused, typed into and saved",
             {Step::BarLast, Step::Up, Step::EditRec, Step::OtherReusesLastRowid, Step::Down, Step::TypeText,
              Step::Up}},
            {"Last again on the last customer after another user put one in its rowid",
             {Step::BarLast, Step::OtherReusesLastRowid, Step::BarLast}},
            {"a move to the first customer after another user deleted the one being edited, twice",
             {Step::OtherDeletesBelow, Step::PageUp, Step::OtherDeletesFirst, Step::Down, Step::EditRec,
              Step::OtherDeletesFirst, Step::TypeText, Step::RightToLastField, Step::BarFirst}},
            {"a delete after another user deleted customers above that the grid had not passed over",
             {Step::PageDownToLast, Step::Up, Step::Up, Step::Up, Step::OtherDeletesAbove,
              Step::OtherDeletesAbove, Step::DeleteYes, Step::Down}},
            {"Page Down and Page Up over customers another user deleted that the grid had not passed over",
             {Step::Down, Step::OtherDeletesBelow, Step::OtherDeletesBelow, Step::OtherDeletesBelow,
              Step::PageDown, Step::OtherDeletesAbove, Step::OtherDeletesAbove, Step::PageUp, Step::PageDown}},
            {"Last after another user deleted the last customer while the grid stood on it",
             {Step::BarLast, Step::OtherDeletesCurrent, Step::BarLast, Step::Up}},
        },
        [this](const record_sequence::FixedCase &) {
            // The world comes first, so that the form is described over the new rows. The case
            // passed in is not used, because every case starts from the same customers.
            Fresh();
            return CustomersForm();
        });
}

// A fixed set of seeds; the variable replays one.
TEST_F(CustomerSequenceTest, RandomStepsDoWhatTheModelPredicts) {
    // A seed can be replayed only if its steps meet the same start, so the world is rebuilt here
    // from rows that depend on nothing but their number.
    record_sequence::RunSeeds(kSeedVariable, [this] {
        Fresh();
        return CustomersForm();
    });
}

// The pattern has to match the name of the random test above; renaming that test or its class
// means changing this text as well.
TEST_F(CustomerSequenceTest, Sweep) {
    record_sequence::SweepOrSkip(kSeedVariable, QStringLiteral("CustomerSequenceTest.RandomSteps*"),
                                 QStringLiteral("Customers"));
}

} // namespace
