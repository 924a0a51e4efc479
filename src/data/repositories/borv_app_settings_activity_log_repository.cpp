/*
 * Keeps a bounded log as numbered entries plus a summary that says which numbers are in use. Reads
 * start from the summary and fall back to the older single text when there is none. Changes are
 * gathered in one Change and handed over by one apply. Storing entries also writes the summary,
 * and clearing removes it, which is why watching that one key is enough.
 */
#include "data/repositories/borv_app_settings_activity_log_repository.h"

#include "data/common/box_change_source.h"
#include "data/common/box_key.h"
#include "data/common/damaged_settings_text.h"
#include "data/common/repository_guard.h"
#include "domain/common/json_reader.h"
#include "domain/entities/app_state/activity_log_json.h"

namespace sk {
namespace {

const QString kActivityLogRepositoryName = QStringLiteral("AppSettingsActivityLogRepository");
// Forms part of each entry's key, so with another word here the entries already stored would not
// be found.
constexpr const char* kActivityLogEntry = "entry";

RepositoryOperation activityLogOperation(const char* name) {
    return RepositoryOperation{kActivityLogRepositoryName, QString::fromLatin1(name), false};
}

struct ActivityLogSummary {
    int schemaVersion = 1;
    NumberedItems entries;
};

// None means the log is still one text or nothing is stored, and callers then turn to
// storedActivityLogText. A summary without a readable entry range throws rather than passing for
// an empty range, since a new entry numbered from there could land on a stored one.
std::optional<ActivityLogSummary> storedActivityLogSummary(const SettingsDocumentParts& parts) {
    const auto json = parts.part(parts.summaryKey());
    if (!json) return std::nullopt;
    const auto entries = numberedItemsFromJson(jsonMember(*json, "entries"));
    if (!entries) {
        throw SettingsDocumentParts::StoredPartError(
            ("The stored " + parts.summaryKey() + " does not say where its entries are.").toStdString());
    }
    return ActivityLogSummary{static_cast<int>(JsonReader(*json).integer("schemaVersion", 1)), *entries};
}

void putActivityLogSummary(const SettingsDocumentParts& parts, SettingsDocumentParts::Change& change, const ActivityLogSummary& summary) {
    change.put(parts.summaryKey(),
               Json{{"schemaVersion", summary.schemaVersion}, {"entries", numberedItemsToJson(summary.entries)}});
}

// The log of earlier versions, kept as one text; its damage is kept aside first.
ActivityLogState storedActivityLogText(const SettingsDocumentParts& parts) {
    auto read = readActivityLogStateDocument(parts.text(parts.documentKey()));
    // Has to happen before the value is returned: recordEntry goes on to replace the text with
    // parts made from that value, which lacks whatever could not be read.
    if (read.damaged) {
        keepDamagedSettingsText(*parts.settings(), parts.documentKey(), read.originalText,
                                read.problems.empty() ? QString() : toText(read.problems.front()), kActivityLogRepositoryName);
    }
    return std::move(read.value);
}

ActivityLogState assembledActivityLog(const SettingsDocumentParts& parts) {
    const auto summary = storedActivityLogSummary(parts);
    if (!summary) return storedActivityLogText(parts);
    // Rebuilds the shape of the whole document, so that the lenient reader's rules apply to
    // entries kept as parts too.
    return readActivityLogStateLeniently(Json{
        {"schemaVersion", summary->schemaVersion},
        {"entries", parts.itemsNewestFirst(kActivityLogEntry, summary->entries, kActivityLogRepositoryName)},
    });
}

// The log as parts, in place of everything stored.
ActivityLogSummary replaceActivityLog(const SettingsDocumentParts& parts, SettingsDocumentParts::Change& change,
                   const ActivityLogState& state) {
    // Queued ahead of the new parts, because numbering starts again and new entries can take keys
    // that old ones held.
    parts.removeEverything(change);
    ActivityLogSummary summary{state.schemaVersion, {}};
    // The state lists its newest entry first, but the newest must get the highest number, hence
    // the walk from the back: of C, B, A, entry A gets 0, B gets 1 and C gets 2.
    for (auto entry = state.entries.rbegin(); entry != state.entries.rend(); ++entry)
        parts.appendItem(change, kActivityLogEntry, summary.entries, activityLogEntryToJson(*entry), ActivityLogState::kMaxEntries);
    return summary;
}

}  // namespace

AppSettingsActivityLogRepository::AppSettingsActivityLogRepository(std::shared_ptr<borv::Box<borv::Value>> settings)
    : parts_(std::move(settings), kActivityLogStateKey) {}

Result<ActivityLogState, RepositoryError> AppSettingsActivityLogRepository::get() {
    return guardRepository<ActivityLogState>(activityLogOperation("get"), [&] { return assembledActivityLog(parts_); });
}

Result<ActivityLogState, RepositoryError> AppSettingsActivityLogRepository::save(const ActivityLogState& state) {
    return guardRepository<ActivityLogState>(activityLogOperation("save"), [&] {
        const ActivityLogState normalized = state.normalized();
        SettingsDocumentParts::Change change;
        // The inner call runs first, so the summary is put with the entry range that the appends
        // left behind.
        putActivityLogSummary(parts_, change, replaceActivityLog(parts_, change, normalized));
        parts_.apply(std::move(change));
        return normalized;
    });
}

Result<Unit, RepositoryError> AppSettingsActivityLogRepository::clear() {
    return guardRepository<Unit>(activityLogOperation("clear"), [&] {
        SettingsDocumentParts::Change change;
        parts_.removeEverything(change);
        parts_.apply(std::move(change));
        return Unit{};
    });
}

SharedWatch<ActivityLogState> AppSettingsActivityLogRepository::watch() {
    // The callback holds its own copy of the parts, so it does not reach back into this
    // repository.
    return SharedWatch<ActivityLogState>(boxKeyChanges(parts_.settings(), boxKey(parts_.summaryKey())),
                                         [parts = parts_] { return assembledActivityLog(parts); });
}

Result<Unit, RepositoryError> AppSettingsActivityLogRepository::recordEntry(const ActivityLogEntry& entry) {
    return guardRepository<Unit>(activityLogOperation("recordEntry"), [&] {
        SettingsDocumentParts::Change change;
        std::optional<ActivityLogSummary> summary = storedActivityLogSummary(parts_);
        // The first change after an update moves the log of earlier versions into parts.
        if (!summary) summary = replaceActivityLog(parts_, change, storedActivityLogText(parts_));
        // Moves the range in the summary on, so the summary is put only afterwards; the other way
        // round, the stored range would miss this entry.
        parts_.appendItem(change, kActivityLogEntry, summary->entries, activityLogEntryToJson(entry), ActivityLogState::kMaxEntries);
        putActivityLogSummary(parts_, change, *summary);
        parts_.apply(std::move(change));
        return Unit{};
    });
}

}  // namespace sk
