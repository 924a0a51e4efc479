/*
 * Checks when runProviderMutationSafely applies a change: at once outside a frame, or after the
 * frame while a FrameBuildScope is open. The fixture logs steps to a list, so the tests can
 * compare the order of events, and ends frames by hand; the last test uses the default scheduler
 * and the real event loop instead.
 */
#include "state/frame/safe_provider_mutation.h"

#include "state/frame/manual_post_frame_scheduler.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace safe_provider_mutation_test {
namespace {

class SafeProviderMutationTest : public ::testing::Test {
protected:
    void mutate(const QString& step, QObject* context = nullptr) {
        // Takes the step by value, since a deferred change runs after mutate has returned.
        runProviderMutationSafely([this, step] { steps << step; }, {context, &frames});
    }

    test::ManualPostFrameScheduler frames;
    QStringList steps;
};

TEST_F(SafeProviderMutationTest, RunsAtOnceOutsideAFrame) {
    mutate("change");
    EXPECT_EQ(steps, QStringList{"change"});
    EXPECT_EQ(frames.pendingCount(), 0);
}

TEST_F(SafeProviderMutationTest, WaitsForTheFrameWorkToReturn) {
    {
        FrameBuildScope build;
        mutate("change");
        EXPECT_TRUE(steps.isEmpty());
    }
    // Logged between the closing of the scope and endFrame, to prove that closing the scope alone
    // does not run the change.
    steps << "frame done";
    frames.endFrame();
    EXPECT_EQ(steps, (QStringList{"frame done", "change"}));
}

TEST_F(SafeProviderMutationTest, NestedScopesKeepTheFrameOpenUntilTheOuterOneCloses) {
    FrameBuildScope layout;
    { FrameBuildScope paint; }
    // Closing the inner scope must not end the frame while the outer one is open.
    EXPECT_TRUE(FrameBuildScope::isOpen());
    mutate("change");
    EXPECT_EQ(frames.pendingCount(), 1);
}

TEST_F(SafeProviderMutationTest, ADeferredChangeKeepsItsOrder) {
    {
        FrameBuildScope build;
        mutate("first");
        mutate("second");
    }
    frames.endFrame();
    EXPECT_EQ(steps, (QStringList{"first", "second"}));
}

TEST_F(SafeProviderMutationTest, ADeferredChangeIsDroppedWithItsContext) {
    auto owner = std::make_unique<QObject>();
    {
        FrameBuildScope build;
        mutate("change", owner.get());
    }
    // Destroys the context while the change is still queued, so endFrame has to drop it.
    owner.reset();
    frames.endFrame();
    EXPECT_TRUE(steps.isEmpty());
}

TEST(SafeProviderMutationEventLoopTest, TheDefaultSchedulerRunsTheChangeOnTheEventLoop) {
    bool changed = false;
    {
        FrameBuildScope build;
        runProviderMutationSafely([&] { changed = true; });
    }
    EXPECT_FALSE(changed);
    // The change was posted to the event loop, so it needs this pass to run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(changed);
}

}  // namespace
}  // namespace safe_provider_mutation_test
}  // namespace sk
