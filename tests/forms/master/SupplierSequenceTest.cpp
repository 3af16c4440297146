// The Suppliers form, whose saves carry a supplier's name into its products, while another user deletes,
// inserts and changes suppliers between the clerk's steps: each step does what the model predicts, the
// Products rows included. The fixed cases replay what was seen going wrong.
#include "MasterSequenceFixture.h"

#include "core/TableSlotScheme.h"

namespace {

using record_sequence::Step;

// The random test and the sweep are both given this name, so a seed set through it means the same
// thing to each.
constexpr char kSeedVariable[] = "ZARVO_SUPPLIER_SEQUENCE_SEED";
constexpr int kSuppliersOfTheirOwn = 30;

// The label goes between single quotes as it stands, so it must hold no apostrophe, which would
// end the SQL literal. Every text column carries it: with the label "Own 3" the row reads 'Firm
// Own 3', 'Contact Own 3' and so on, which keeps rows with different labels apart in each column.
QString SupplierRow(std::int64_t id, const QString &label) {
    return QStringLiteral(
               "INSERT INTO Suppliers (SupplierID, SupplierName, ContactName, ContactTitle, Address, "
               "City, Region, PostalCode, Country, Phone, Fax) VALUES (%1, 'Firm %2', 'Contact %2', "
               "'Title %2', 'Street %2', 'City %2', 'Region %2', 'P %2', 'Land %2', 'Phone %2', "
               "'Fax %2')")
        .arg(id)
        .arg(label);
}

class SupplierSequenceTest : public MasterSequenceTest {
protected:
    // The sample's suppliers fit on one page; with their own, the table takes several.
    void Fresh(bool withOwnRows) {
        // The flag sits in the loop's condition, so without own rows nothing is inserted. With
        // them the ids run 1010, 1020 and so on up to 1300, and the steps of ten leave nine ids
        // free between neighbours.
        FreshWorld([withOwnRows](MasterFormWorld &world) {
            for (int n = 1; withOwnRows && n <= kSuppliersOfTheirOwn; ++n)
                world.Execute(SupplierRow(1000 + 10 * n, QStringLiteral("Own %1").arg(n)));
        });
    }
    // Adds to the general master form what is particular to Suppliers. Field numbers count from 0
    // in the column order of SupplierRow: 0 is SupplierID, 1 SupplierName, 2 ContactName. The
    // lambdas hold this fixture, so the form must not outlive the test.
    record_sequence::Form SuppliersForm() {
        record_sequence::Form form = MasterForm(SLOT_SUPPLIERS, QStringLiteral("Suppliers"));
        form.ownKey = QStringLiteral("SupplierID");
        // Because the key is the rowid, the lambdas below can put the rowid they are given
        // straight into a condition on SupplierID.
        form.ownKeyIsRowid = true;
        form.plainFields = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        form.textField = 2;
        form.textColumn = QStringLiteral("ContactName");
        form.linkedField = 1;
        form.linkedKeyField = 0;
        form.productsKeyField = 2;
        form.productsLinkedField = 3;
        // The exact opposite of deletable below: a supplier that any product refers to has linked
        // rows and cannot be deleted. Change the two conditions together.
        form.linkedRows = [this](std::int64_t rowid) {
            return !NoneWhere(QStringLiteral("Products"), QStringLiteral("SupplierID = %1").arg(rowid));
        };
        form.insertRow = [](int n, std::int64_t rowid) {
            return SupplierRow(rowid, QStringLiteral("New %1").arg(n));
        };
        form.deletable = [this](std::int64_t rowid) {
            return NoneWhere(QStringLiteral("Products"), QStringLiteral("SupplierID = %1").arg(rowid));
        };
        form.newRecord = {{1, [](int n) { return QStringLiteral("NEW%1").arg(n); }}};
        // The text typed into the search and the SQL condition must pick the same rows, both ends
        // included. The own rows, 1010 to 1300, all fall inside the range.
        form.searchText = QStringLiteral("1000~999999");
        form.searchCondition = QStringLiteral("SupplierID >= 1000 AND SupplierID <= 999999");
        form.blockDelete = true;
        // Column 2 and the ORDER BY text name the same field, ContactName. It sorts as text, so
        // "Contact Own 10" comes before "Contact Own 2".
        form.sortColumn = 2;
        form.sortOrder = QStringLiteral("ContactName ASC");
        return form;
    }
};

TEST_F(SupplierSequenceTest, TheSequencesSeenGoingWrongDoWhatTheModelPredicts) {
    record_sequence::RunCases(
        {
            {"Last on one page after another user deleted a supplier, typed into and saved by moving up",
             {Step::OtherDeletesBelow, Step::BarLast, Step::EditRec, Step::TypeText, Step::Up},
             false},
            {"Last on one page after another user deleted the current supplier",
             {Step::Down, Step::OtherDeletesCurrent, Step::BarLast, Step::EditRec, Step::TypeText, Step::Up},
             false},
            {"Last on one page after another user deleted two suppliers",
             {Step::OtherDeletesBelow, Step::OtherDeletesBelow, Step::BarLast, Step::EditRec, Step::TypeText,
              Step::Up},
             false},
            {"Add Rec. after another user deleted the first supplier, two new suppliers saved by moving",
             {Step::OtherDeletesFirst, Step::AddRec, Step::TypeText, Step::Down, Step::TypeText, Step::Down,
              Step::CancelYes},
             false},
            {"a change another user made before Edit Rec., typed over and saved by moving",
             {Step::Down, Step::OtherUpdatesCurrent, Step::EditRec, Step::TypeText, Step::Up},
             true},
            {"a supplier's new name carried into its products, saved by moving and by Cancel Edits",
             {Step::EditRec, Step::TypeLinked, Step::Down, Step::TypeLinked, Step::CancelYes},
             false},
            {"a supplier's new name, its warning answered, then the cursor moved sideways and saved",
             {Step::EditRec, Step::TypeLinked, Step::RightToLastField, Step::Up, Step::Down, Step::CancelYes},
             false},
            {"a new supplier on one page saved by closing after another user deleted suppliers above it",
             {Step::AddRec, Step::TypeText, Step::OtherDeletesFirst, Step::CloseForm},
             false},
        },
        [this](const record_sequence::FixedCase &c) {
            // The world is made anew before the form is described, so no case sees rows an earlier
            // one left. The flag closing each case above arrives here: false keeps the table to
            // one page, true makes it several.
            Fresh(c.withOwnRows);
            return SuppliersForm();
        });
}

TEST_F(SupplierSequenceTest, RandomStepsDoWhatTheModelPredicts) {
    record_sequence::RunSeeds(kSeedVariable, [this] {
        Fresh(true);
        return SuppliersForm();
    });
}

// The filter has to go on matching the name of the random test above; rename the two together.
TEST_F(SupplierSequenceTest, Sweep) {
    record_sequence::SweepOrSkip(kSeedVariable, QStringLiteral("SupplierSequenceTest.RandomSteps*"),
                                 QStringLiteral("Suppliers"));
}

} // namespace
