// Another user changes the supplier the form shows before the clerk presses Edit Rec., or another program
// copies a different database over the open file: Edit Rec. shows the record as stored and names what
// changed before any typing is taken, so what the clerk types goes over what the clerk sees and nothing
// another user wrote is lost unseen.
#include "MasterFormFixture.h"

#include "OtherUser.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/GridMessages.h"

#include <QFile>
#include <QStringList>

#include <functional>

namespace {

constexpr char kChanged[] = "Another user changed this record after it was read here, so it is shown as "
                            "stored now.";
// Harbour Wholesale Co., third in the grid and rowid 3; a supplier on each side of it.
constexpr int kHarbour = 2;

// The Suppliers form over a copy of its own.
class SuppliersWorld : public MasterFormWorld {
public:
    QString File() const { return m_dir.filePath(QStringLiteral("Sampledb.mdb")); }
    QStringList Stored() { return StoredRows(m_database, {"Suppliers", "Products"}); }
    // The form on Harbour Wholesale Co.
    CMasterView *OpenOnHarbour() { return m_view = OpenAt(SLOT_SUPPLIERS, kHarbour); }
    int ContactColumn() const { return m_view->m_pSet->GetFieldIndex(QStringLiteral("ContactName")); }
    QString StoredOfHarbour(const char *field) {
        return Scalar(QStringLiteral("SELECT %1 FROM Suppliers WHERE rowid = 3").arg(QLatin1String(field)));
    }
    // Another copy of the sample in which record 3 is another supplier, written over the open file in
    // place, as a copy command does.
    void OtherProgramCopiesADifferentDatabaseOver() {
        const QString other = m_dir.filePath(QStringLiteral("Other.mdb"));
        ASSERT_TRUE(QFile::copy(File(), other));
        OtherUserExecutes(other,
                          {QStringLiteral("UPDATE Suppliers SET SupplierName = 'Quayside Imports', "
                                          "ContactName = 'Ruth Quay', City = 'Hull' WHERE rowid = 3")});
        QFile source(other);
        QFile target(File());
        ASSERT_TRUE(source.open(QIODevice::ReadOnly) && target.open(QIODevice::ReadWrite));
        const QByteArray bytes = source.readAll();
        ASSERT_EQ(target.write(bytes), bytes.size());
        target.close();
    }

private:
    CMasterView *m_view = nullptr;
};

} // namespace

TEST(ChangedBeforeEdit, EditRecShowsARecordChangedSinceItWasShownBeforeAnyTypingIsTaken) {
    struct Case {
        const char *what;
        std::function<void(SuppliersWorld &)> change; // while the form shows Harbour Wholesale
        const char *named;                            // what the box names as stored now
        const char *contactShown;                     // in the contact cell after Edit Rec.
        const char *fieldKept;                        // another field as the save leaves it
        const char *kept;
    };
    const Case cases[] = {
        {"another user's contact",
         [](SuppliersWorld &test) {
             OtherUserExecutes(test.File(), {QStringLiteral("UPDATE Suppliers SET ContactName = 'Olga Berg' "
                                                            "WHERE SupplierID = 3")});
         },
         "Olga Berg", "Olga Berg", "SupplierName", "Harbour Wholesale Co."},
        {"another user's fax, a column off the screen",
         [](SuppliersWorld &test) {
             OtherUserExecutes(test.File(), {QStringLiteral("UPDATE Suppliers SET Fax = '+44 151 496 7777' "
                                                            "WHERE SupplierID = 3")});
         },
         "+44 151 496 7777", "Linda Marsh", "Fax", "+44 151 496 7777"},
        {"a different database copied over the open file",
         [](SuppliersWorld &test) { test.OtherProgramCopiesADifferentDatabaseOver(); }, "Quayside Imports",
         "Ruth Quay", "City", "Hull"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MasterFormWorld::NextCase();
        SuppliersWorld world;
        CMasterView *view = world.OpenOnHarbour();
        ASSERT_NE(view, nullptr);
        CRecordGrid &grid = *view->m_pGrid;
        const int contact = world.ContactColumn();
        ASSERT_EQ(grid.GetFieldText(contact, false), QStringLiteral("Linda Marsh"));
        c.change(world);
        Host().AnswerBox(IDOK);
        view->WindowProc(ID_EDIT_REC, 0, 0);
        ASSERT_EQ(Host().Boxes().size(), 1u) << "told at Edit Rec.";
        const QString told = Host().Boxes()[0].text;
        EXPECT_TRUE(told.startsWith(QLatin1String(kChanged)) && told.contains(QLatin1String(c.named)))
            << told.toStdString();
        EXPECT_TRUE(grid.m_bEditMode);
        EXPECT_EQ(grid.GetFieldText(contact, false).toStdString(), c.contactShown);
        // The clerk types over what the cell shows now, and moves up.
        const QStringList before = world.Stored();
        grid.SetFieldTextAndCommit(QStringLiteral("Typed Contact"), contact);
        grid.OnCellKey(VK_UP);
        EXPECT_EQ(Host().Boxes().size(), 1u) << Host().Boxes().back().text.toStdString();
        EXPECT_EQ(world.StoredOfHarbour("ContactName"), QStringLiteral("Typed Contact"));
        EXPECT_EQ(world.StoredOfHarbour(c.fieldKept).toStdString(), c.kept);
        QStringList expected = before;
        expected.replaceInStrings(QStringLiteral("|%1|").arg(QLatin1String(c.contactShown)),
                                  QStringLiteral("|Typed Contact|"));
        EXPECT_EQ(world.Stored(), expected) << "no other record or field changed";
    }
}

// Without another user's change nothing is told; one made after Edit Rec. is refused at the save, as
// before, and saved over once the clerk has seen it.
TEST(ChangedBeforeEdit, AnUnchangedRecordIsEditedQuietlyAndAChangeAfterEditRecIsRefusedAtTheSave) {
    MasterFormWorld::NextCase();
    SuppliersWorld world;
    CMasterView *view = world.OpenOnHarbour();
    ASSERT_NE(view, nullptr);
    CRecordGrid &grid = *view->m_pGrid;
    const int contact = world.ContactColumn();
    view->WindowProc(ID_EDIT_REC, 0, 0);
    EXPECT_TRUE(Host().Boxes().empty());
    grid.SetFieldTextAndCommit(QStringLiteral("Typed Contact"), contact);
    OtherUserExecutes(
        world.File(),
        {QStringLiteral("UPDATE Suppliers SET ContactName = 'Olga Berg' WHERE SupplierID = 3")});
    Host().AnswerBox(IDOK);
    grid.OnCellKey(VK_UP);
    ASSERT_EQ(Host().Boxes().size(), 1u);
    EXPECT_TRUE(Host().Boxes()[0].text.startsWith(QLatin1String("Another user changed this record")));
    EXPECT_EQ(world.StoredOfHarbour("ContactName"), QStringLiteral("Olga Berg"));
    grid.OnCellKey(VK_UP);
    EXPECT_EQ(Host().Boxes().size(), 1u);
    EXPECT_EQ(world.StoredOfHarbour("ContactName"), QStringLiteral("Typed Contact"));
}
