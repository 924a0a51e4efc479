/*
 * Converts the activity log between its state and its JSON document. The strict, lenient and
 * stored-text readers all run readActivityLog and differ only in what they do with the problems it
 * collects: fail on the first, ignore them, or return them with the value. Each reading ends in
 * normalisation, whereas writing keeps the entries in the order the state holds them.
 */
#include "domain/entities/app_state/activity_log_json.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "domain/entities/app_state/document_read.h"

namespace sk {
namespace {

// Student ids in their text form; nulls and empty texts are left out.
QStringList readStudentIds(const Json& list) {
    // Numbers are accepted as ids: [12, null, "", "a"] gives "12" and "a".
    QStringList ids;
    for (const Json& element : list) {
        if (element.is_null()) continue;
        const QString id = textForm(element);
        if (!id.isEmpty()) ids.push_back(id);
    }
    return ids;
}

ActivityLogEntry readEntry(const JsonReader& json) {
    // Two readers over the same object: faults in the plain fields go unreported through the
    // lenient one, while "studentIds" is read through the reporting one, so a value of the wrong
    // kind there fails a strict read or marks stored text as damaged.
    const JsonReader quiet = json.lenient();
    ActivityLogEntry entry;
    entry.id = quiet.text("id", QString());
    entry.timestamp = quiet.time("timestamp").value_or(Timestamp::fromMicrosecondsSinceEpoch(0));
    entry.title = quiet.text("title", QString());
    entry.subtitle = quiet.text("subtitle", QString());
    entry.classGroupId = quiet.text("classGroupId");
    entry.studentIds = readStudentIds(json.array("studentIds"));
    return entry;
}

ActivityLogState readActivityLog(const Json& json, JsonProblems& problems) {
    const JsonReader document(json, problems);
    ActivityLogState state;
    state.schemaVersion = readSchemaVersion(document);
    document.forEachObject("entries",
                           [&](const JsonReader& entry) { state.entries.push_back(readEntry(entry)); });
    // Normalised only after all entries are in, since sorting and the cap need the complete list.
    return state.normalized();
}

}  // namespace

Json activityLogEntryToJson(const ActivityLogEntry& entry) {
    Json json = Json::object();
    json["id"] = toJson(entry.id);
    json["timestamp"] = timeToJson(entry.timestamp);
    json["title"] = toJson(entry.title);
    json["subtitle"] = toJson(entry.subtitle);
    // Absent group and empty student list leave their keys out, which read back as none and as an
    // empty list.
    if (entry.classGroupId) json["classGroupId"] = toJson(*entry.classGroupId);
    if (!entry.studentIds.isEmpty()) {
        Json ids = Json::array();
        for (const QString& id : entry.studentIds) ids.push_back(toJson(id));
        json["studentIds"] = std::move(ids);
    }
    return json;
}

Json activityLogStateToJson(const ActivityLogState& state) {
    Json entries = Json::array();
    for (const ActivityLogEntry& entry : state.entries) entries.push_back(activityLogEntryToJson(entry));
    Json json = Json::object();
    json["schemaVersion"] = state.schemaVersion;
    json["entries"] = std::move(entries);
    return json;
}

Result<ActivityLogState, JsonError> activityLogStateFromJson(const Json& json) {
    return readDocumentStrictly(json, readActivityLog);
}

ActivityLogState readActivityLogStateLeniently(const Json& document) {
    // Collected only because the shared reader needs somewhere to report; discarded on return.
    JsonProblems ignored;
    return readActivityLog(document, ignored);
}

SettingsDocumentRead<ActivityLogState> readActivityLogStateDocument(
    const std::optional<QString>& storedText) {
    return readSettingsDocument(storedText, ActivityLogState::empty(), readActivityLog);
}

}  // namespace sk
