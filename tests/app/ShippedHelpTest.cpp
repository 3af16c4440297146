// The help pages the build puts beside the program: each context the program opens finds a page of its
// own about its topic, the contents page is the General Help that the Search Options note sends users
// to for range searches, and every link of a page leads to a page, and a place in it, that was shipped.
// The built program itself, under Xvfb, hands the shipped General Help to the browser on F1.
#include "DesktopDriver.h"
#include "RealProgram.h"
#include "XvfbServer.h"

#include "../platform/os/ScopedEnvironment.h"
#include "core/CPasswordSetupDlg.h"
#include "core/CUserAccessDlg.h"
#include "platform/os/Help.h"
#include "setups/CConfigColPropsDlg.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

namespace {

const QString kHelpDir = QStringLiteral(ZARVO_HELP_DIR);

QString ReadPage(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString TitleOf(const QString &page) {
    const QRegularExpressionMatch title =
        QRegularExpression(QStringLiteral("<title>(.*)</title>")).match(page);
    return title.hasMatch() ? title.captured(1) : QString();
}

} // namespace

TEST(ShippedHelp, EveryContextOpensItsOwnPage) {
    struct Case {
        UINT context;
        const char *topic;
    };
    const Case cases[] = {
        {98418, "Customers"},
        {98419, "Suppliers"},
        {98420, "Categories"},
        {98421, "Shippers"},
        {98422, "Employees"},
        {98423, "Products"},
        {98424, "Order Details"},
        {98425, "Orders Received"},
        {UINT(CPasswordSetupDlg::kHelpContext), "Passwords"},
        {UINT(CUserAccessDlg::kHelpContext), "User Access Control"},
        {98441, "Access refused"},
        {98442, "Database files not found"},
        {CConfigColPropsDlg::kHelpContext, "Column Properties"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.context);
        const QString page = FindHelpPage(c.context, HELP_CONTEXT, {kHelpDir});
        EXPECT_EQ(page, QDir(kHelpDir).filePath(QString::number(c.context) + QStringLiteral(".html")));
        EXPECT_TRUE(TitleOf(ReadPage(page)).contains(QString::fromLatin1(c.topic)))
            << TitleOf(ReadPage(page)).toStdString();
    }
    for (const UINT command : {HELP_CONTENTS, HELP_FINDER})
        EXPECT_EQ(FindHelpPage(0, command, {kHelpDir}),
                  QDir(kHelpDir).filePath(QStringLiteral("index.html")));
}

TEST(ShippedHelp, TheContentsAreTheGeneralHelpThatExplainsRangeSearches) {
    const QString index = ReadPage(QDir(kHelpDir).filePath(QStringLiteral("index.html")));
    EXPECT_TRUE(TitleOf(index).startsWith(QStringLiteral("General Help")));
    for (const char *topic : {"id=\"search\"", "10~20", "id=\"sort\"", "id=\"modes\"", "id=\"records\"",
                              "id=\"links\"", "id=\"stock\""})
        EXPECT_TRUE(index.contains(QString::fromLatin1(topic))) << topic;
}

TEST(ShippedHelp, EveryLinkLeadsToAShippedPageAndEveryPageIsReachable) {
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
    const QStringList pages = QDir(kHelpDir).entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GE(pages.size(), 16);
    QSet<QString> linked{QStringLiteral("index.html")};
    for (const QString &name : pages) {
        SCOPED_TRACE(name.toStdString());
        const QString page = ReadPage(QDir(kHelpDir).filePath(name));
        EXPECT_FALSE(TitleOf(page).isEmpty());
        for (const QRegularExpressionMatch &match : link.globalMatch(page)) {
            const QString target = match.captured(1).isEmpty() ? name : match.captured(1);
            SCOPED_TRACE(match.captured(0).toStdString());
            ASSERT_TRUE(pages.contains(target));
            linked << target;
            if (!match.captured(2).isEmpty()) {
                EXPECT_TRUE(ReadPage(QDir(kHelpDir).filePath(target))
                                .contains(QStringLiteral("id=\"%1\"").arg(match.captured(2))));
            }
        }
    }
    for (const QString &name : pages)
        EXPECT_TRUE(linked.contains(name)) << name.toStdString() << " is linked from no page";
}

namespace {

// A browser that only writes down what it was asked to open.
class ProgramHelp : public RealProgram {
protected:
    void SetUp() override {
        RealProgram::SetUp();
        QFile script(m_bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"${0%/*}/opened\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Opened() const {
        const QDeadlineTimer deadline(kWindowTimeoutMs);
        QFile file(m_bin.filePath(QStringLiteral("opened")));
        while (!file.exists() && !deadline.hasExpired())
            QThread::msleep(100);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }

    QTemporaryDir m_bin;
    ScopedEnvironment m_path{"PATH", (m_bin.path() + u':').toLocal8Bit() + qgetenv("PATH")};
};

TEST_F(ProgramHelp, F1OpensTheShippedGeneralHelp) {
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    XvfbServer server;
    ASSERT_TRUE(server.Start());
    const DesktopDriver desktop(server.Display());
    const QString frame = StartToMainFrame(server, desktop);
    ASSERT_FALSE(frame.isEmpty());
    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("F1")}));
    EXPECT_EQ(QUrl(Opened()).toLocalFile(),
              QFileInfo(QDir(kHelpDir).filePath(QStringLiteral("index.html"))).canonicalFilePath())
        << Output();
    EXPECT_TRUE(desktop.VisibleWindows(kTitlePattern).isEmpty()) << "no box says help is missing";
    ASSERT_TRUE(desktop.PressKeys(frame, {QStringLiteral("alt+r"), QStringLiteral("x")}));
    ASSERT_TRUE(Ended()) << Output();
}

} // namespace
