#include "domain/entities/app_state/usage_stats_json.h"

#include "domain/common/option_readers.h"
#include "domain/entities/app_state/document_values.h"

namespace sk {
namespace {

const Timestamp kEpoch = Timestamp::fromMicrosecondsSinceEpoch(0);

Json countersToJson(const UsageCounters& counters) {
    Json json = Json::object();
    for (const auto& [key, count] : counters.entries()) json[key.toStdString()] = count;
    return json;
}

// Counters of a wrong kind are reported and left out; the others stay when above 0.
UsageCounters readCounters(const Json& value, const QString& path, JsonProblems& problems) {
    UsageCounters counters;
    if (!value.is_object()) return counters;
    for (const auto& [rawKey, count] : value.items()) {
        const QString key = QString::fromStdString(rawKey);
        if (count.is_null()) continue;
        if (!count.is_number()) {
            problems.report(path + QLatin1Char('.') + key, QStringLiteral("is not a number"));
            continue;
        }
        const std::int64_t amount = asInt(count).value_or(0);
        if (!key.isEmpty() && amount > 0) counters.add(key, amount);
    }
    return counters;
}

UsageDailyBucket readBucket(const Json& json, const QString& path, JsonProblems& problems) {
    return {utcDayStart(readTime(jsonMember(json, "date")).value_or(kEpoch)),
            readCounters(jsonMember(json, "counters"), memberPath(path, "counters"), problems)};
}

std::vector<std::pair<QString, QString>> readMetadata(const Json& value) {
    std::vector<std::pair<QString, QString>> metadata;
    if (!value.is_object()) return metadata;
    for (const auto& [rawKey, rawValue] : value.items()) {
        const QString key = QString::fromStdString(rawKey);
        const QString text = anyValueAsText(rawValue).value_or(QString());
        if (!key.isEmpty() && !text.isEmpty()) metadata.emplace_back(key, text);
    }
    return metadata;
}

UsageRecentEvent readEvent(const Json& json) {
    UsageRecentEvent event;
    event.id = jsonString(jsonMember(json, "id")).value_or(QString());
    event.timestamp = readTime(jsonMember(json, "timestamp")).value_or(kEpoch);
    event.kind = parseUsageEventKind(jsonString(jsonMember(json, "kind")).value_or(QString()))
                     .value_or(UsageEventKind::completed);
    event.subject = parseUsageSubjectKind(jsonString(jsonMember(json, "subject")).value_or(QString()))
                        .value_or(UsageSubjectKind::savedRecord);
    event.subjectId = jsonString(jsonMember(json, "subjectId"));
    event.subjectLabel = jsonString(jsonMember(json, "subjectLabel"));
    event.metadata = readMetadata(jsonMember(json, "metadata"));
    return event;
}

UsageStatsState readState(const Json& json, JsonProblems& problems) {
    UsageStatsState state;
    state.schemaVersion =
        readSchemaVersion(jsonMember(json, "schemaVersion"), QStringLiteral("schemaVersion"), problems);
    state.firstTrackedAt = readTime(jsonMember(json, "firstTrackedAt"));
    state.lastUpdatedAt = readTime(jsonMember(json, "lastUpdatedAt"));
    state.lifetimeCounters =
        readCounters(jsonMember(json, "lifetimeCounters"), QStringLiteral("lifetimeCounters"), problems);
    forEachObjectElement(jsonMember(json, "dailyBuckets"), QStringLiteral("dailyBuckets"),
                         NonArrayValue::isReported, problems, [&](const Json& element, const QString& path) {
                             state.dailyBuckets.push_back(readBucket(element, path, problems));
                         });
    forEachObjectElement(
        jsonMember(json, "recentEvents"), QStringLiteral("recentEvents"), NonArrayValue::isReported, problems,
        [&](const Json& element, const QString&) { state.recentEvents.push_back(readEvent(element)); });
    return state.normalized();
}

Json eventToJson(const UsageRecentEvent& event) {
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

}  // namespace

Json usageStatsStateToJson(const UsageStatsState& state) {
    Json json = Json::object();
    json["schemaVersion"] = state.schemaVersion;
    if (state.firstTrackedAt) json["firstTrackedAt"] = timeToJson(*state.firstTrackedAt);
    if (state.lastUpdatedAt) json["lastUpdatedAt"] = timeToJson(*state.lastUpdatedAt);
    json["lifetimeCounters"] = countersToJson(state.lifetimeCounters);
    Json buckets = Json::array();
    for (const UsageDailyBucket& bucket : state.dailyBuckets)
        buckets.push_back(
            Json{{"date", timeToJson(bucket.date)}, {"counters", countersToJson(bucket.counters)}});
    json["dailyBuckets"] = std::move(buckets);
    Json events = Json::array();
    for (const UsageRecentEvent& event : state.recentEvents) events.push_back(eventToJson(event));
    json["recentEvents"] = std::move(events);
    return json;
}

Result<UsageStatsState, JsonError> usageStatsStateFromJson(const Json& json) {
    return readDocumentStrictly(json, readState);
}

SettingsDocumentRead<UsageStatsState> readUsageStatsStateDocument(const std::optional<QString>& storedText) {
    return readSettingsDocument(storedText, UsageStatsState::empty(), readState);
}

}  // namespace sk
