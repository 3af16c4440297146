// Another user, in a program of its own, changes the product or order line the form shows before the
// clerk presses Edit Rec.: Edit Rec. shows the record as stored and names the change before any typing
// is taken, so what the clerk types goes over what the clerk sees, and nothing else is written or booked.
#include "OrderFormFixture.h"

#include "OtherUser.h"
#include "ScriptedUiHost.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/GridMessages.h"

#include <QStringList>

namespace {

constexpr char kChanged[] = "Another user changed this record after it was read here, so it is shown as "
                            "stored now.";

class ChangedBeforeEditTest : public OrderFrameFixture {
protected:
    void SetUp() override { OpenSample(); }
    static ScriptedUiHost &Host() { return ScriptedUiHost::Instance(); }
    QStringList Stored() { return StoredRows(*m_database, {"OrdersReceived", "OrderDetails", "Products"}); }
};

TEST_F(ChangedBeforeEditTest, EditRecShowsARecordChangedSinceItWasShownBeforeAnyTypingIsTaken) {
    struct Case {
        const char *what;
        int slot;
        std::initializer_list<std::pair<int, QString>> record;
        const char *field;
        const char *otherChanges;
        const char *typedOver; // the other user's value, which the clerk sees before typing
        const char *typed;
        const char *storedTyped;
    };
    const Case cases[] = {
        // Not carried into the product's lines: the save writes the product alone.
        {"a product's reorder level",
         SLOT_PRODUCTS,
         {{0, "3"}},
         "ReorderLevel",
         "UPDATE Products SET ReorderLevel = 33 WHERE ProdID = 3",
         "33",
         "44",
         "SELECT ReorderLevel FROM Products WHERE ProdID = 3"},
        {"an order line's quantity per unit",
         SLOT_ORDER_DETAILS,
         {{0, "3"}, {8, "4"}},
         "QtyPerUnit",
         "UPDATE OrderDetails SET QtyPerUnit = '48 jars' WHERE OrderID = 3 AND ProdID = 4",
         "48 jars",
         "Typed Unit",
         "SELECT QtyPerUnit FROM OrderDetails WHERE OrderID = 3 AND ProdID = 4"},
    };
    CProductsView *products = OpenProducts();
    COrdDetailsView *details = OpenOrderDetails();
    ASSERT_TRUE(products && details);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OrderView &view = c.slot == SLOT_PRODUCTS ? static_cast<OrderView &>(*products)
                                                  : static_cast<OrderView &>(*details);
        CRecordGrid &grid = *view.Grid();
        const int column = view.MainSet()->GetFieldIndex(QLatin1String(c.field));
        ASSERT_TRUE(MoveToRecord(grid, c.record));
        GoToColumn(view, column);
        const QString shownBefore = grid.GetFieldText(column, false);
        ::OtherUserExecutes(m_app->Session().DbPath(), {QString::fromLatin1(c.otherChanges)});
        ASSERT_EQ(grid.GetFieldText(column, false), shownBefore) << "the row still shows what it read";
        Host().Reset();
        Host().AnswerBox(IDOK);
        view.WindowProc(ID_EDIT_REC, 0, 0);
        ASSERT_EQ(Host().Boxes().size(), 1u) << "told at Edit Rec.";
        const QString told = Host().Boxes()[0].text;
        EXPECT_TRUE(told.startsWith(QLatin1String(kChanged)) && told.contains(QLatin1String(c.typedOver)))
            << told.toStdString();
        ASSERT_TRUE(grid.m_bEditMode);
        EXPECT_EQ(grid.GetFieldText(column, false).toStdString(), c.typedOver);
        // The clerk types over what the cell shows now, and moves up.
        QStringList expected = Stored();
        for (QString &row : expected)
            if (row.contains(QStringLiteral("|%1|").arg(QLatin1String(c.typedOver))) &&
                row.startsWith(QLatin1String(c.slot == SLOT_PRODUCTS ? "Products:3|" : "OrderDetails:3|")))
                row.replace(QStringLiteral("|%1|").arg(QLatin1String(c.typedOver)),
                            QStringLiteral("|%1|").arg(QLatin1String(c.typed)));
        grid.SetFieldTextAndCommit(QLatin1String(c.typed), column);
        grid.OnCellKey(VK_UP);
        EXPECT_EQ(Host().Boxes().size(), 1u) << Host().Boxes().back().text.toStdString();
        EXPECT_EQ(ReadValue(QString::fromLatin1(c.storedTyped)).toStdString(), c.typed);
        EXPECT_EQ(Stored().join(QLatin1Char('\n')).toStdString(),
                  expected.join(QLatin1Char('\n')).toStdString())
            << "nothing else is written or booked";
        EXPECT_TRUE(grid.EndEdit(true, 1));
        Host().CheckAllAnswersUsed();
    }
}

} // namespace
