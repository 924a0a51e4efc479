/*
 * Converts navigation errors to JSON and back, cutting query and fragment from paths in both
 * directions. Reading is strict: the first missing or wrong member ends it with a failure naming
 * the key, and no partly filled error is returned. Optional members may be missing or null.
 */
#include "domain/entities/navigation_error_json.h"

#include "domain/common/json_reader.h"

namespace sk {

namespace {

JsonError mustBeText(const char* key) {
    return JsonError(QString::fromLatin1(key), QString::fromLatin1(key) + QStringLiteral(" must be a text"));
}

// A time written with "Z" or an offset reads as UTC; one without zone keeps its local marking,
// so a held local time comes back as it was written.
bool endsInZone(const QString& text) {
    // Looks for "T" first and then for a space, the separator used in the text form of an error.
    qsizetype timeStart = text.indexOf(u'T');
    if (timeStart < 0) timeStart = text.indexOf(u' ');
    if (timeStart < 0) return false;
    // Searching starts at the time part because the date has hyphens of its own:
    // "2025-03-04T14:05:00" has no zone, while "2025-03-04T14:05:00-05:00" has one.
    const QStringView time = QStringView(text).mid(timeStart);
    return time.endsWith(u'Z') || time.endsWith(u'z') || time.contains(u'+') || time.contains(u'-');
}

}  // namespace

Json navigationErrorToJson(const NavigationError& error) {
    // Starts as null, so an absent stack is written as null and an empty one as [], and the reader
    // can tell them apart.
    Json stack;
    if (error.navStack) {
        stack = Json::array();
        for (const QString& path : *error.navStack) stack.push_back(toJson(navigationPathWithoutQuery(path)));
    }
    // All eight keys are written, with null for absent optionals. Paths are cut here because the
    // struct itself accepts any text.
    return Json{{"id", toJson(error.id)},
                {"requestedPath", toJson(navigationPathWithoutQuery(error.requestedPath))},
                {"reason", toJson(error.reason)},
                {"occurredAt", toJson(error.occurredAt.toIso8601())},
                {"isUserFacing", error.isUserFacing},
                {"previousPath",
                 error.previousPath ? toJson(navigationPathWithoutQuery(*error.previousPath)) : Json()},
                {"appVersion", error.appVersion ? toJson(*error.appVersion) : Json()},
                {"navStack", std::move(stack)}};
}

Result<NavigationError, JsonError> navigationErrorFromJson(const Json& json) {
    NavigationError error;
    const auto id = jsonString(jsonMember(json, "id"));
    if (!id) return Failure{mustBeText("id")};
    const auto requestedPath = jsonString(jsonMember(json, "requestedPath"));
    if (!requestedPath) return Failure{mustBeText("requestedPath")};
    const auto reason = jsonString(jsonMember(json, "reason"));
    if (!reason) return Failure{mustBeText("reason")};
    const auto occurredAtText = jsonString(jsonMember(json, "occurredAt"));
    if (!occurredAtText) return Failure{mustBeText("occurredAt")};
    const auto occurredAt = Timestamp::parseIso8601(*occurredAtText);
    if (!occurredAt)
        return Failure{JsonError(QStringLiteral("occurredAt"),
                                 QStringLiteral("occurredAt is not a time: ") + *occurredAtText)};
    error.id = *id;
    // Cut on reading too, so JSON that still holds "/login?x=1" gives "/login".
    error.requestedPath = navigationPathWithoutQuery(*requestedPath);
    error.reason = *reason;
    error.occurredAt = endsInZone(*occurredAtText) ? *occurredAt : occurredAt->toLocal();

    const Json& userFacing = jsonMember(json, "isUserFacing");
    // Missing or null means true, but another kind such as "false" in quotes is a failure, not a
    // fallback.
    if (!userFacing.is_null() && !userFacing.is_boolean()) {
        return Failure{
            JsonError(QStringLiteral("isUserFacing"), QStringLiteral("isUserFacing must be a boolean"))};
    }
    error.isUserFacing = userFacing.is_boolean() ? userFacing.get<bool>() : true;

    // Pairs each key with a pointer to the member it fills, so both optional texts go through the
    // same checks.
    for (const auto& [key, target] :
         {std::pair{"previousPath", &error.previousPath}, std::pair{"appVersion", &error.appVersion}}) {
        const Json& value = jsonMember(json, key);
        if (value.is_null()) continue;
        if (!value.is_string()) return Failure{mustBeText(key)};
        *target = jsonString(value);
    }
    // Done after the loop because the loop treats both texts alike, and the app version must not
    // be cut.
    if (error.previousPath) error.previousPath = navigationPathWithoutQuery(*error.previousPath);

    const Json& stack = jsonMember(json, "navStack");
    if (!stack.is_null()) {
        if (!stack.is_array())
            return Failure{JsonError(QStringLiteral("navStack"), QStringLiteral("navStack must be a list"))};
        QStringList paths;
        for (const Json& item : stack) {
            const auto path = jsonString(item);
            // One element that is not a text fails the whole error instead of being skipped, so a
            // stack is not silently shortened.
            if (!path)
                return Failure{
                    JsonError(QStringLiteral("navStack"), QStringLiteral("navStack must hold only texts"))};
            paths.append(navigationPathWithoutQuery(*path));
        }
        // Set for an empty array as well, which keeps an empty stack distinct from an absent one.
        error.navStack = std::move(paths);
    }
    return Success{std::move(error)};
}

}  // namespace sk
