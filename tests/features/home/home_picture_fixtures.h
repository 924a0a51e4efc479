#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace sk::test {

// A small picture of tests/fixtures/features/home/: "timetable_wide.png" (240 × 90),
// "schedule_tall.png" (90 × 160), "square_chart.png" (120 × 120), and "text_named_as_picture.png",
// which is plain text.
inline QByteArray homeFixture(const QString& name) {
    QFile file(QStringLiteral(SK_FIXTURES_DIR "/features/home/") + name);
    if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "fixture " << name.toStdString();
    return file.readAll();
}

// Runs the event loop, waiting for the answers of background workers (decoding, preparing
// pictures), until `done` holds; gives up after 30 seconds.
template <class Done>
bool waitForWorkers(Done done) {
    bool late = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&late] { late = true; });
    guard.start(std::chrono::seconds(30));
    while (!done() && !late) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

}  // namespace sk::test
