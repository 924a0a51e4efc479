/*
 * Keeps usage counters as a summary, one bucket per UTC day and a numbered run of recent events,
 * so that recording an action normally writes just the summary, one bucket and one event. A writer
 * holds the buckets in memory and the other changes in a Change, and its apply hands them over
 * together. Reads put the parts back into one document, or take the older single text when no
 * summary is stored. The summary also remembers the newest day, which spares most recordings a
 * search through the box's keys.
 */
#include "data/repositories/borv_app_settings_usage_stats_repository.h"

#include "data/common/box_key.h"
#include "data/common/damaged_settings_text.h"
#include "data/common/repository_guard.h"
#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/entities/app_state/usage_stats_json.h"

#include <algorithm>
#include <map>

namespace sk {
namespace {

const QString kUsageStatsRepositoryName = QStringLiteral("AppSettingsUsageStatsRepository");
constexpr const char* kUsageDay = "day";
constexpr const char* kUsageEvent = "event";
constexpr std::size_t kMaxUsageDays = UsageStatsState::kMaxDailyBuckets;

RepositoryOperation usageStatsOperation(const char* name) {
    return RepositoryOperation{kUsageStatsRepositoryName, QString::fromLatin1(name), false};
}

// What the summary part holds: the document without its buckets and events, and where they are.
struct UsageStatsSummary {
    int schemaVersion = 1;
    std::optional<Timestamp> firstTrackedAt;
    std::optional<Timestamp> lastUpdatedAt;
    UsageCounters lifetimeCounters;
    std::optional<Timestamp> latestDay;  // of the newest daily bucket
    NumberedItems events;
};

UsageStatsSummary usageSummaryFromJson(const Json& json, const QString& key) {
    const JsonReader reader(json);
    UsageStatsSummary summary;
    summary.schemaVersion = static_cast<int>(reader.integer("schemaVersion", 1));
    summary.firstTrackedAt = reader.time("firstTrackedAt");
    summary.lastUpdatedAt = reader.time("lastUpdatedAt");
    summary.lifetimeCounters = usageCountersFromJson(reader.object("lifetimeCounters"));
    // Cut to the start of its UTC day because recordAction compares it for equality with such a
    // start: a stored 14:20 UTC becomes 00:00 UTC of the same day.
    if (const auto day = reader.time("latestDay")) summary.latestDay = utcDayStart(*day);
    const auto events = numberedItemsFromJson(reader.member("events"));
    // Without the range the next event's number is unknown, and starting from an empty range could
    // overwrite a stored event, so reading fails instead.
    if (!events)
        throw SettingsDocumentParts::StoredPartError(("The stored " + key + " does not say where its events are.").toStdString());
    summary.events = *events;
    return summary;
}

Json usageSummaryToJson(const UsageStatsSummary& summary) {
    Json json = Json::object();
    json["schemaVersion"] = summary.schemaVersion;
    putOptional(json, "firstTrackedAt", summary.firstTrackedAt);
    putOptional(json, "lastUpdatedAt", summary.lastUpdatedAt);
    json["lifetimeCounters"] = usageCountersToJson(summary.lifetimeCounters);
    putOptional(json, "latestDay", summary.latestDay);
    json["events"] = numberedItemsToJson(summary.events);
    return json;
}

// The first ten characters of the UTC text are the date alone, such as 2024-03-05, so every time
// within one UTC day gives the same part name.
QString usageDayName(const Timestamp& day) { return day.toUtc().toIso8601().left(10); }

// The days of the buckets stored as parts, oldest first: their names sort as their dates.
std::vector<Timestamp> storedUsageDays(const SettingsDocumentParts& parts) {
    std::vector<Timestamp> days;
    for (const QString& name : parts.partNames(kUsageDay)) {
        // A name that does not parse as a date is passed over, so such a part is neither read into
        // the statistics nor counted towards the day limit.
        if (const auto day = Timestamp::parseIso8601(name + QStringLiteral("T00:00:00Z"))) days.push_back(*day);
    }
    return days;
}

Json usageBucketToJson(const UsageDailyBucket& bucket) {
    return Json{{"date", timeToJson(bucket.date)}, {"counters", usageCountersToJson(bucket.counters)}};
}

// Counts one action and adds the positive deltas; zero and negative ones are skipped, so no delta
// lowers a counter. Deltas of 2 for one key and -1 for another raise the total by 1 and the first
// key by 2, and leave the second alone. Lifetime and daily counters both go through here and so
// follow the same rule.
void addUsageAction(UsageCounters& counters, const UsageCounters& deltas) {
    counters.add(UsageStatsState::kActionsTotal, 1);
    for (const auto& [key, delta] : deltas.entries()) {
        if (delta > 0) counters.add(key, delta);
    }
}

// One change of the statistics' parts, and the buckets it writes.
class UsageStatsPartsWriter {
public:
    // Keeps only a reference, so the parts must outlive the writer; callers declare them first.
    explicit UsageStatsPartsWriter(const SettingsDocumentParts& parts) : parts_(parts) {}

    // The statistics as parts in place of everything stored: the summary (returned, written by
    // apply), one bucket per day, one event per number from 0, oldest first.
    UsageStatsSummary replaceAll(const UsageStatsState& state) {
        parts_.removeEverything(change_);
        UsageStatsSummary summary;
        summary.schemaVersion = state.schemaVersion;
        summary.firstTrackedAt = state.firstTrackedAt;
        summary.lastUpdatedAt = state.lastUpdatedAt;
        summary.lifetimeCounters = state.lifetimeCounters;
        replaced_ = true;
        for (const UsageDailyBucket& bucket : state.dailyBuckets) {
            // Ends as the date of the last bucket, so the state must list its buckets oldest first
            // for this to be the newest day.
            summary.latestDay = bucket.date;
            buckets_[bucket.date] = usageBucketToJson(bucket);
        }
        for (auto event = state.recentEvents.rbegin(); event != state.recentEvents.rend(); ++event)
            parts_.appendItem(change_, kUsageEvent, summary.events, usageRecentEventToJson(*event),
                              UsageStatsState::kMaxRecentEvents);
        return summary;
    }

    SettingsDocumentParts::Change& change() { return change_; }
    // The days that have a bucket, oldest first: those this change stores after replaceAll, else
    // those stored. Asked only when a day begins, since it looks through the box's keys.
    std::vector<Timestamp> days() const {
        if (!replaced_) return storedUsageDays(parts_);
        std::vector<Timestamp> days;
        // The map is ordered by day, which gives the oldest first without sorting.
        for (const auto& [day, bucket] : buckets_) days.push_back(day);
        return days;
    }
    // The bucket of the day as the change leaves it; read from the box when the change has none.
    Json& bucket(const Timestamp& day) {
        auto found = buckets_.find(day);
        if (found == buckets_.end()) {
            // A day with nothing stored starts as an empty object, from which recordAction then
            // reads no counters.
            Json stored = parts_.part(parts_.partKey(kUsageDay, usageDayName(day))).value_or(Json::object());
            found = buckets_.emplace(day, std::move(stored)).first;
        }
        // The reference stays valid while other days are added to the map, but not once dropBucket
        // has erased this day.
        return found->second;
    }
    void dropBucket(const Timestamp& day) {
        // The day has to leave the map as well as the box, or apply would put the bucket back
        // after its removal.
        buckets_.erase(day);
        change_.remove(parts_.partKey(kUsageDay, usageDayName(day)));
    }

    // Call it once per writer, since it moves the change away. Buckets are put only now because
    // callers may alter them through the reference from bucket() up to this point.
    void apply(const UsageStatsSummary& summary) {
        for (const auto& [day, bucket] : buckets_) change_.put(parts_.partKey(kUsageDay, usageDayName(day)), bucket);
        change_.put(parts_.summaryKey(), usageSummaryToJson(summary));
        parts_.apply(std::move(change_));
    }

private:
    const SettingsDocumentParts& parts_;
    SettingsDocumentParts::Change change_;
    std::map<Timestamp, Json> buckets_;
    bool replaced_ = false;
};

std::optional<UsageStatsSummary> storedUsageStatsSummary(const SettingsDocumentParts& parts) {
    const auto json = parts.part(parts.summaryKey());
    if (!json) return std::nullopt;
    return usageSummaryFromJson(*json, parts.summaryKey());
}

// The statistics of earlier versions, kept as one text; its damage is kept aside first.
UsageStatsState storedUsageStatsText(const SettingsDocumentParts& parts) {
    auto read = readUsageStatsStateDocument(parts.text(parts.documentKey()));
    if (read.damaged) {
        keepDamagedSettingsText(*parts.settings(), parts.documentKey(), read.originalText,
                                read.problems.empty() ? QString() : toText(read.problems.front()), kUsageStatsRepositoryName);
    }
    return std::move(read.value);
}

UsageStatsState assembledUsageStats(const SettingsDocumentParts& parts) {
    const auto summary = storedUsageStatsSummary(parts);
    if (!summary) return storedUsageStatsText(parts);
    Json document = usageSummaryToJson(*summary);
    // These two belong to the stored layout only; the document carries the buckets and events
    // themselves, added below.
    document.erase("latestDay");
    document.erase("events");
    Json buckets = Json::array();
    for (const Timestamp& day : storedUsageDays(parts)) {
        if (auto bucket = parts.part(parts.partKey(kUsageDay, usageDayName(day)))) buckets.push_back(std::move(*bucket));
    }
    document["dailyBuckets"] = std::move(buckets);
    document["recentEvents"] = parts.itemsNewestFirst(kUsageEvent, summary->events, kUsageStatsRepositoryName);
    return readUsageStatsStateLeniently(document);
}

SettingsDocumentParts usageStatsParts(SettingsDocumentBox& box) {
    return SettingsDocumentParts(box.box(), kUsageStatsStateKey);
}

}  // namespace

AppSettingsUsageStatsRepository::AppSettingsUsageStatsRepository(borv::BorvImpl& store,
                                                                 std::shared_ptr<borv::Box<borv::Value>> appSettings)
    : box_(std::make_shared<SettingsDocumentBox>(store, "usage_stats", std::move(appSettings), kUsageStatsStateKey)) {}

// Built for each call, asking box_ for its box at that moment rather than in the constructor.
SettingsDocumentParts AppSettingsUsageStatsRepository::parts() const { return usageStatsParts(*box_); }

Result<UsageStatsState, RepositoryError> AppSettingsUsageStatsRepository::get() {
    return guardRepository<UsageStatsState>(usageStatsOperation("get"), [&] { return assembledUsageStats(parts()); });
}

Result<UsageStatsState, RepositoryError> AppSettingsUsageStatsRepository::save(const UsageStatsState& state) {
    return guardRepository<UsageStatsState>(usageStatsOperation("save"), [&] {
        const UsageStatsState normalized = state.normalized();
        // The this-> is needed: within its own initialiser, the plain name already means the new
        // local.
        const SettingsDocumentParts parts = this->parts();
        UsageStatsPartsWriter writer(parts);
        // The argument is evaluated first, so the removals are queued and the buckets filled
        // before apply writes anything.
        writer.apply(writer.replaceAll(normalized));
        return normalized;
    });
}

Result<Unit, RepositoryError> AppSettingsUsageStatsRepository::clear() {
    return guardRepository<Unit>(usageStatsOperation("clear"), [&] {
        const SettingsDocumentParts parts = this->parts();
        SettingsDocumentParts::Change change;
        parts.removeEverything(change);
        parts.apply(std::move(change));
        return Unit{};
    });
}

SharedWatch<UsageStatsState> AppSettingsUsageStatsRepository::watch() {
    // Only the name of the key is wanted, so the parts are built without a box and box_ is not
    // asked for one here.
    const QString summaryKey = SettingsDocumentParts(nullptr, kUsageStatsStateKey).summaryKey();
    return SharedWatch<UsageStatsState>(box_->keyChanges(boxKey(summaryKey)),
                                        [box = box_] { return assembledUsageStats(usageStatsParts(*box)); });
}

Result<Unit, RepositoryError> AppSettingsUsageStatsRepository::recordAction(const UsageRecentEvent& event,
                                                                            const UsageCounters& deltas,
                                                                            Timestamp time) {
    return guardRepository<Unit>(usageStatsOperation("recordAction"), [&] {
        const SettingsDocumentParts parts = this->parts();
        UsageStatsPartsWriter writer(parts);
        std::optional<UsageStatsSummary> summary = storedUsageStatsSummary(parts);
        if (!summary) {
            // The first change after an update moves the statistics of earlier versions into parts.
            summary = writer.replaceAll(storedUsageStatsText(parts));
        }

        const Timestamp at = time.toUtc();
        addUsageAction(summary->lifetimeCounters, deltas);
        summary->lifetimeCounters.removeNonPositive();
        const Timestamp day = utcDayStart(at);
        // Taken before the days are counted, which also places a new day's bucket in the writer
        // for apply to store.
        Json& bucket = writer.bucket(day);
        UsageCounters counters = usageCountersFromJson(JsonReader(bucket).object("counters"));
        addUsageAction(counters, deltas);
        bucket = usageBucketToJson(UsageDailyBucket{day, counters});
        // An action on the newest day cannot raise the number of days, so the search through the
        // keys is skipped. Any other day takes this path, even an earlier one that already has a
        // bucket.
        if (summary->latestDay != day) {
            // A day without a bucket so far, or an earlier one: the oldest beyond 90 go.
            std::vector<Timestamp> days = writer.days();
            // After replaceAll the day is already listed, since bucket() added it to the map; days
            // read from the box may lack it. The sort puts a late-reported earlier day in its
            // place.
            if (std::find(days.begin(), days.end(), day) == days.end()) days.push_back(day);
            std::sort(days.begin(), days.end());
            // With 92 days the excess is 2, and days[1] and then days[0] are dropped. Comparing
            // the sizes first keeps the unsigned subtraction from wrapping. If 90 later days
            // exist, an action on a still older day drops its own new bucket, while its lifetime
            // counts stay.
            for (std::size_t excess = days.size() > kMaxUsageDays ? days.size() - kMaxUsageDays : 0; excess > 0; --excess)
                writer.dropBucket(days[excess - 1]);
            // Moves forward only, so an action dated before the newest day leaves it in place.
            if (!summary->latestDay || *summary->latestDay < day) summary->latestDay = day;
        }
        // Comes before apply, so that the summary written there has a range that includes this
        // event.
        parts.appendItem(writer.change(), kUsageEvent, summary->events, usageRecentEventToJson(event),
                         UsageStatsState::kMaxRecentEvents);
        if (!summary->firstTrackedAt) summary->firstTrackedAt = at;
        summary->lastUpdatedAt = at;
        writer.apply(*summary);
        return Unit{};
    });
}

}  // namespace sk
