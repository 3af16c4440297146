/*
 * Checks that settings survive the way to an INI file and back, and that a list of recent files
 * can be kept in the same store. The fixture points the configuration directory at a temporary
 * folder and then gives the store its key, without which it neither reads nor writes. Writes stay
 * pending until a flush or the event loop, so a test that looks at the file, or opens a second
 * store on it, has to bring that about first.
 */
#include "platform/os/ProfileStore.h"
#include "platform/os/RecentFileList.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Every test gets a configuration directory of its own.
class ProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_config.isValid());
        // The variable is replaced before the store gets its key, so the profile path falls in the
        // temporary folder and the user's own settings are left alone.
        m_previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        m_store.SetRegistryKey("Zarvo Orders", "Zarvo Orders System");
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_previous); }

    QTemporaryDir m_config;
    QByteArray m_previous;
    ProfileStore m_store;
};

TEST_F(ProfileStoreTest, LivesUnderTheKeyAndTitleInTheConfigDirectory) {
    EXPECT_EQ(m_store.GetProfilePath(), m_config.path() + "/Zarvo Orders/Zarvo Orders System.ini");
    ASSERT_TRUE(m_store.WriteProfileInt("WindowSizes", "SupplFormWdth", 768));
    ASSERT_TRUE(m_store.Flush());
    EXPECT_TRUE(QFileInfo::exists(m_store.GetProfilePath()));
}

TEST_F(ProfileStoreTest, WritesReachTheDiskOnceTheEventLoopRuns) {
    ASSERT_TRUE(m_store.WriteProfileString("DataBasePathName", "SelectedDBPath", "/data/ordersdb.mdb"));
    // No flush is called here. Delivering the posted events stands in for a running event loop and
    // is enough to get the value written.
    QCoreApplication::sendPostedEvents();
    QFile file(m_store.GetProfilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("SelectedDBPath=/data/ordersdb.mdb"));
}

TEST_F(ProfileStoreTest, StringsComeBackAsWrittenInANewStore) {
    struct Case {
        const char *entry;
        QString value;
    };
    // The values hold what an INI file could split, trim or take for an escape: commas, a line
    // break, outer blanks, backslashes, a leading @ sign, and no text at all.
    const Case cases[] = {
        {"TwentyNumbers", "40,130,110,110,180,80,50,65,80,90,90,120,0,0,0,0,0,0,0,0"},
        {"TenNumbers", "0,1,-1,-1,-1,-1,10,20,800,600"},
        {"TwoLines", "Payments strictly 30 days cash. All\r\noverdue amounts"},
        {"Blanks", "  spaced  "},
        {"Path", "C:\\Orders\\ordersdb.mdb"},
        {"Marker", "@Variant(0)"},
        {"Empty", ""},
        {"Accents", QString::fromUtf8("Ä€ 3%")},
    };
    for (const auto &c : cases)
        ASSERT_TRUE(m_store.WriteProfileString("Section", c.entry, c.value)) << c.entry;
    ASSERT_TRUE(m_store.Flush());

    // A second store has nothing in memory, so its values must come from the file. That is why the
    // first one is flushed above.
    ProfileStore reader;
    reader.SetRegistryKey("Zarvo Orders", "Zarvo Orders System");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(reader.GetProfileString("Section", c.entry, "default"), c.value);
    }
}

TEST_F(ProfileStoreTest, IntegersRoundTripAndBadTextGivesTheDefault) {
    ASSERT_TRUE(m_store.WriteProfileInt("WindowSizes", "Width", 768));
    ASSERT_TRUE(m_store.WriteProfileInt("WindowSizes", "Negative", -25));
    ASSERT_TRUE(m_store.WriteProfileString("WindowSizes", "Garbage", "12abc"));
    // Larger than a 32-bit int can hold (2147483647), so reading it as a number must give the
    // default and not a wrapped value.
    ASSERT_TRUE(m_store.WriteProfileString("WindowSizes", "Huge", "99999999999"));

    EXPECT_EQ(m_store.GetProfileInt("WindowSizes", "Width", 0), 768);
    EXPECT_EQ(m_store.GetProfileInt("WindowSizes", "Negative", 0), -25);
    // Integers are kept as text, so the same entry can be read either way.
    EXPECT_EQ(m_store.GetProfileString("WindowSizes", "Width"), "768");
    // Leading digits are not enough: "12abc" gives the default 7, not 12.
    EXPECT_EQ(m_store.GetProfileInt("WindowSizes", "Garbage", 7), 7);
    EXPECT_EQ(m_store.GetProfileInt("WindowSizes", "Huge", 7), 7);
}

TEST_F(ProfileStoreTest, AbsentValuesGiveTheirDefaults) {
    ASSERT_TRUE(m_store.WriteProfileString("Settings", "FrameWndPos", "x"));
    EXPECT_EQ(m_store.GetProfileString("DataBasePathName", "SelectedDBPath", "igwj"), "igwj");
    // Without a default argument an absent string reads as empty.
    EXPECT_EQ(m_store.GetProfileString("Settings", "Other"), "");
    EXPECT_EQ(m_store.GetProfileInt("Settings", "ReportShowCmd", 1), 1);
    // Names are kept apart by section.
    EXPECT_EQ(m_store.GetProfileString("Other", "FrameWndPos", "none"), "none");
}

TEST_F(ProfileStoreTest, AListEditedByHandWithoutQuotesIsStillOneString) {
    // Nothing was written through the store yet, and opening a QFile does not create the folders
    // above it.
    QDir().mkpath(QFileInfo(m_store.GetProfilePath()).absolutePath());
    QFile file(m_store.GetProfilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Unquoted commas are what a settings reader may take for a list of three; the store has to
    // hand back the text "1,1,0".
    file.write("[DependencyTblColSel]\nSupplDependncySel=1,1,0\n");
    file.close();

    ProfileStore reader;
    reader.SetRegistryKey("Zarvo Orders", "Zarvo Orders System");
    EXPECT_EQ(reader.GetProfileString("DependencyTblColSel", "SupplDependncySel"), "1,1,0");
}

TEST_F(ProfileStoreTest, WithoutAKeyNothingIsReadOrWritten) {
    // This store gets no SetRegistryKey call: the write reports failure and the reads give the
    // defaults passed in.
    ProfileStore unset;
    EXPECT_FALSE(unset.WriteProfileString("Settings", "Value", "x"));
    EXPECT_EQ(unset.GetProfileString("Settings", "Value", "default"), "default");
    EXPECT_EQ(unset.GetProfileInt("Settings", "Value", 3), 3);
}

TEST_F(ProfileStoreTest, RecentFilesKeepNewestFirstWithoutRepeatsUpToTheSize) {
    CRecentFileList list(3);
    // After a, b, c the list is c, b, a. Adding a again moves it to the front (a, c, b), and d
    // then pushes out the last one, leaving d, a, c.
    for (const char *name : {"/r/a.trf", "/r/b.trf", "/r/c.trf", "/r/a.trf", "/r/d.trf"})
        list.Add(name);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list[0], "/r/d.trf");
    EXPECT_EQ(list[1], "/r/a.trf");
    EXPECT_EQ(list[2], "/r/c.trf");
    ASSERT_TRUE(list.WriteList(m_store));
    EXPECT_EQ(m_store.GetProfileString("Recent File List", "File1"), "/r/d.trf");

    // A shorter list leaves no stale entry behind.
    list.Remove(0);
    // Two names are written where three stood. If File3 kept its old value, the list read back
    // below would count three.
    ASSERT_TRUE(list.WriteList(m_store));
    CRecentFileList reread(3);
    reread.ReadList(m_store);
    ASSERT_EQ(reread.GetCount(), 2);
    EXPECT_EQ(reread[0], "/r/a.trf");
    EXPECT_EQ(reread[1], "/r/c.trf");
    // An index past the count but within the list's size gives an empty name.
    EXPECT_EQ(reread[2], "");
}

} // namespace
