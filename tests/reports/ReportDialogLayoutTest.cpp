// Every text of the report side's dialogs fits its frame in the fonts installed here, each dialog
// measured as it is shown.
#include "ReportFixture.h"
#include "ScriptedUiHost.h"
#include "TextFit.h"
#include "reports/CInvoiceSetupDlg.h"
#include "reports/CPageSetupDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST_F(ReportTest, EveryTextOfTheSetupDialogsFitsItsFrame) {
    struct Case {
        const char *what;
        std::function<std::unique_ptr<CDialog>()> make;
    };
    const Case cases[] = {
        {"invoice setup", [] { return std::make_unique<CInvoiceSetupDlg>(nullptr); }},
        {"page setup", [] { return std::make_unique<CPageSetupDlg>(nullptr); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CDialog> dialog = c.make();
        const QStringList faults = TextFit::FaultsAsShown(*dialog, QStringLiteral("Cancel"));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}
