// Print Listing in the real program under Xvfb after a search typed into the Search Options dialog and
// cancelled: the listing holds every supplier the grid shows.
#include "DesktopDriver.h"
#include "MdiScreen.h"
#include "RealProgram.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <functional>

namespace {

constexpr int kDrawTimeoutMs = 30000;
const QSize kScreenSize(1024, 768);
// The Suppliers form's buttons, in the form's own coordinates.
const QPoint kSearchButton(449, 66);
const QPoint kPrintButton(532, 66);

class CancelledSearchPrint : public RealProgram {};

TEST_F(CancelledSearchPrint, PrintsEveryRowTheGridShows) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    const QList<QStringList> suppliers = Query(QStringLiteral("SELECT SupplierName FROM Suppliers"));
    ASSERT_GT(suppliers.size(), 2);
    QTemporaryDir screenFolder;
    XvfbServer server;
    ASSERT_TRUE(server.Start(screenFolder.path()));
    const DesktopDriver desktop(server.Display());
    const QString frame = StartToMainFrame(server, desktop);
    ASSERT_FALSE(frame.isEmpty());
    ASSERT_TRUE(desktop.ResizeWindow(frame, kScreenSize));
    const QRect frameRect = desktop.WindowGeometry(frame);
    const auto waitFor = [&](const std::function<bool(const MdiScreen &)> &shown) {
        return MdiScreen::WaitFor(server.ScreenFile(), frameRect, kDrawTimeoutMs, shown);
    };
    // The Suppliers form that start-up opens.
    const QPoint origin = waitFor([](const MdiScreen &screen) {
                              return !screen.FormOrigin().isNull() && !screen.CurrentCells().isEmpty();
                          }).FormOrigin();
    ASSERT_FALSE(origin.isNull()) << "the Suppliers form was not drawn";

    // A supplier key typed into the first box, then Cancel.
    ASSERT_TRUE(desktop.Click(origin + kSearchButton));
    const QString search =
        desktop.WaitForWindow(QStringLiteral("Suppliers Search Options$"), kWindowTimeoutMs);
    ASSERT_FALSE(search.isEmpty()) << "no Search Options dialog\n" << Output();
    ASSERT_TRUE(desktop.TypeText(search, QStringLiteral("3")));
    ASSERT_TRUE(desktop.PressKeys(search, {QStringLiteral("Escape")}));
    QThread::msleep(500);

    // Print Listing: the new report is confirmed, the note on large reports acknowledged.
    ASSERT_TRUE(desktop.Click(origin + kPrintButton));
    const QString question = desktop.WaitForWindow(kTitlePattern, kWindowTimeoutMs);
    ASSERT_FALSE(question.isEmpty()) << "no question before the report\n" << Output();
    ASSERT_TRUE(desktop.PressKeys(question, {QStringLiteral("Return")}));
    AcknowledgeNotices(desktop);
    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("ctrl+s")}));
    const QString saveAs = desktop.WaitForWindow(QStringLiteral("^Save As$"), kWindowTimeoutMs);
    ASSERT_FALSE(saveAs.isEmpty()) << "no Save As dialog\n" << Output();
    const QString listing = m_root.filePath(QStringLiteral("home/Listing.trf"));
    ASSERT_TRUE(desktop.PressKeys(saveAs, {QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(desktop.TypeText(saveAs, listing));
    ASSERT_TRUE(desktop.PressKeys(saveAs, {QStringLiteral("Return")}));
    const QByteArray text = WaitForFile(listing);
    ASSERT_FALSE(text.isEmpty()) << Output();
    for (const QStringList &supplier : suppliers) {
        // A word of the name the report file writes as it stands: plain letters, and the first one,
        // before the listing breaks the name across lines.
        QByteArray word;
        for (const QString &part : supplier.value(0).split(QLatin1Char(' ')))
            if (word.isEmpty() &&
                std::all_of(part.begin(), part.end(), [](QChar c) { return c.unicode() < 128; }))
                word = part.toLatin1();
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << " is not listed";
    }

    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    // Quitting asks whether to save the changed report: it was saved; whatever asks is answered.
    AcknowledgeNotices(desktop);
    ASSERT_TRUE(Ended()) << "the program did not quit\n" << Output();
}

} // namespace
