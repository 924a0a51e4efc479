#include "domain/entities/app_state/activity_log_json.h"

#include "domain/entities/app_state/document_values.h"

namespace sk {
namespace {

QStringList readStudentIds(const Json& value, const QString& path, JsonProblems& problems) {
    QStringList ids;
    if (value.is_null()) return ids;
    if (!value.is_array()) {
        problems.report(path, QStringLiteral("is not an array"));
        return ids;
    }
    for (const Json& element : value) {
        const QString id = anyValueAsText(element).value_or(QString());
        if (!id.isEmpty()) ids.push_back(id);
    }
    return ids;
}

ActivityLogEntry readEntry(const Json& json, const QString& path, JsonProblems& problems) {
    ActivityLogEntry entry;
    entry.id = jsonString(jsonMember(json, "id")).value_or(QString());
    entry.timestamp =
        readTime(jsonMember(json, "timestamp")).value_or(Timestamp::fromMicrosecondsSinceEpoch(0));
    entry.title = jsonString(jsonMember(json, "title")).value_or(QString());
    entry.subtitle = jsonString(jsonMember(json, "subtitle")).value_or(QString());
    entry.classGroupId = jsonString(jsonMember(json, "classGroupId"));
    entry.studentIds = readStudentIds(jsonMember(json, "studentIds"), memberPath(path, "studentIds"), problems);
    return entry;
}

ActivityLogState readState(const Json& json, JsonProblems& problems) {
    ActivityLogState state;
    state.schemaVersion =
        readSchemaVersion(jsonMember(json, "schemaVersion"), QStringLiteral("schemaVersion"), problems);
    forEachObjectElement(jsonMember(json, "entries"), QStringLiteral("entries"), NonArrayValue::isReported,
                         problems, [&](const Json& element, const QString& path) {
                             state.entries.push_back(readEntry(element, path, problems));
                         });
    return state.normalized();
}

Json entryToJson(const ActivityLogEntry& entry) {
    Json json = Json::object();
    json["id"] = toJson(entry.id);
    json["timestamp"] = timeToJson(entry.timestamp);
    json["title"] = toJson(entry.title);
    json["subtitle"] = toJson(entry.subtitle);
    if (entry.classGroupId) json["classGroupId"] = toJson(*entry.classGroupId);
    if (!entry.studentIds.isEmpty()) {
        Json ids = Json::array();
        for (const QString& id : entry.studentIds) ids.push_back(toJson(id));
        json["studentIds"] = std::move(ids);
    }
    return json;
}

}  // namespace

Json activityLogStateToJson(const ActivityLogState& state) {
    Json entries = Json::array();
    for (const ActivityLogEntry& entry : state.entries) entries.push_back(entryToJson(entry));
    Json json = Json::object();
    json["schemaVersion"] = state.schemaVersion;
    json["entries"] = std::move(entries);
    return json;
}

Result<ActivityLogState, JsonError> activityLogStateFromJson(const Json& json) {
    return readDocumentStrictly(json, readState);
}

SettingsDocumentRead<ActivityLogState> readActivityLogStateDocument(
    const std::optional<QString>& storedText) {
    return readSettingsDocument(storedText, ActivityLogState::empty(), readState);
}

}  // namespace sk
