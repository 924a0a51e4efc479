/*
 * Checks the log lines that mark the first frame of a window or of a part of it. The probe sees
 * the paint event sent to its object but writes its line from the event loop, after that paint has
 * been handled, so each test turns the loop before it expects the line.
 */
#include "state/startup/first_frame_probe.h"

#include "support/log_capture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

namespace sk {
namespace first_frame_probe_test {
namespace {

// Keeps only the lines of the Main component, so other logging cannot upset the exact comparisons.
QStringList mainLines(const test::LogCapture& logs) {
    QStringList lines;
    for (const LogRecord& record : logs.records())
        if (record.component == "Main") lines << record.message;
    return lines;
}

void paint(QObject& window) {
    QEvent event(QEvent::Paint);
    QCoreApplication::sendEvent(&window, &event);
}

TEST(FirstFrameProbeTest, MarksTheShowingAtOnceAndTheFirstFrameOnceAfterItsPaintIsHandled) {
    test::LogCapture logs;
    QObject window;
    const FirstFrameProbe probe(window);
    EXPECT_EQ(mainLines(logs), QStringList{"Showing the first window..."});

    // A show event is not a frame and must not set off the line.
    QEvent other(QEvent::Show);
    QCoreApplication::sendEvent(&window, &other);
    paint(window);
    EXPECT_EQ(mainLines(logs), QStringList{"Showing the first window..."}) << "the line follows the paint's handling";

    QCoreApplication::processEvents();
    // A paint after the line has been written adds no second one.
    paint(window);
    QCoreApplication::processEvents();
    EXPECT_EQ(mainLines(logs), (QStringList{"Showing the first window...", "First window shown"}));
}

TEST(FirstFrameProbeTest, AProbeOfAPartMarksOnlyItsOwnFirstFrameAndGoesWithIt) {
    test::LogCapture logs;
    auto* shell = new QObject;
    // With a text of its own, the probe writes nothing when it is created and later logs just that
    // text.
    new FirstFrameProbe(*shell, QStringLiteral("First shell frame shown"));
    EXPECT_TRUE(mainLines(logs).isEmpty());
    // Both paints arrive before the event loop turns, so the probe must not queue a line for each
    // of them.
    paint(*shell);
    paint(*shell);
    QCoreApplication::processEvents();
    EXPECT_EQ(mainLines(logs), QStringList{"First shell frame shown"});
    delete shell;  // takes its probe along
}

}  // namespace
}  // namespace first_frame_probe_test
}  // namespace sk
