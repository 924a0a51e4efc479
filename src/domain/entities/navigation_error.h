#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/json_error.h"
#include "domain/common/result.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// One navigation failure, such as a route that does not exist ("Route not found").
struct NavigationError {
    QString id;
    QString requestedPath;
    QString reason;
    Timestamp occurredAt;
    bool isUserFacing = true;
    std::optional<QString> previousPath;
    std::optional<QString> appVersion;
    std::optional<QStringList> navStack;

    bool operator==(const NavigationError&) const = default;
};

// The path without its query and fragment. A sign-in callback carries its tokens there, so no
// path is ever kept with them: the JSON form holds every path cut this way.
QString navigationPathWithoutQuery(const QString& path);

// "NavigationError(path: …, reason: …, at: 2025-03-04 14:05:00.000Z)".
QString toText(const NavigationError& error);

}  // namespace sk
