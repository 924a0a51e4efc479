/*
 * Tests how running attachment work is counted per scope and how that blocks an action. begin
 * gives a key that end takes back, and track wraps a coroutine so that its scope is held for as
 * long as it runs. mediaProcessingBlocksAction reads the tracker's state, so each test changes the
 * tracker first and then asks about a scope.
 */
#include "state/attachments/attachment_processing_tracker.h"

#include "support/manual_clock.h"
#include "support/task_failure.h"

#include <QSignalSpy>
#include <QTimer>
#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace sk {
namespace attachment_processing_tracker_test {
namespace {

using namespace std::chrono_literals;

class AttachmentProcessingTrackerTest : public ::testing::Test {
protected:
    // The tracker is built over this clock, so the clock has to be declared first: members are
    // built in this order and destroyed in the reverse one.
    test::ManualClock clock;
    AttachmentProcessingTracker tracker{clock};
};

// A missing id becomes a fixed word, "new" or "current", so that work on something without an id
// still has a scope. An id that holds a colon itself is appended unchanged.
TEST_F(AttachmentProcessingTrackerTest, ScopesAreBuiltFromTheirPrefixAndId) {
    EXPECT_EQ(AttachmentProcessingScope::formBuilder(std::nullopt), "form-builder:new");
    EXPECT_EQ(AttachmentProcessingScope::formBuilder(QStringLiteral("t1")), "form-builder:t1");
    EXPECT_EQ(AttachmentProcessingScope::recordFill("draft:t1"), "record-fill:draft:t1");
    EXPECT_EQ(AttachmentProcessingScope::accountProfilePhoto(std::nullopt), "account-profile-photo:current");
    EXPECT_EQ(AttachmentProcessingScope::studentAvatar("s1"), "student-avatar:s1");
}

TEST_F(AttachmentProcessingTrackerTest, WorkOfANewFormsBuilderBlocksOnlyThatScope) {
    const QString builder = AttachmentProcessingScope::formBuilder(std::nullopt);
    tracker.begin("builder-header-image", builder);
    EXPECT_TRUE(mediaProcessingBlocksAction(tracker.state(), builder));
    EXPECT_FALSE(mediaProcessingBlocksAction(tracker.state(), AttachmentProcessingScope::recordFill("draft:new")));
    EXPECT_FALSE(mediaProcessingBlocksAction(tracker.state(), AttachmentProcessingScope::formBuilder("t1")));
    // An empty scope asks for any work anywhere, and so does a set of blank scopes.
    EXPECT_TRUE(mediaProcessingBlocksAction(tracker.state(), QString()));
    EXPECT_TRUE(tracker.state().hasPendingForAnyScope({QString()}));
    // The empty scope means any work, not a block by itself: with no work pending it blocks
    // nothing.
    EXPECT_FALSE(mediaProcessingBlocksAction(AttachmentProcessingState{}, QString()));
}

TEST_F(AttachmentProcessingTrackerTest, TwoTasksOfOneLabelInOneTickGetTwoKeysAndEndTwiceIsNoChange) {
    const QString first = tracker.begin("image:r:f", "record-fill:r");
    const QString second = tracker.begin("image:r:f", "record-fill:r");
    EXPECT_NE(first, second);
    // The manual clock does not move between the two begins, so both keys carry the same
    // microseconds. Only the part after the last dash can tell them apart.
    EXPECT_TRUE(first.startsWith("image:r:f-" + QString::number(clock.now().microsecondsSinceEpoch()) + "-"));

    tracker.end(first);
    EXPECT_TRUE(mediaProcessingBlocksAction(tracker.state(), "record-fill:r"));  // the second still runs
    // The spy is attached after the first end, so it sees just the repeated one and then the end
    // of the second task.
    QSignalSpy changes(&tracker, &ProviderState::changed);
    tracker.end(first);
    EXPECT_EQ(changes.count(), 0);
    tracker.end(second);
    EXPECT_FALSE(tracker.state().hasPending());
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(AttachmentProcessingTrackerTest, TrackedWorkHoldsItsScopeUntilItReturns) {
    bool blockedWhileRunning = false;
    // The lambda and the flag it writes are locals held by reference. That works because waitFor
    // returns only when the coroutine has finished.
    auto work = [&]() -> QCoro::Task<int> {
        // Read before the first suspension, this shows that the scope is taken by the time the
        // work starts.
        blockedWhileRunning = mediaProcessingBlocksAction(tracker.state(), "record-fill:r");
        QTimer timer;
        timer.start(1ms);
        co_await timer;
        co_return 7;
    };
    EXPECT_EQ(QCoro::waitFor(tracker.track(work, "file:r:f", "record-fill:r")), 7);
    EXPECT_TRUE(blockedWhileRunning);
    EXPECT_FALSE(tracker.state().hasPending());
}

TEST_F(AttachmentProcessingTrackerTest, WorkThatThrowsPassesTheErrorOnAndFreesItsScope) {
    auto work = []() -> QCoro::Task<> {
        QTimer timer;
        timer.start(1ms);
        co_await timer;
        throw std::runtime_error("image unreadable");
    };
    // The throw comes after a suspension, so the scope has to be freed when the coroutine resumes
    // and fails, not merely when the call returns.
    EXPECT_EQ(test::failureOf(tracker.track(work, "image:r:f", "record-fill:r")), "image unreadable");
    EXPECT_FALSE(mediaProcessingBlocksAction(tracker.state(), "record-fill:r"));
}

}  // namespace
}  // namespace attachment_processing_tracker_test
}  // namespace sk
