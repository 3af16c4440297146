// Shared main of every suite: an offscreen QApplication with its own config, data and cache directories,
// so no test reads or writes the user's settings, and the scripted UI host, so no test blocks on a
// modal loop and every box a test did not expect fails it.
#include "ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {
class ScriptedHostPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { ScriptedUiHost::Instance().Reset(); }
    void OnTestEnd(const ::testing::TestInfo &) override { ScriptedUiHost::Instance().CheckAllAnswersUsed(); }
};
} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toLocal8Bit());
    QApplication app(argc, argv);
    InstallUiHost(&ScriptedUiHost::Instance());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScriptedHostPerTest);
    const int result = RUN_ALL_TESTS();
    InstallUiHost(nullptr);
    return result;
}
