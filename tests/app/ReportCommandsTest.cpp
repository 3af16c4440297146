// The report commands of the real program under Xvfb: a ".trf" named on the command line opens as the
// current report, Save As writes it under a new name, and a new report typed into is saved with Ctrl+S;
// F3 opens Find and then finds the next occurrence; Print Setup is told apart from Page Setup; a paste
// with nothing on the clipboard does nothing.
#include "DesktopDriver.h"
#include "RealProgram.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QThread>

namespace {

const QString kSaveDialogPattern = QStringLiteral("^Save As$");

class ReportCommands : public RealProgram {
protected:
    // The file dialog the save opened: its name typed over, then Return.
    void SaveAs(const DesktopDriver &desktop, const QString &path) {
        const QString dialog = desktop.WaitForWindow(kSaveDialogPattern, kWindowTimeoutMs);
        ASSERT_FALSE(dialog.isEmpty()) << "no Save As dialog\n" << Output();
        ASSERT_TRUE(desktop.PressKeys(dialog, {QStringLiteral("ctrl+a")}));
        ASSERT_TRUE(desktop.TypeText(dialog, path));
        ASSERT_TRUE(desktop.PressKeys(dialog, {QStringLiteral("Return")}));
    }
    // Ctrl+S, its Save As dialog answered with a file of the home folder; what the file then holds.
    QByteArray SaveWithCtrlS(const DesktopDriver &desktop, const QString &frame, const QString &name) {
        if (!desktop.PressKeys(frame, {QStringLiteral("ctrl+s")}))
            return {};
        const QString path = m_root.filePath(QStringLiteral("home/") + name);
        SaveAs(desktop, path);
        return WaitForFile(path);
    }
    // The main frame with a new, empty report current; empty when the frame did not come.
    QString StartWithNewReport(const XvfbServer &server, const DesktopDriver &desktop) {
        const QString frame = StartToMainFrame(server, desktop);
        if (!frame.isEmpty() && desktop.PressKeys(frame, {QStringLiteral("ctrl+n")}))
            QThread::msleep(500);
        return frame;
    }
    // The menu keys open a dialog of exactly that title, which Escape closes.
    void ExpectDialogTitled(const DesktopDriver &desktop, const QString &frame, const QStringList &keys,
                            const QString &title) {
        ASSERT_TRUE(desktop.PressKeys(frame, keys));
        const QString dialog =
            desktop.WaitForWindow(QLatin1Char('^') + title + QLatin1Char('$'), kWindowTimeoutMs);
        ASSERT_FALSE(dialog.isEmpty()) << "no dialog titled " << title.toStdString() << "\n" << Output();
        ASSERT_TRUE(desktop.PressKeys(dialog, {QStringLiteral("Escape")}));
        QThread::msleep(300);
    }
};

TEST_F(ReportCommands, ACommandLineReportIsSavedUnderANewNameAndANewOneWithCtrlS) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    const QString named = m_root.filePath(QStringLiteral("home/Named.trf"));
    {
        QFile file(named);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Opened from the command line\\par}");
    }
    XvfbServer server;
    ASSERT_TRUE(server.Start());
    const DesktopDriver desktop(server.Display());
    const QString frame = StartToMainFrame(server, desktop, {named});
    ASSERT_FALSE(frame.isEmpty());

    // The Suppliers form opened over the report; F6 (next window) makes the report current again.
    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("F6")}));
    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("alt+r"), QStringLiteral("a")}));
    const QString copy = m_root.filePath(QStringLiteral("home/Copy.trf"));
    SaveAs(desktop, copy);
    EXPECT_TRUE(WaitForFile(copy).contains("Opened from the command line")) << Output();

    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("ctrl+n")}));
    QThread::msleep(500);
    ASSERT_TRUE(desktop.TypeText(frame, QStringLiteral("Typed into a new report")));
    EXPECT_TRUE(
        SaveWithCtrlS(desktop, frame, QStringLiteral("Typed.trf")).contains("Typed into a new report"))
        << Output();

    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << "the program did not quit\n" << Output();
    EXPECT_EQ(m_program.exitCode(), 0) << Output();
}

TEST_F(ReportCommands, FindAndFindNextAnswerTheirKeys) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    XvfbServer server;
    ASSERT_TRUE(server.Start());
    const DesktopDriver desktop(server.Display());
    const QString frame = StartWithNewReport(server, desktop);
    ASSERT_FALSE(frame.isEmpty());
    ASSERT_TRUE(desktop.TypeText(frame, QStringLiteral("alpha beta alpha")));
    // F3 before any search opens Find; its Find Next goes round to the first "alpha".
    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("F3")}));
    const QString find = desktop.WaitForWindow(QStringLiteral("^Find$"), kWindowTimeoutMs);
    ASSERT_FALSE(find.isEmpty()) << "F3 opened no Find dialog\n" << Output();
    ASSERT_TRUE(desktop.TypeText(find, QStringLiteral("alpha")));
    ASSERT_TRUE(desktop.PressKeys(find, {QStringLiteral("Return"), QStringLiteral("Escape")}));
    QThread::msleep(500);
    // F3 again finds the second one, which the typing then replaces.
    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("F3")}));
    QThread::msleep(300);
    ASSERT_TRUE(desktop.TypeText(frame, QStringLiteral("gamma")));
    EXPECT_TRUE(SaveWithCtrlS(desktop, frame, QStringLiteral("Found.trf")).contains("alpha beta gamma"))
        << Output();

    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << "the program did not quit\n" << Output();
}

// Right after start nothing was copied and no program owns the clipboard: Ctrl+V, Shift+Insert and the
// Edit menu's Paste in a new report do nothing, and what was typed is saved.
TEST_F(ReportCommands, PasteWithNothingOnTheClipboardDoesNothing) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    XvfbServer server;
    ASSERT_TRUE(server.Start());
    const DesktopDriver desktop(server.Display());
    const QString frame = StartWithNewReport(server, desktop);
    ASSERT_FALSE(frame.isEmpty());
    ASSERT_TRUE(desktop.TypeText(frame, QStringLiteral("Kept")));
    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("ctrl+v"), QStringLiteral("shift+Insert")}));
    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("alt+e"), QStringLiteral("p")}));
    QThread::msleep(500);
    ASSERT_EQ(m_program.state(), QProcess::Running) << "the paste ended the program\n" << Output();
    ASSERT_TRUE(desktop.TypeText(frame, QStringLiteral(" after the pastes")));
    EXPECT_TRUE(SaveWithCtrlS(desktop, frame, QStringLiteral("Pasted.trf")).contains("Kept after the pastes"))
        << Output();

    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << "the program did not quit\n" << Output();
    EXPECT_EQ(m_program.exitCode(), 0) << Output();
}

// Print Setup and Page Setup are two dialogs, and each says which it is.
TEST_F(ReportCommands, PrintSetupOpensUnderItsOwnTitle) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    XvfbServer server;
    ASSERT_TRUE(server.Start());
    const DesktopDriver desktop(server.Display());
    const QString frame = StartWithNewReport(server, desktop);
    ASSERT_FALSE(frame.isEmpty());
    // "P&rint Setup..." shares its letter with the grayed "&Recent File": the letter selects, Return runs.
    ExpectDialogTitled(desktop, frame,
                       {QStringLiteral("alt+r"), QStringLiteral("r"), QStringLiteral("Return")},
                       QStringLiteral("Print Setup"));
    ExpectDialogTitled(desktop, frame, {QStringLiteral("alt+r"), QStringLiteral("t")},
                       QStringLiteral("Page Setup"));
    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << "the program did not quit\n" << Output();
}

} // namespace
