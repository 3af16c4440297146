// The order forms' grids while another user deletes records: a sideways move over a record deleted
// while it is edited, and a page on after rows deleted were passed over, end in the grid's own message
// or in none, and the grid stands on a record that is there.
#include "OrderFormFixture.h"

#include "OtherUser.h"
#include "ScriptedUiHost.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CGridCell.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/GridMessages.h"

#include <QStringList>
#include <QTest>

#include <algorithm>

namespace {

constexpr char kGone[] = "The record has been deleted by another user.";
constexpr int kLinesOfTheirOwn = 30;

class LinePlacementTest : public OrderFormFixture {
protected:
    void SetUp() override { OpenSample(); }
    static ScriptedUiHost &Host() { return ScriptedUiHost::Instance(); }
    void OtherUser(const QStringList &statements) { OtherUserExecutes(m_app->Session().DbPath(), statements); }
    // The narrow Order Details form (its columns scroll) over more lines of the sample's own, on the last
    // one; the other user deletes the lines whose orders are those, and the user goes right across the
    // fields, so that the page is read again past them.
    CRecordGrid *LastLineReadAgainSidewaysAfterDeletes(const QString &orders) {
        for (int n = 1; n <= kLinesOfTheirOwn; ++n)
            Execute(QStringLiteral("INSERT INTO OrderDetails (OrderID, CustomerID, QtyPerUnit, Quantity, ProdID) "
                                   "VALUES (%1, 'BAKER', 'own %1', 1, 1)")
                        .arg(800 + n));
        COrdDetailsView *view = OpenOrderDetails(400);
        if (!view)
            return nullptr;
        CRecordGrid &grid = *view->Grid();
        grid.MoveLast();
        EXPECT_EQ(grid.GetFieldText(0, true).toStdString(), "830");
        Host().Reset();
        OtherUser({QStringLiteral("DELETE FROM OrderDetails WHERE OrderID %1").arg(orders)});
        for (int i = 0; i < 12; ++i)
            grid.OnCellKey(VK_RIGHT);
        EXPECT_GT(grid.Layout().FirstField(), 0) << "the page was read again sideways";
        return &grid;
    }
    static QStringList BoxTexts() {
        QStringList texts;
        for (const auto &box : Host().Boxes())
            texts << box.text;
        return texts;
    }
};

// The sample's Products form: the user clicks a record's cell, presses Edit Rec. and types; the other user
// deletes that record; the user goes right across the fields.
TEST_F(LinePlacementTest, ASidewaysMoveOverARecordDeletedWhileEditedTellsOnlyThatItWasDeleted) {
    struct Case {
        const char *what;
        int slot;
        int row;
        int column;
        const char *table;
        const char *key;
    };
    const Case cases[] = {
        {"Products, its QtyPerUnit", SLOT_PRODUCTS, 3, 4, "Products", "ProdID"},
        {"Orders Received, its order date", SLOT_ORDERS, 3, 4, "OrdersReceived", "OrderID"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OrderView *view = c.slot == SLOT_PRODUCTS ? static_cast<OrderView *>(OpenProducts())
                                                  : static_cast<OrderView *>(OpenOrders());
        ASSERT_NE(view, nullptr);
        CRecordGrid &grid = *view->Grid();
        grid.OnCellClicked(c.row, 0);
        GoToColumn(*view, c.column);
        const QString key = grid.GetFieldText(0, true);
        grid.BeginEdit();
        ASSERT_TRUE(grid.m_bEditMode);
        CGridCell *cell = grid.m_pCells[grid.FocusRow()][grid.FocusCol()];
        ASSERT_NE(cell, nullptr);
        // The value typed over with another one of its kind: another year's last digit for a date.
        QString typed = cell->text();
        if (!typed.isEmpty() && typed.back().isDigit())
            typed.back() = QChar(u'0' + (typed.back().digitValue() + 1) % 10);
        else
            typed += QLatin1Char('5');
        QTest::mouseClick(cell, Qt::LeftButton);
        cell->selectAll();
        QTest::keyClicks(cell, typed);
        OtherUser({QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(QLatin1String(c.table), QLatin1String(c.key), key)});
        Host().Reset();
        Host().AnswerBox(IDOK);
        for (int i = 0; i < 12; ++i)
            grid.OnCellKey(VK_RIGHT);
        // A move that read no page again leaves the news to the save.
        if (Host().Boxes().empty())
            Save(*view);
        EXPECT_EQ(BoxTexts().join(QLatin1Char('|')).toStdString(), kGone);
        EXPECT_FALSE(grid.IsEditing());
        EXPECT_EQ(CountRows(QStringLiteral("SELECT * FROM %1 WHERE %2 = %3")
                                .arg(QLatin1String(c.table), QLatin1String(c.key), grid.GetFieldText(0, true))),
                  1)
            << "the grid stands on a record that is there";
        Host().CheckAllAnswersUsed();
        Host().Reset();
    }
}

// Lines another user deleted at the end, the line shown among them, passed over as the page is read
// again sideways, are no longer counted: a page on goes to the last line that is there, with no box.
TEST_F(LinePlacementTest, PageDownAfterPassedOverDeletionsGoesToTheLastLine) {
    CRecordGrid *shown = LastLineReadAgainSidewaysAfterDeletes(QStringLiteral("IN (829, 830)"));
    ASSERT_NE(shown, nullptr);
    CRecordGrid &grid = *shown;
    grid.OnCellKey(VK_NEXT);
    EXPECT_EQ(BoxTexts().join(QLatin1Char('|')).toStdString(), "");
    EXPECT_EQ(grid.FocusRow(), grid.MarkedRow());
    const std::vector<std::int64_t> keyset = grid.Recordset()->Rowids();
    ASSERT_FALSE(keyset.empty());
    EXPECT_EQ(keyset.back(), grid.CurrentBookmark()) << "on the last line there";
    EXPECT_EQ(grid.CurrentBookmark(),
              ReadValue(QStringLiteral("SELECT rowid FROM OrderDetails WHERE OrderID = 828")).toLongLong());
    const QString title = grid.TitleText();
    EXPECT_EQ(title.mid(title.lastIndexOf(QLatin1Char(' ')) + 1).toInt(), int(keyset.size()));
    Host().CheckAllAnswersUsed();
}

// The same from the other side: a page back from the last line, which another user deleted with the
// three before it, all passed over as the page was read again sideways, goes a page back from the
// place it had.
TEST_F(LinePlacementTest, PageUpFromALastLineDeletedGoesAPageBackFromItsPlace) {
    CRecordGrid *shown = LastLineReadAgainSidewaysAfterDeletes(QStringLiteral("BETWEEN 827 AND 830"));
    ASSERT_NE(shown, nullptr);
    CRecordGrid &grid = *shown;
    grid.OnCellKey(VK_PRIOR);
    EXPECT_EQ(BoxTexts().join(QLatin1Char('|')).toStdString(), "");
    const std::vector<std::int64_t> keyset = grid.Recordset()->Rowids();
    const int rowsBelowTop = grid.Cursor().LastRow();
    ASSERT_GT(int(keyset.size()), rowsBelowTop);
    EXPECT_EQ(grid.CurrentBookmark(), keyset[keyset.size() - size_t(rowsBelowTop)])
        << "a page back from the end, where the last line stood";
    EXPECT_EQ(grid.MarkedRow(), 0);
    EXPECT_EQ(grid.FocusRow(), 0);
    Host().CheckAllAnswersUsed();
}

} // namespace
