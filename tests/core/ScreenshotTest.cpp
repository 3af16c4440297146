/*
 * Starts a virtual X server, runs a separate child program on its display and judges the picture
 * that child leaves behind. The server's standard output yields the display number, which goes to
 * the child through its environment together with a private data folder and the picture's path.
 * The server has to outlive the child, so it is stopped after the child has finished. Without Xvfb
 * the test is skipped.
 */
#include "DatabaseBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// How many pixels of the picture have exactly this colour.
int CountColour(const QImage &image, QRgb colour) {
    int count = 0;
    // pixel() returns alpha in the top byte, so both sides are masked to 24 bits: 0xFFC0702A
    // counts as 0xC0702A. Each match adds 1.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

} // namespace

TEST(Screenshot, MainFrameIsDrawnUnderXvfb) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    // The server takes a display no other server holds and says which once it listens there.
    QProcess server;
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray number;
    // The number may arrive in pieces, and only the newline proves it complete: "1" could be the
    // start of "12". A timeout or an early end of the server leaves the loop without a newline,
    // which the next assertion reports.
    while (!number.contains('\n') && server.waitForReadyRead(30000))
        number += server.readAllStandardOutput();
    ASSERT_TRUE(number.contains('\n')) << server.readAllStandardError().toStdString();
    const QString display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    QDir().mkpath(data + QStringLiteral("/RORudovu/Ordersdb"));
    DatabaseBuilder::WriteSample(data + QStringLiteral("/RORudovu/Ordersdb/Sampledb.mdb"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    const QString picture = dir.filePath(QStringLiteral("screen.png"));
    environment.insert(QStringLiteral("SCREENSHOT_PATH"), picture);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(CORE_SCREENSHOT_CHILD), QStringList());
    ASSERT_TRUE(child.waitForFinished(60000));
    server.terminate();
    server.waitForFinished();
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();

    const QImage screen(picture);
    // A picture that is missing or unreadable loads as a null image of size 0x0 and stops the test
    // here, before any pixel is read.
    ASSERT_EQ(screen.size(), QSize(1024, 768));
    // Outside the frame the screen stays black; inside it, the toolbar's form tiles are drawn.
    EXPECT_EQ(screen.pixel(1000, 750) & 0xFFFFFF, 0u);
    EXPECT_NE(screen.pixel(400, 300) & 0xFFFFFF, 0u);
    EXPECT_GT(CountColour(screen, 0xC0702A), 8 * 100);
}
