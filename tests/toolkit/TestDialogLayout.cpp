// Every text of the search and sort dialogs fits its frame in the fonts installed here, with all
// twenty columns named as long as a field name goes.
#include "ScriptedUiHost.h"
#include "TextFit.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CSearchOptionsDlg.h"
#include "toolkit/CSortOptionsDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(DialogLayout, SearchAndSortTextsFitTheirFrames) {
    SearchSortBlock block;
    for (int col = 0; col < SearchSortBlock::kColumns; ++col)
        block.names[col] = QStringLiteral("Field%1").arg(col);
    struct Case {
        const char *what;
        std::function<std::unique_ptr<CDialog>()> make;
    };
    const Case cases[] = {
        {"sort", [&] { return std::make_unique<CSortOptionsDlg>(nullptr, &block, QString(), false); }},
        {"search", [&] { return std::make_unique<CSearchOptionsDlg>(nullptr, &block, QString(), false); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CDialog> dialog = c.make();
        const QStringList faults = TextFit::FaultsAsShown(*dialog, QStringLiteral("Cancel"));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}
