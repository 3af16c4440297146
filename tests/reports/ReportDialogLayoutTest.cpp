// Every text of the report side's dialogs fits its frame in the fonts installed here, each dialog
// measured as it is shown, and every label's "&" shows as a mnemonic, not as itself.
#include "ReportFixture.h"
#include "ScriptedUiHost.h"
#include "TextFit.h"
#include "core/PrintOrderVariant.h"
#include "reports/CFindReplaceDlg.h"
#include "reports/CInvoiceSetupDlg.h"
#include "reports/CPageSetupDlg.h"
#include "reports/CPrintOrderDlg.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <functional>
#include <memory>

namespace {

// Runs one table of report dialogs through two checks: the first gathers the texts that do not
// fit, the second looks for labels whose mnemonic has no buddy. A row holds a factory instead of a
// dialog, so each check builds its own instance and destroys it before the next row. A dialog
// added to the table is covered by both.
struct DialogCase {
    const char *what;
    std::function<std::unique_ptr<CDialog>()> make;
};

// The table is filled before the tests run, when a widget could not be created yet; the lambdas
// put that off until a test calls make.
const DialogCase kReportDialogs[] = {
    {"invoice setup", [] { return std::make_unique<CInvoiceSetupDlg>(nullptr); }},
    {"page setup", [] { return std::make_unique<CPageSetupDlg>(nullptr); }},
    {"print order", [] { return std::make_unique<CPrintOrderDlg>(nullptr, PRINT_ORDER_ORDER_DETAILS, 2); }},
    {"find",
     [] {
         // One class serves this row and the next: with the second and third actions empty it is
         // the find dialog, with all three set the replace dialog.
         return std::make_unique<CFindReplaceDlg>(
             ReportFindRequest(), CFindReplaceDlg::Actions{[](const ReportFindRequest &) {}, {}, {}});
     }},
    {"replace",
     [] {
         const CFindReplaceDlg::Action none = [](const ReportFindRequest &) {};
         return std::make_unique<CFindReplaceDlg>(ReportFindRequest(),
                                                  CFindReplaceDlg::Actions{none, none, none});
     }},
};

} // namespace

TEST_F(ReportTest, EveryTextOfTheReportDialogsFitsItsFrame) {
    for (const DialogCase &c : kReportDialogs) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CDialog> dialog = c.make();
        const QStringList faults = TextFit::FaultsAsShown(*dialog, QStringLiteral("Cancel"));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(ReportTest, EveryMnemonicOfTheReportDialogsHasAFieldToGoTo) {
    int mnemonics = 0;
    for (const DialogCase &c : kReportDialogs) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CDialog> dialog = c.make();
        for (const QLabel *label : dialog->findChildren<QLabel *>()) {
            // A doubled ampersand is Qt's escape for a literal one, so pairs are removed first: "A
            // && B" has no mark left, "&Header" still has.
            if (!QString(label->text()).remove(QStringLiteral("&&")).contains(u'&'))
                continue;
            ++mnemonics;
            // Without a buddy a label draws its "&" as it stands.
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
        }
    }
    // Without this floor the test would pass when the search for labels found none.
    EXPECT_GE(mnemonics, 6) << "C-Type, Header and Footer; Find what (twice) and Replace with";
}
