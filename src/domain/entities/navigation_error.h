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

// {"id", "requestedPath", "reason", "occurredAt" (the held time's ISO-8601 text, "Z" for UTC),
// "isUserFacing", "previousPath", "appVersion", "navStack"}, in this order, the optional ones
// written as null when absent; the paths (those of the stack included) without query or
// fragment.
Json navigationErrorToJson(const NavigationError& error);

// Fails, naming the key, when "id", "requestedPath", "reason" or "occurredAt" is missing or no
// text, when "occurredAt" is no time, when "isUserFacing" is present and no boolean (missing or
// null gives true), when "previousPath" or "appVersion" is present and no text, or when
// "navStack" is present and no list of texts. A time without zone stays local time. Paths come
// back without query or fragment, whatever older files hold.
Result<NavigationError, JsonError> navigationErrorFromJson(const Json& json);

}  // namespace sk
