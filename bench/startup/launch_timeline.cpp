/*
 * Times a program's start from outside, by stamping its log lines with one clock as they reach
 * this process.
 */
#include "startup/launch_timeline.h"

#include <QElapsedTimer>
#include <QProcess>

namespace sk::bench {

std::optional<double> LaunchTimeline::at(const QString& mark) const {
    const auto found = msAt.find(mark);
    return found == msAt.end() ? std::nullopt : std::optional<double>(found->second);
}

std::optional<LaunchTimeline> launchUntil(const QString& program, const QProcessEnvironment& environment,
                                          const QStringList& marks, const QString& last, int timeoutMs) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    LaunchTimeline timeline;
    QElapsedTimer clock;
    // Started before the process, so the times include creating it.
    clock.start();
    process.start(program, {});
    bool reachedLast = false;
    while (!reachedLast && clock.elapsed() < timeoutMs &&
           process.waitForReadyRead(static_cast<int>(timeoutMs - clock.elapsed()))) {
        // Read once per batch: lines that arrive together share one time, and a step between them
        // measures 0.
        const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            for (const QString& mark : marks) {
                // emplace leaves an existing key alone, so a repeated mark keeps its earliest
                // time.
                if (line.contains(mark)) timeline.msAt.emplace(mark, now);
            }
            // The batch is still read to its end, so marks just after `last` can be noted too.
            reachedLast = reachedLast || line.contains(last);
        }
    }
    process.kill();
    process.waitForFinished();
    if (!reachedLast) return std::nullopt;
    return timeline;
}

}  // namespace sk::bench
