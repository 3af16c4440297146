// The load and save choice dialogs: two boxes that act as exclusive options, remembered in the
// caller's flag only on OK.
#include "ScriptedUiHost.h"

#include "toolkit/CLoadPictureDlg.h"
#include "toolkit/CPictureSaveDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <functional>
#include <memory>

namespace {

QCheckBox *Box(QDialog &dialog, const QString &text) {
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        if (box->text() == text)
            return box;
    ADD_FAILURE() << "no box " << text.toStdString();
    return nullptr;
}

struct Kind {
    const char *caption;
    const char *fileText;
    const char *clipboardText;
    std::function<std::unique_ptr<CPictureChoiceDlg>(bool &)> make;
};

const Kind kKinds[] = {
    {"Load New Picture", "Load Picture From File.", "Paste Picture From Clipboard.",
     [](bool &flag) { return std::make_unique<CLoadPictureDlg>(nullptr, flag); }},
    {"Save or Copy Picture", "Save Picture To File.", "Copy Picture To Clipboard.",
     [](bool &flag) { return std::make_unique<CPictureSaveDlg>(nullptr, flag); }},
};

// Runs a dialog of the kind: clicks the named boxes in turn, then presses the button; returns which
// boxes were ticked when the dialog opened (file, clipboard).
std::pair<bool, bool> RunChoice(const Kind &kind, bool &flag, std::vector<const char *> clicks,
                                const char *button, int expectedResult) {
    std::pair<bool, bool> opened;
    ScriptedUiHost::Instance().DriveDialog([&](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), kind.caption);
        opened = {Box(dialog, kind.fileText)->isChecked(), Box(dialog, kind.clipboardText)->isChecked()};
        for (const char *text : clicks) {
            Box(dialog, text)->click();
            EXPECT_NE(Box(dialog, kind.fileText)->isChecked(), Box(dialog, kind.clipboardText)->isChecked());
        }
        ScriptedUiHost::PressButton(dialog, button);
    });
    EXPECT_EQ(kind.make(flag)->DoModal(), expectedResult);
    return opened;
}

} // namespace

TEST(PictureDialogs, ChoiceIsRememberedOnlyByOk) {
    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.caption);
        bool useFile = true;
        EXPECT_EQ(RunChoice(kind, useFile, {kind.clipboardText}, "OK", IDOK), std::make_pair(true, false));
        EXPECT_FALSE(useFile);
        EXPECT_EQ(RunChoice(kind, useFile, {kind.fileText}, "Cancel", IDCANCEL), std::make_pair(false, true));
        EXPECT_FALSE(useFile) << "Cancel keeps the remembered choice";
        // A click on the ticked box moves the tick to the other one.
        RunChoice(kind, useFile, {kind.clipboardText}, "OK", IDOK);
        EXPECT_TRUE(useFile);
    }
}
