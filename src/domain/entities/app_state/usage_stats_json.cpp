/*
 * Turns usage statistics into JSON and back. The strict, the lenient and the stored-text reader
 * all run the same readUsageStats and differ in what becomes of the problems it notes. Inside it,
 * `document` notes problems and its lenient twin `quiet` does not, so the choice between the two
 * decides whether a bad value counts as damage. Every such read ends in normalized.
 */
#include "domain/entities/app_state/usage_stats_json.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "domain/entities/app_state/document_read.h"

namespace sk {
namespace {

// Stands in for a missing or unreadable event or bucket time. Such an entry sorts as older than
// anything after 1970, so it is among the first to go when normalized trims a full list.
const Timestamp kEpoch = Timestamp::fromMicrosecondsSinceEpoch(0);

// Counters of a wrong kind are reported and left out; the others stay when above 0. A value
// that is no map reads as no counters.
UsageCounters readCounters(const JsonReader& json) {
    UsageCounters counters;
    if (!json.document().is_object()) return counters;
    for (const auto& [rawKey, count] : json.document().items()) {
        // A count that yields no integer becomes 0 and then fails the test below, so {"a": 3, "b":
        // 0, "c": null} gives only a = 3.
        const std::int64_t amount = json.integer(rawKey.c_str()).value_or(0);
        const QString key = QString::fromStdString(rawKey);
        if (!key.isEmpty() && amount > 0) counters.add(key, amount);
    }
    return counters;
}

// The date is cut to midnight UTC because recordAction finds a day's bucket by exact equality: a
// bucket stored with 13:00 would never match its day. Only the counters can report a problem, as
// the date goes through the lenient reader.
UsageDailyBucket readBucket(const JsonReader& json) {
    return {utcDayStart(json.lenient().time("date").value_or(kEpoch)), readCounters(json.nested("counters"))};
}

// Each value in its text form; nulls and empty texts are left out.
std::vector<std::pair<QString, QString>> readMetadata(const Json& map) {
    std::vector<std::pair<QString, QString>> metadata;
    for (const auto& [rawKey, rawValue] : map.items()) {
        const QString key = QString::fromStdString(rawKey);
        // Null is turned into an empty text here so that the test below drops it, instead of a
        // text form of null being kept as a value.
        const QString text = rawValue.is_null() ? QString() : textForm(rawValue);
        if (!key.isEmpty() && !text.isEmpty()) metadata.emplace_back(key, text);
    }
    return metadata;
}

// An event never fails the document: every value of the wrong kind falls back silently.
UsageRecentEvent readEvent(const JsonReader& json) {
    const JsonReader quiet = json.lenient();
    UsageRecentEvent event;
    event.id = quiet.text("id", QString());
    event.timestamp = quiet.time("timestamp").value_or(kEpoch);
    event.kind = parseUsageEventKind(quiet.text("kind", QString())).value_or(UsageEventKind::completed);
    event.subject =
        parseUsageSubjectKind(quiet.text("subject", QString())).value_or(UsageSubjectKind::savedRecord);
    // Unlike the id, these two get no default: they stay unset when absent, and
    // usageRecentEventToJson then leaves their keys out again.
    event.subjectId = quiet.text("subjectId");
    event.subjectLabel = quiet.text("subjectLabel");
    event.metadata = readMetadata(quiet.object("metadata"));
    return event;
}

UsageStatsState readUsageStats(const Json& json, JsonProblems& problems) {
    const JsonReader document(json, problems);
    // Times are read through this one, so an unparseable "firstTrackedAt" reads as unset without
    // marking the document damaged.
    const JsonReader quiet = document.lenient();
    UsageStatsState state;
    state.schemaVersion = readSchemaVersion(document);
    state.firstTrackedAt = quiet.time("firstTrackedAt");
    state.lastUpdatedAt = quiet.time("lastUpdatedAt");
    state.lifetimeCounters = readCounters(document.nested("lifetimeCounters"));
    document.forEachObject(
        "dailyBuckets", [&](const JsonReader& bucket) { state.dailyBuckets.push_back(readBucket(bucket)); });
    document.forEachObject("recentEvents",
                           [&](const JsonReader& event) { state.recentEvents.push_back(readEvent(event)); });
    // Stored lists may be unsorted or too long. Entries were appended in stored order, and this
    // call restores the order and both limits.
    return state.normalized();
}

}  // namespace

Json usageCountersToJson(const UsageCounters& counters) {
    Json json = Json::object();
    for (const auto& [key, count] : counters.entries()) json[key.toStdString()] = count;
    return json;
}

// No problem list is handed to the reader, so the caller cannot tell which counts were left out.
UsageCounters usageCountersFromJson(const Json& counters) { return readCounters(JsonReader(counters)); }

Json usageRecentEventToJson(const UsageRecentEvent& event) {
    Json json = Json::object();
    json["id"] = toJson(event.id);
    json["timestamp"] = timeToJson(event.timestamp);
    json["kind"] = toJson(usageEventKindName(event.kind));
    json["subject"] = toJson(usageSubjectKindName(event.subject));
    if (event.subjectId) json["subjectId"] = toJson(*event.subjectId);
    if (event.subjectLabel) json["subjectLabel"] = toJson(*event.subjectLabel);
    if (!event.metadata.empty()) {
        Json metadata = Json::object();
        for (const auto& [key, value] : event.metadata) metadata[key.toStdString()] = toJson(value);
        json["metadata"] = std::move(metadata);
    }
    return json;
}

Json usageStatsStateToJson(const UsageStatsState& state) {
    Json json = Json::object();
    json["schemaVersion"] = state.schemaVersion;
    if (state.firstTrackedAt) json["firstTrackedAt"] = timeToJson(*state.firstTrackedAt);
    if (state.lastUpdatedAt) json["lastUpdatedAt"] = timeToJson(*state.lastUpdatedAt);
    json["lifetimeCounters"] = usageCountersToJson(state.lifetimeCounters);
    Json buckets = Json::array();
    for (const UsageDailyBucket& bucket : state.dailyBuckets)
        buckets.push_back(
            Json{{"date", timeToJson(bucket.date)}, {"counters", usageCountersToJson(bucket.counters)}});
    json["dailyBuckets"] = std::move(buckets);
    Json events = Json::array();
    for (const UsageRecentEvent& event : state.recentEvents) events.push_back(usageRecentEventToJson(event));
    json["recentEvents"] = std::move(events);
    return json;
}

Result<UsageStatsState, JsonError> usageStatsStateFromJson(const Json& json) {
    return readDocumentStrictly(json, readUsageStats);
}

UsageStatsState readUsageStatsStateLeniently(const Json& document) {
    // readUsageStats needs a list to report to; this one is dropped on return.
    JsonProblems ignored;
    return readUsageStats(document, ignored);
}

SettingsDocumentRead<UsageStatsState> readUsageStatsStateDocument(const std::optional<QString>& storedText) {
    return readSettingsDocument(storedText, UsageStatsState::empty(), readUsageStats);
}

}  // namespace sk
