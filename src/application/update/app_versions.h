#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace sk {

// The version and build number as one text: the trimmed version ("2.1.0" when blank), then "+"
// and the trimmed build number when there is one ("2.1.0+212").
QString composeAppVersion(const QString& version, const QString& buildNumber);

// A version text read for comparison only: the dot-separated numbers before the first "+", and
// the whole number after it as the build number (0 when absent or not a number; pieces after a
// second "+" are ignored). A segment that is not a whole number counts as 0.
struct AppVersionParts {
    QList<std::int64_t> segments;
    std::int64_t build = 0;

    static AppVersionParts parse(const QString& text);
};

// Negative when `a` is older than `b`, 0 when equal, positive when newer: segment by segment (a
// missing one counts as 0), then by build number. So 2.1 equals 2.1.0, 2.1.0 is older than
// 2.1.0+1, and 2.1.9+500 is older than 2.1.10.
int compareAppVersions(const QString& a, const QString& b);

}  // namespace sk
