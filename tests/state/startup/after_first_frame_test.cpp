/*
 * Checks that a piece of start-up work runs exactly once, either after the first paint or when a
 * time limit passes without one, and not at all if its owner is destroyed first. Plain QObjects
 * stand for windows and receive hand-made events; the work itself runs only when the event loop
 * turns.
 */
#include "state/startup/after_first_frame.h"

#include "state/startup/first_frame_probe.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

namespace sk {
namespace after_first_frame_test {
namespace {

// Delivery is synchronous, so whatever reacts directly to the event has finished when this
// returns; only queued work remains.
void send(QObject& receiver, QEvent::Type type) {
    QEvent event(type);
    QCoreApplication::sendEvent(&receiver, &event);
}

TEST(AfterFirstFrameTest, RunsItsWorkOnceAfterTheFirstPaintAndTheLinesThatFrameQueued) {
    test::LogCapture logs;
    QObject shell;
    // The probe queues its own log line on the same paint. The work records the log when it runs,
    // which proves that this line was written before it.
    new FirstFrameProbe(shell, QStringLiteral("First shell frame shown"));
    QStringList seen;
    const AfterFirstFrame after(
        [&] {
            for (const LogRecord& record : logs.records()) seen << record.message;
            seen << QStringLiteral("work");
        },
        std::chrono::hours(1));

    send(shell, QEvent::Show);
    QCoreApplication::processEvents();
    EXPECT_TRUE(seen.isEmpty()) << "no frame yet";

    send(shell, QEvent::Paint);
    EXPECT_TRUE(seen.isEmpty()) << "the work follows the paint's handling";
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (QStringList{"First shell frame shown", "work"}));

    // Neither another object's paint nor a second one of the shell may start the work again.
    QObject other;
    send(other, QEvent::Paint);
    send(shell, QEvent::Paint);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.size(), 2) << "once only";
}

TEST(AfterFirstFrameTest, WithoutAFrameItRunsItsWorkOnceAtTheLatest) {
    int runs = 0;
    // A zero limit lets the fallback fire on an early turn of the event loop, without any paint.
    const AfterFirstFrame after([&runs] { ++runs; }, std::chrono::milliseconds(0));
    // Bounds the wait to five seconds, so a fallback that never fires fails the test instead of
    // hanging it.
    QElapsedTimer waited;
    waited.start();
    while (runs == 0 && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(runs, 1);

    QObject window;
    send(window, QEvent::Paint);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1) << "once only";
}

TEST(AfterFirstFrameTest, GoneBeforeAnyFrameItRunsNothing) {
    bool ran = false;
    {
        // Leaving this block destroys the object while its zero limit is pending and before any
        // paint, so both triggers must go with it.
        const AfterFirstFrame after([&ran] { ran = true; }, std::chrono::milliseconds(0));
    }
    QObject window;
    send(window, QEvent::Paint);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace after_first_frame_test
}  // namespace sk
