// The print order dialog on its own: what it offers for each form, what a click writes at once, what
// only OK stores, and what Cancel puts back.
#include "ReportFixture.h"

#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/PrintOrderVariant.h"
#include "core/TableSlotScheme.h"
#include "platform/ui/MessageBox.h"
#include "reports/CPrintOrderDlg.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace {

// Opens the real print order dialog modally with a scripted driver standing in for the user, then
// compares three things: the dialog's controls, the app's live combination arrays and its two
// format flags. Run queues the driver first and then blocks in DoModal, so checks made inside a
// driver see the state while the dialog is open, and checks after Run see what OK or Cancel left
// behind. Checked, Entries and Only bring check boxes, stored arrays and expected values to the
// same vector of ones and zeros, so any two can be compared directly.
class PrintOrderDlgTest : public ReportTest {
protected:
    // The names must be in the scheme before a dialog opens, because the expected captions, such
    // as "Suppliers + Products.", are put together from them. This runs in the constructor, so
    // m_app has to exist once the base class is constructed.
    PrintOrderDlgTest() {
        const std::pair<int, const char *> names[] = {{SLOT_SUPPLIERS, "Suppliers"},
                                                      {SLOT_CUSTOMERS, "Customers"},
                                                      {SLOT_ORDER_DETAILS, "OrderDetails"},
                                                      {SLOT_PRODUCTS, "Products"},
                                                      {SLOT_ORDERS, "OrdersReceived"}};
        for (const auto &[slot, name] : names)
            m_app->Scheme().SetTableName(slot, QString::fromLatin1(name));
    }
    ScriptedUiHost &Host() { return ScriptedUiHost::Instance(); }
    // Runs the dialog of the variant with the driver; its result.
    int Run(UINT variant, std::function<void(CPrintOrderDlg &)> driver) {
        // Queued before DoModal, which does not return until the dialog ends. The cast is to a
        // reference, so a dialog of another type throws instead of passing a null pointer to the
        // driver.
        Host().DriveDialog([driver](QDialog &dialog) { driver(dynamic_cast<CPrintOrderDlg &>(dialog)); });
        return CPrintOrderDlg(m_frame, variant, 2).DoModal();
    }
    static std::vector<int> Checked(const CPrintOrderDlg &dialog) {
        std::vector<int> checked;
        for (QCheckBox *box : dialog.m_btnBoxes)
            checked.push_back(box->isChecked() ? 1 : 0);
        return checked;
    }
    // Copies kBoxes entries, so the result keeps its values when the dialog later writes to the
    // array. The pointer must have at least that many entries behind it.
    static std::vector<int> Entries(const int *combination) {
        return std::vector<int>(combination, combination + CPrintOrderDlg::kBoxes);
    }
    // The expected state with one combination chosen: Only(1) is 0, 1, then zeros. k must be from
    // 0 to kBoxes - 1, as the index is not checked.
    static std::vector<int> Only(int k) {
        std::vector<int> entries(CPrintOrderDlg::kBoxes, 0);
        entries[size_t(k)] = 1;
        return entries;
    }
};

TEST_F(PrintOrderDlgTest, AProgramStartsWithListsNormalFontsAndEachFormsOwnCombination) {
    // A separate app object, so the values come from construction alone and not from anything the
    // fixture has set on m_app.
    const COrdersApp fresh;
    EXPECT_TRUE(fresh.Printing().ListPrintFormat());
    EXPECT_FALSE(fresh.Printing().SmallPrintFonts());
    EXPECT_EQ(Entries(fresh.Printing().PrintCombOrdDetails()), Only(0));
    EXPECT_EQ(Entries(fresh.Printing().PrintCombProducts()), Only(0));
    // Orders differ from the other two forms: they start with entry 1, the listing grouped under
    // customers.
    EXPECT_EQ(Entries(fresh.Printing().PrintCombOrders()), Only(1));
}

TEST_F(PrintOrderDlgTest, OffersEachFormsTwoCombinationsInAShortenedDialog) {
    struct Case {
        UINT variant;
        int *combination;
        const char *alone;
        const char *grouped;
    };
    const Case cases[] = {
        {PRINT_ORDER_PRODUCTS, m_app->Printing().PrintCombProducts(), "Products only.",
         "Suppliers + Products."},
        {PRINT_ORDER_ORDER_DETAILS, m_app->Printing().PrintCombOrdDetails(), "OrderDetails only.",
         "OrderDetails + OrdersReceived."},
        {PRINT_ORDER_ORDERS, m_app->Printing().PrintCombOrders(), "OrdersReceived only.",
         "Customers + OrdersReceived."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.alone);
        // Taken before the dialog opens, so the boxes are compared with what was stored and not
        // with something the dialog wrote itself.
        const std::vector<int> before = Entries(c.combination);
        EXPECT_EQ(Run(c.variant,
                      [&](CPrintOrderDlg &dialog) {
                          EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Table Print Order"));
                          EXPECT_EQ(dialog.m_strCombinationTexts[0], QString::fromLatin1(c.alone));
                          EXPECT_EQ(dialog.m_strCombinationTexts[1], QString::fromLatin1(c.grouped));
                          EXPECT_TRUE(dialog.m_strCombinationTexts[2].isEmpty());
                          EXPECT_EQ(Checked(dialog), before);
                          // The unused boxes still exist in the array but must be hidden; just the
                          // first two are shown.
                          for (int i = 0; i < CPrintOrderDlg::kBoxes; ++i)
                              EXPECT_EQ(dialog.m_btnBoxes[i]->isVisible(), i < 2) << i;
                          // Fourteen rows of 19 pixels and 2 more.
                          EXPECT_EQ(dialog.height(), dialog.m_nCreateHeight);
                          // 14 * 19 + 2 is 268, so the shortened dialog is 145 high and the
                          // buttons, placed 36 above its bottom, start at 109.
                          EXPECT_EQ(dialog.height() + 14 * 19 + 2, 413);
                          EXPECT_EQ(dialog.pos(), QPoint(405, 72));
                          EXPECT_EQ(dialog.m_btnOK->geometry().topLeft(), QPoint(116, dialog.height() - 36));
                          EXPECT_EQ(dialog.m_btnCancel->geometry().topLeft(),
                                    QPoint(180, dialog.height() - 36));
                          EXPECT_EQ(dialog.m_btnCancel->size(), dialog.m_btnOK->size());
                          ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
                      }),
                  IDCANCEL);
    }
}

TEST_F(PrintOrderDlgTest, AClickWritesTheOneCombinationAtOnceAndCancelPutsItBack) {
    // Points into the app's own array, so the driver can see a click's write while the dialog is
    // still open.
    int *combination = m_app->Printing().PrintCombOrdDetails();
    m_app->Printing().SetListPrintFormat(true);
    EXPECT_EQ(Run(PRINT_ORDER_ORDER_DETAILS,
                  [&](CPrintOrderDlg &dialog) {
                      dialog.m_btnBoxes[1]->click();
                      EXPECT_EQ(Entries(combination), Only(1));
                      EXPECT_EQ(Checked(dialog), Only(1));
                      // The checked box stays checked: there is always one combination.
                      dialog.m_btnBoxes[1]->click();
                      EXPECT_EQ(Entries(combination), Only(1));
                      EXPECT_EQ(Checked(dialog), Only(1));
                      // Both switches are flipped away from their stored values, so the flag
                      // checks after Cancel would fail if a click were stored at once.
                      dialog.m_btnListRadio->click();
                      dialog.m_btnFontRadio->click();
                      ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
                  }),
              IDCANCEL);
    EXPECT_EQ(Entries(combination), Only(0));
    EXPECT_TRUE(m_app->Printing().ListPrintFormat());
    EXPECT_FALSE(m_app->Printing().SmallPrintFonts());
}

TEST_F(PrintOrderDlgTest, TheSwitchesToggleShowTheFlagsAndAreStoredOnlyOnAConfirmedOk) {
    // Both flags are set opposite to a new program's values, so the dialog has to read them, and
    // the confirmed OK has to change both.
    m_app->Printing().SetListPrintFormat(false);
    m_app->Printing().SetSmallPrintFonts(true);
    EXPECT_EQ(Run(PRINT_ORDER_PRODUCTS,
                  [&](CPrintOrderDlg &dialog) {
                      EXPECT_FALSE(dialog.m_btnListRadio->isChecked());
                      EXPECT_TRUE(dialog.m_btnFontRadio->isChecked());
                      dialog.m_btnListRadio->click();
                      EXPECT_TRUE(dialog.m_btnListRadio->isChecked());
                      // The member holds 0 while the switch is on and 1 while it is off, the
                      // reverse of the flag.
                      EXPECT_EQ(dialog.m_nListRadio, 0);
                      dialog.m_btnFontRadio->click();
                      EXPECT_FALSE(dialog.m_btnFontRadio->isChecked());
                      dialog.m_btnFontRadio->click();
                      // The third click in all: the switch started on and went off, on and off
                      // again, hence the 1 expected next.
                      dialog.m_btnFontRadio->click();
                      EXPECT_EQ(dialog.m_nFontRadio, 1);
                      dialog.m_btnBoxes[1]->click();
                      // No: the dialog stays open with its choices, nothing stored yet.
                      Host().AnswerBox(IDNO);
                      // Answers are used in order, so this one waits for the second press of OK.
                      Host().AnswerBox(IDYES);
                      ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
                      EXPECT_TRUE(dialog.isVisible());
                      // The switch already shows lists, but the flag keeps the false set at the
                      // start until the question is answered with Yes.
                      EXPECT_FALSE(m_app->Printing().ListPrintFormat());
                      EXPECT_TRUE(dialog.m_btnListRadio->isChecked());
                      EXPECT_EQ(Checked(dialog), Only(1));
                      ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
                  }),
              IDOK);
    // One question for each press of OK. The assertion stops the test here on another count, so
    // the indexing below stays in range.
    ASSERT_EQ(Host().Boxes().size(), 2u);
    EXPECT_EQ(Host().Boxes()[0].caption, QStringLiteral("Final Check"));
    EXPECT_EQ(Host().Boxes()[0].text, QStringLiteral("OK to continue ?"));
    EXPECT_EQ(Host().Boxes()[0].icon, MB_ICONQUESTION);
    EXPECT_EQ(Host().Boxes()[0].buttons, MB_YESNO);
    EXPECT_TRUE(m_app->Printing().ListPrintFormat());
    EXPECT_FALSE(m_app->Printing().SmallPrintFonts());
    EXPECT_EQ(Entries(m_app->Printing().PrintCombProducts()), Only(1));
}

} // namespace
