// The screen of the real program while a long report prints to a PDF file: the print dialog's image is
// gone at once and the pointer shows the wait cursor until the last page is written.
#include "DesktopDriver.h"
#include "RealProgram.h"
#include "XvfbServer.h"
#include "XwdScreen.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

constexpr int kPrintTimeoutMs = 60000;
constexpr int kReportLines = 14000;
// Around the pointer's hot spot: wherever the theme's cursors draw.
constexpr int kPointerReach = 24;

// A plain list of many lines, some hundred pages on A4.
QByteArray LongReport() {
    QByteArray text = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs20 ";
    for (int line = 1; line <= kReportLines; ++line)
        text += QByteArray("Customer ") + QByteArray::number(line) +
                "   Some Street   Town of Example   Phone 555-0100   Balance 12.50\\par\n";
    return text + "}";
}

enum class PdfState { Missing, Writing, Written };

PdfState StateOf(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PdfState::Missing;
    return file.readAll().trimmed().endsWith("%%EOF") ? PdfState::Written : PdfState::Writing;
}

class PrintScreen : public RealProgram {};

TEST_F(PrintScreen, ALongPrintShowsTheWaitCursorOverTheRepaintedReport) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    const QString report = m_root.filePath(QStringLiteral("home/Long.trf"));
    {
        QFile file(report);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(LongReport());
    }
    QTemporaryDir screenFolder;
    XvfbServer server;
    ASSERT_TRUE(server.Start(screenFolder.path()));
    const DesktopDriver desktop(server.Display());
    const QString frame = StartToMainFrame(server, desktop, {report});
    ASSERT_FALSE(frame.isEmpty());
    // The form opened over the report; F6 makes the report current.
    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("F6")}));
    const QRect frameRect = desktop.WindowGeometry(frame);
    ASSERT_FALSE(frameRect.isEmpty());
    // The caret and the pointer in the report's text, at its left, where no dialog opens.
    ASSERT_TRUE(desktop.Click(frameRect.topLeft() + QPoint(60, 120)));
    const QPoint pointer = frameRect.topLeft() + QPoint(60, 320);
    ASSERT_TRUE(desktop.MovePointer(pointer));
    QThread::msleep(1000);
    XwdScreen idle;
    ASSERT_TRUE(idle.Load(server.ScreenFile()));

    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("ctrl+p")}));
    const QString dialog = desktop.WaitForWindow(QStringLiteral("^Print$"), kWindowTimeoutMs);
    ASSERT_FALSE(dialog.isEmpty()) << "no print dialog\n" << Output();
    const QRect dialogRect = desktop.WindowGeometry(dialog);
    const QRect pointerRect(pointer - QPoint(kPointerReach, kPointerReach),
                            pointer + QPoint(kPointerReach, kPointerReach));
    ASSERT_FALSE(dialogRect.intersects(pointerRect));
    // The dialog prints to the file it offers, in the home folder.
    const QString pdf = m_root.filePath(QStringLiteral("home/print.pdf"));
    ASSERT_TRUE(desktop.PressKeys(dialog, {QStringLiteral("Return")}));

    int looks = 0;
    QElapsedTimer clock;
    clock.start();
    PdfState state = StateOf(pdf);
    while (state != PdfState::Written && clock.elapsed() < kPrintTimeoutMs) {
        XwdScreen now;
        // Only while the pages are being written: the file is open from the first to the last page.
        if (state == PdfState::Writing && now.Load(server.ScreenFile()) &&
            StateOf(pdf) == PdfState::Writing) {
            ++looks;
            EXPECT_EQ(XwdScreen::ChangedPixels(idle, now, dialogRect), 0)
                << "the closed dialog still shows, look " << looks;
            EXPECT_GT(XwdScreen::ChangedPixels(idle, now, pointerRect), 0)
                << "the pointer shows as idle, look " << looks;
        }
        QThread::msleep(50);
        state = StateOf(pdf);
    }
    ASSERT_EQ(state, PdfState::Written) << Output();
    EXPECT_GT(looks, 2) << "the print ended before the screen could be seen";

    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << "the program did not quit\n" << Output();
}

} // namespace
