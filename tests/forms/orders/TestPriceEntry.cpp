// Prices typed into the Products form under a locale that writes "," as its decimal point: the cell,
// the price calculation and the save read numbers the one way the database stores them.
#include "OrderFormFixture.h"

#include "GridTyping.h"
#include "ScriptedUiHost.h"
#include "platform/os/FixedLocaleService.h"
#include "platform/ui/MessageBox.h"

namespace {

class PriceEntryTest : public OrderFormFixture {};

// Types into the current cell, then presses Right to leave it.
void TypeAndLeave(CRecordGrid &grid, const QString &text) {
    // The text is only typed here; the Right key then makes the grid check it, and a refused text
    // keeps the cursor in its cell.
    TypeIntoCurrentCell(grid, text);
    grid.OnCellKey(VK_RIGHT);
}

} // namespace

TEST_F(PriceEntryTest, ACommaDecimalPriceIsRefusedWhenTheCellIsLeftAndMovesNoPrice) {
    CurrencyFormat comma;
    comma.decimalSeparator = QStringLiteral(",");
    comma.groupSeparator = QStringLiteral(".");
    const FixedLocaleService locale(QStringLiteral("dd/MM/yyyy"), comma);
    // The scope is declared after the locale it refers to, so it ends first. Both last until the
    // test returns, covering the typing, the calculation and the save.
    const LocaleServiceScope scope(locale);
    OpenSample();
    // The row starts consistent: 200 less 15 percent is 170. The markup must be above zero,
    // because without one the calculation leaves prices alone and the last net price check would
    // fail.
    Execute(QStringLiteral("UPDATE Products SET ListPrice = 200, Discount = 15, SettlmDiscnt = 0, "
                           "NetPrice = 170, Markup = 20 WHERE ProdID = 1"));
    CProductsView *view = OpenProducts();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(MoveToRecord(*view, {{0, "1"}}));
    CRecordGrid &grid = *view->Grid();
    const int list = view->FindFieldByName(QStringLiteral("ListPrice"));
    const int net = view->FindFieldByName(QStringLiteral("NetPrice"));
    view->OnEditRec();
    MoveRightTo(grid, list);
    const QString netBefore = grid.GetFieldText(net, false);

    // The answer is queued before the key press, since the box opens while that key is being
    // handled.
    ScriptedUiHost::Instance().AnswerBox(IDOK);
    TypeAndLeave(grid, QStringLiteral("12,5"));
    ASSERT_EQ(ScriptedUiHost::Instance().Boxes().size(), 1u);
    EXPECT_TRUE(ScriptedUiHost::Instance().Boxes()[0].text.startsWith("Not a Number or out of bounds !!"));
    int row, col;
    grid.GetCurrentCell(&row, &col);
    // The cursor's column counts from the first field on screen, so FirstField is added before
    // comparing it with a field index.
    EXPECT_EQ(grid.Layout().FirstField() + col, list);
    EXPECT_EQ(grid.GetFieldText(list, false), "12,5");
    EXPECT_EQ(grid.GetFieldText(net, false), netBefore);

    TypeAndLeave(grid, QStringLiteral("12.5"));
    EXPECT_EQ(ScriptedUiHost::Instance().Boxes().size(), 1u);
    // 12.5 less 15 percent is 10.625, and a third decimal of 5 does not raise the second, hence
    // 10.62. The box count still at 1 shows that this text was accepted.
    EXPECT_EQ(grid.GetFieldText(net, false), "10.62");
    ASSERT_TRUE(Save(*view));
    EXPECT_DOUBLE_EQ(ReadValue(QStringLiteral("SELECT ListPrice FROM Products WHERE ProdID = 1")).toDouble(),
                     12.5);
    // 10.62 has no exact binary form, so a small tolerance is allowed, still tight enough to tell
    // it from an unrounded 10.625.
    EXPECT_NEAR(ReadValue(QStringLiteral("SELECT NetPrice FROM Products WHERE ProdID = 1")).toDouble(), 10.62,
                1e-4);
}
