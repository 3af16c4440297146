// Every text of the toolkit's dialogs fits its frame in the fonts installed here, each dialog measured
// as it is shown: the search and sort dialogs with all twenty columns named as long as a field name
// goes, the picture choices, and the text the web page notice paints.
#include "PaintedText.h"
#include "ScriptedUiHost.h"
#include "TextFit.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CLoadPictureDlg.h"
#include "toolkit/CPictureSaveDlg.h"
#include "toolkit/CSearchOptionsDlg.h"
#include "toolkit/CSortOptionsDlg.h"
#include "toolkit/CUrlNoticeDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(DialogLayout, EveryTextOfTheToolkitDialogsFitsItsFrame) {
    SearchSortBlock block;
    for (int col = 0; col < SearchSortBlock::kColumns; ++col)
        block.names[col] = QStringLiteral("Field%1").arg(col);
    bool fromFile = true;
    struct Case {
        const char *what;
        std::function<std::unique_ptr<CDialog>()> make;
    };
    const Case cases[] = {
        {"sort", [&] { return std::make_unique<CSortOptionsDlg>(nullptr, &block, QString(), false); }},
        {"search", [&] { return std::make_unique<CSearchOptionsDlg>(nullptr, &block, QString(), false); }},
        {"load picture", [&] { return std::make_unique<CLoadPictureDlg>(nullptr, fromFile); }},
        {"save picture", [&] { return std::make_unique<CPictureSaveDlg>(nullptr, fromFile); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CDialog> dialog = c.make();
        const QStringList faults = TextFit::FaultsAsShown(*dialog, QStringLiteral("Cancel"));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(DialogLayout, TheWebPageNoticePaintsItsLineWhole) {
    CUrlNoticeDlg notice(nullptr, [](int, std::function<void()>) {});
    const QStringList faults = PaintedText::Faults(notice);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
