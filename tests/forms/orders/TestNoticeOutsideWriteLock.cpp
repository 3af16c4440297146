// A save refused for a missing edit right on a table it rewrites rolls its transaction back before the
// access notice shows, in both form families: while the clerk reads the notice another user's write goes
// through at once instead of waiting for the lock and failing after the busy timeout.
#include "OrderFormFixture.h"

#include "ScriptedUiHost.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"

#include <QDialog>
#include <QElapsedTimer>

namespace {

class NoticeOutsideWriteLockTest : public OrderFrameFixture {};

// The index of the grid's field of that name, or -1.
int FieldOf(CRecordGrid &grid, const char *name) {
    for (int i = 0; i < grid.Recordset()->GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        grid.Recordset()->GetFieldInfo(i, info);
        if (info.m_strName == QLatin1String(name))
            return i;
    }
    return -1;
}

} // namespace

TEST_F(NoticeOutsideWriteLockTest, AnotherUsersWriteGoesThroughWhileTheRefusalNoticeIsOpen) {
    struct Case {
        const char *what;
        int slot;
        const char *key; // the record's key field and its value
        const char *keyValue;
        const char *field;
        const char *value;
        Right refused;
        const char *before;      // run first
        const char *linkedSince; // another user's, after the change was checked at the cell
    };
    const Case cases[] = {
        {"a product's pack size, lines read only",
         SLOT_PRODUCTS,
         "ProdID",
         "3",
         "QtyPerUnit",
         "2 x 800 g",
         {SLOT_ORDER_DETAILS, "R"},
         nullptr,
         nullptr},
        {"a supplier's name, a product linked since, products without edit",
         SLOT_SUPPLIERS,
         "SupplierID",
         "4",
         "SupplierName",
         "Sunfield Growers Cooperative",
         {SLOT_PRODUCTS, "RCD"},
         "UPDATE Products SET SupplierID = NULL WHERE SupplierID = 4",
         "UPDATE Products SET SupplierID = 4 WHERE ProdID = 9"},
    };
    OpenSample();
    CDaoDatabase other;
    other.Open(m_app->Session().DbPath());
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            Execute(QString::fromLatin1(c.before));
        CRecordGrid *grid = nullptr;
        if (c.slot == SLOT_PRODUCTS) {
            CProductsView *products = OpenProducts();
            ASSERT_NE(products, nullptr);
            grid = products->Grid();
        } else {
            CMasterView *suppliers = OpenMasterForm(c.slot);
            ASSERT_NE(suppliers, nullptr);
            grid = suppliers->m_pGrid;
        }
        const int key = FieldOf(*grid, c.key);
        const int field = FieldOf(*grid, c.field);
        ASSERT_TRUE(key >= 0 && field >= 0);
        Grant({c.refused});
        ASSERT_TRUE(MoveToRecord(*grid, {{key, QString::fromLatin1(c.keyValue)}}));
        grid->BeginEdit();
        ASSERT_TRUE(grid->m_bEditMode);
        grid->SetFieldTextAndCommit(QString::fromLatin1(c.value), field);
        if (c.linkedSince)
            other.Execute(QString::fromLatin1(c.linkedSince), dbFailOnError);
        bool written = false;
        qint64 waited = -1;
        host.DriveDialog([&](QDialog &notice) {
            QElapsedTimer clock;
            clock.start();
            try {
                other.Execute(
                    QStringLiteral("UPDATE Customers SET Phone = '555 0101' WHERE CustomerID = 'BAKER'"),
                    dbFailOnError);
                written = true;
            } catch (const CDaoException &error) {
                ADD_FAILURE() << error.GetDescription().toStdString();
            }
            waited = clock.elapsed();
            ScriptedUiHost::PressButton(notice, "OK");
        });
        EXPECT_FALSE(grid->EndEdit(true, 2)) << "the save is refused";
        EXPECT_TRUE(written);
        EXPECT_LT(waited, 1000) << "the other user's write waited for the lock";
        EXPECT_TRUE(grid->m_bEditMode) << "the edit stays";
        EXPECT_TRUE(grid->EndEdit(true, 1));
    }
    other.Close();
}
