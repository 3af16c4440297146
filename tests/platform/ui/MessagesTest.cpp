/*
 * Checks how messages reach a target, using a recorder that logs each message number before acting
 * on it. Sent messages are handled inside the call and return the handler's result, while posted
 * ones wait until the test flushes Qt's event queue. The shared log therefore shows delivery
 * order, dropped messages and progress after an exception.
 */
#include "ScriptedUiHost.h"
#include "platform/ui/CMessageTarget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <stdexcept>

namespace {
constexpr UINT WM_TEST_FIRST = WM_USER + 1;
constexpr UINT WM_TEST_SECOND = WM_USER + 2;
constexpr UINT WM_TEST_THROW = WM_USER + 3;
constexpr UINT WM_TEST_QUERY = WM_USER + 4;

class Recorder : public CMessageTarget {
public:
    // The log is held by reference and must outlive the recorder; several recorders may share one.
    explicit Recorder(std::vector<UINT> &log) : m_log(log) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Logged before the throw, so a failing message still leaves its trace.
        m_log.push_back(message);
        if (message == WM_TEST_THROW)
            throw std::runtime_error("Data type conversion error.");
        return LRESULT(wParam) * 10 + lParam;
    }

private:
    std::vector<UINT> &m_log;
};

void deliverPosted() {
    // Dispatches the events already posted to this thread, without running an event loop.
    QCoreApplication::sendPostedEvents();
}
} // namespace

TEST(Messages, SendAnswersAtOncePostsFollowInOrder) {
    std::vector<UINT> log;
    Recorder target(log);
    EXPECT_TRUE(PostMessage(&target, WM_TEST_FIRST, 1, 0));
    EXPECT_TRUE(PostMessage(&target, WM_TEST_SECOND, 2, 0));
    // 4 * 10 - 5 = 35; the sent message overtakes the two posted before it.
    EXPECT_EQ(SendMessage(&target, WM_TEST_QUERY, 4, -5), 35);
    EXPECT_EQ(log, (std::vector<UINT>{WM_TEST_QUERY}));
    deliverPosted();
    EXPECT_EQ(log, (std::vector<UINT>{WM_TEST_QUERY, WM_TEST_FIRST, WM_TEST_SECOND}));
}

TEST(Messages, PostToDestroyedTargetIsDropped) {
    std::vector<UINT> log;
    auto doomed = std::make_unique<Recorder>(log);
    Recorder survivor(log);
    PostMessage(doomed.get(), WM_TEST_FIRST);
    PostMessage(&survivor, WM_TEST_SECOND);
    doomed.reset();
    deliverPosted();
    EXPECT_EQ(log, (std::vector<UINT>{WM_TEST_SECOND}));
}

TEST(Messages, ExceptionInHandlerIsShownWithItsDescription) {
    std::vector<UINT> log;
    Recorder target(log);
    auto &host = ScriptedUiHost::Instance();
    host.AnswerBox(IDOK);
    EXPECT_EQ(SendMessage(&target, WM_TEST_THROW), 0);
    // The box for the posted message appears only during deliverPosted, so its answer is queued
    // beforehand.
    host.AnswerBox(IDOK);
    PostMessage(&target, WM_TEST_THROW);
    PostMessage(&target, WM_TEST_FIRST);
    deliverPosted();

    // The message after the throwing one still arrives, so an exception does not stop the queue.
    EXPECT_EQ(log, (std::vector<UINT>{WM_TEST_THROW, WM_TEST_THROW, WM_TEST_FIRST}));
    ASSERT_EQ(host.Boxes().size(), 2u);
    for (const auto &box : host.Boxes()) {
        EXPECT_EQ(box.text, "Data type conversion error.");
        EXPECT_EQ(box.caption, "Zarvo Orders System");
        EXPECT_EQ(box.buttons, MB_OK);
    }
}
