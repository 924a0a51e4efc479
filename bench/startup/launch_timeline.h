#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace sk::bench {

// When each marked log line of one start of a program arrived, in milliseconds after the program
// was started: for each text of `marks`, the first line that holds it.
struct LaunchTimeline {
    std::map<QString, double> msAt;

    std::optional<double> at(const QString& mark) const;
};

// Starts `program` offscreen with `environment`, reads what it writes (standard output and error
// together) and notes the time each line holding a text of `marks` arrives, until a line holding
// `last` arrives; then
// kills the program and waits for it. None when the program ends first or `last` has not come
// within `timeoutMs`.
std::optional<LaunchTimeline> launchUntil(const QString& program, const QProcessEnvironment& environment,
                                          const QStringList& marks, const QString& last, int timeoutMs);

}  // namespace sk::bench
