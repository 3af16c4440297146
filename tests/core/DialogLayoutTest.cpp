// Every text of the core's dialogs fits its frame in the fonts installed here, each dialog measured as
// it is shown.
#include "ScriptedUiHost.h"
#include "TextFit.h"
#include "core/CAboutDlg.h"
#include "core/CAccessNoticeDlg.h"
#include "core/CCreateDatabaseDlg.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(DialogLayout, EveryTextFitsItsFrame) {
    struct Case {
        const char *what;
        std::function<std::unique_ptr<CDialog>()> make;
        const char *closeWith;
    };
    const Case cases[] = {
        {"access refused", [] { return std::make_unique<CAccessNoticeDlg>(nullptr, 0); }, "IDOK"},
        {"database not found", [] { return std::make_unique<CAccessNoticeDlg>(nullptr, 1); }, "IDCANCEL"},
        {"create database", [] { return std::make_unique<CCreateDatabaseDlg>(nullptr); }, "IDCANCEL"},
        {"about", [] { return std::make_unique<CAboutDlg>(nullptr); }, "IDOK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CDialog> dialog = c.make();
        const QStringList faults = TextFit::FaultsAsShown(*dialog, QString::fromLatin1(c.closeWith));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}
