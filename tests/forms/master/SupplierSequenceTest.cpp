// The Suppliers form, whose saves carry a supplier's name into its products, while another user deletes,
// inserts and changes suppliers between the clerk's steps: each step does what the model predicts, the
// Products rows included. The fixed cases replay what was seen going wrong.
#include "MasterSequenceFixture.h"

#include "core/TableSlotScheme.h"

namespace {

using record_sequence::Step;

constexpr char kSeedVariable[] = "ZARVO_SUPPLIER_SEQUENCE_SEED";
constexpr int kSuppliersOfTheirOwn = 30;

QString SupplierRow(std::int64_t id, const QString &label) {
    return QStringLiteral("INSERT INTO Suppliers (SupplierID, SupplierName, ContactName, ContactTitle, Address, "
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
        FreshWorld([withOwnRows](MasterFormWorld &world) {
            for (int n = 1; withOwnRows && n <= kSuppliersOfTheirOwn; ++n)
                world.Execute(SupplierRow(1000 + 10 * n, QStringLiteral("Own %1").arg(n)));
        });
    }
    record_sequence::Form SuppliersForm() {
        record_sequence::Form form = MasterForm(SLOT_SUPPLIERS, QStringLiteral("Suppliers"));
        form.ownKey = QStringLiteral("SupplierID");
        form.ownKeyIsRowid = true;
        form.plainFields = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        form.textField = 2;
        form.textColumn = QStringLiteral("ContactName");
        form.linkedField = 1;
        form.linkedKeyField = 0;
        form.productsKeyField = 2;
        form.productsLinkedField = 3;
        form.linkedRows = [this](std::int64_t rowid) {
            return !NoneWhere(QStringLiteral("Products"), QStringLiteral("SupplierID = %1").arg(rowid));
        };
        form.insertRow = [](int n, std::int64_t rowid) { return SupplierRow(rowid, QStringLiteral("New %1").arg(n)); };
        form.deletable = [this](std::int64_t rowid) {
            return NoneWhere(QStringLiteral("Products"), QStringLiteral("SupplierID = %1").arg(rowid));
        };
        form.newRecord = {{1, [](int n) { return QStringLiteral("NEW%1").arg(n); }}};
        form.searchText = QStringLiteral("1000~999999");
        form.searchCondition = QStringLiteral("SupplierID >= 1000 AND SupplierID <= 999999");
        form.blockDelete = true;
        form.sortColumn = 2;
        form.sortOrder = QStringLiteral("ContactName ASC");
        return form;
    }
};

TEST_F(SupplierSequenceTest, TheSequencesSeenGoingWrongDoWhatTheModelPredicts) {
    struct Case {
        const char *what;
        bool ownRows;
        std::initializer_list<Step> steps;
    };
    const Case cases[] = {
        {"Last on one page after another user deleted a supplier, typed into and saved by moving up",
         false,
         {Step::OtherDeletesBelow, Step::BarLast, Step::EditRec, Step::TypeText, Step::Up}},
        {"Last on one page after another user deleted the current supplier",
         false,
         {Step::Down, Step::OtherDeletesCurrent, Step::BarLast, Step::EditRec, Step::TypeText, Step::Up}},
        {"Last on one page after another user deleted two suppliers",
         false,
         {Step::OtherDeletesBelow, Step::OtherDeletesBelow, Step::BarLast, Step::EditRec, Step::TypeText, Step::Up}},
        {"Add Rec. after another user deleted the first supplier, two new suppliers saved by moving",
         false,
         {Step::OtherDeletesFirst, Step::AddRec, Step::TypeText, Step::Down, Step::TypeText, Step::Down,
          Step::CancelYes}},
        {"a change another user made before Edit Rec., typed over and saved by moving",
         true,
         {Step::Down, Step::OtherUpdatesCurrent, Step::EditRec, Step::TypeText, Step::Up}},
        {"a supplier's new name carried into its products, saved by moving and by Cancel Edits",
         false,
         {Step::EditRec, Step::TypeLinked, Step::Down, Step::TypeLinked, Step::CancelYes}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(c.ownRows);
        record_sequence::Sequence sequence(SuppliersForm());
        record_sequence::RunFixed(sequence, c.steps);
        sequence.Close();
    }
}

TEST_F(SupplierSequenceTest, RandomStepsDoWhatTheModelPredicts) {
    for (const auto seed : record_sequence::SeedsToRun(kSeedVariable, 20261218, 3)) {
        Fresh(true);
        record_sequence::Sequence sequence(SuppliersForm());
        const int before = record_sequence::FailuresSoFar();
        record_sequence::RunRandom(sequence, seed, record_sequence::StepsToRun(40));
        sequence.Close();
        record_sequence::ReportSeed(kSeedVariable, seed, before, sequence);
    }
}

TEST_F(SupplierSequenceTest, Sweep) {
    if (!record_sequence::SweepRequested())
        GTEST_SKIP() << "set ZARVO_SEQUENCE_SWEEP to the number of seeds";
    EXPECT_TRUE(record_sequence::Sweep(kSeedVariable, QStringLiteral("SupplierSequenceTest.RandomSteps*"),
                                       QStringLiteral("Suppliers")));
}

} // namespace
