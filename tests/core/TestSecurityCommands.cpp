// The main frame's security commands run the two security dialogs over the open database.
#include "SecurityDialogFixture.h"

#include "ScriptedUiHost.h"
#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "platform/ui/MessageBox.h"
#include "res/Resources.h"

#include <QDialog>

namespace {

class SecurityCommands : public SecurityDialogTest {
protected:
    SecurityCommands() {
        m_frame = new CMainFrame(*m_app);
        EXPECT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME));
        m_app->m_pMainWnd = m_frame;
    }
    ~SecurityCommands() override {
        m_app->m_pMainWnd = nullptr;
        delete m_frame;
    }

    CMainFrame *m_frame = nullptr;
};

} // namespace

TEST_F(SecurityCommands, EachCommandRunsItsDialog) {
    QStringList titles;
    const auto cancel = [&titles](QDialog &dialog) {
        titles << dialog.windowTitle();
        dialog.reject();
    };
    host().AnswerBox(IDOK); // the warning on setting the database password only here
    host().DriveDialog(cancel);
    m_frame->OnCommand(ID_SETUP_PASSWORDS);
    host().DriveDialog(cancel);
    host().AnswerBox(IDOK); // the restart notice that follows every close
    m_frame->OnCommand(ID_SETUP_ACCESS_CONTROL);
    EXPECT_EQ(titles, (QStringList{"Setup System & Application Passwords", "Setup User Access Control"}));
}
