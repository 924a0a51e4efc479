/*
 * Checks the queue that runs settings writes one after another from the event loop. A step given
 * to enqueue lasts until its Done callback is called, while one given to enqueueNow is finished
 * when it returns. The tests keep the Done callback to play a slow store and answer it when they
 * choose.
 */
#include "state/settings/settings_write_queue.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace settings_write_queue_test {
namespace {

// Runs ten rounds because finishing one step may only schedule the next. The fixed number lets it
// return even while a step is still unanswered.
void spin() {
    for (int turn = 0; turn < 10; ++turn) QCoreApplication::processEvents();
}

TEST(SettingsWriteQueueTest, AStepStartsFromTheEventLoopNotInsideTheCallThatQueuedIt) {
    SettingsWriteQueue queue;
    bool ran = false;
    queue.enqueueNow([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_FALSE(queue.isIdle());
    spin();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(queue.isIdle());
}

TEST(SettingsWriteQueueTest, AStepWaitsForASlowStepBeforeItEvenWhenItIsQuick) {
    SettingsWriteQueue queue;
    QStringList finished;
    SettingsWriteQueue::Done answerSlowStore;
    queue.enqueue([&](SettingsWriteQueue::Done done) { answerSlowStore = std::move(done); });
    queue.enqueueNow([&] { finished << "second"; });
    spin();
    ASSERT_TRUE(answerSlowStore);
    EXPECT_TRUE(finished.isEmpty()) << "the quick step ran before the slow one answered";
    finished << "first";
    answerSlowStore();
    answerSlowStore();  // a second answer changes nothing
    spin();
    EXPECT_EQ(finished, (QStringList{"first", "second"}));
    EXPECT_TRUE(queue.isIdle());
}

TEST(SettingsWriteQueueTest, StepsStillQueuedWhenTheQueueGoesNeverRun) {
    bool ran = false;
    // Declared outside the block so that it outlives the queue. Answering after the queue is gone
    // must do no harm and must not start the step that was waiting.
    SettingsWriteQueue::Done lateAnswer;
    {
        SettingsWriteQueue queue;
        queue.enqueue([&](SettingsWriteQueue::Done done) { lateAnswer = std::move(done); });
        queue.enqueueNow([&] { ran = true; });
        spin();
    }
    lateAnswer();
    spin();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace settings_write_queue_test
}  // namespace sk
