/*
 * Turns what the app's services did into usage events with counter increases and hands them to the
 * repository, which holds the statistics. The named shortcuts choose kind, subject, label and
 * counter key; most pass through one of two private helpers, and all end in `recordAction`. That
 * one cleans the texts, stamps id and time, and stores event and increases in a single repository
 * call. The only state that changes here is the flag that keeps repeated failures from filling the
 * log.
 */
#include "application/usage/usage_stats_service.h"

#include "core/logging/log.h"
#include "domain/common/ordered_map.h"
#include "domain/common/unicode_text.h"

#include <utility>

namespace sk {
namespace {

// Trimming comes before measuring, so outer spaces do not use up the limit. With the limit at 120,
// a label of 130 code units keeps its first 120; it is not trimmed again after the cut.
std::optional<QString> normalizedLabel(const QString& label) {
    QString text = trimUnicode(label);
    if (text.isEmpty()) return std::nullopt;
    const int max = UsageStatsService::kMaxLabelLength;
    if (text.size() > max) {
        // A character outside the basic plane takes two code units. If index 119 holds the first
        // half and index 120 the second, cutting at 120 would leave half a character, so the cut
        // moves to 119. Index `max` is valid here because the text is longer than `max`.
        const bool splitsPair = text.at(max - 1).isHighSurrogate() && text.at(max).isLowSurrogate();
        text.truncate(splitsPair ? max - 1 : max);
    }
    return text;
}

// Trimmed entries with both sides non-empty; of keys equal after trimming, the later value wins
// at the first one's place.
std::vector<std::pair<QString, QString>> normalizedMetadata(const std::vector<std::pair<QString, QString>>& metadata) {
    OrderedMap<QString> kept;
    for (const auto& [key, value] : metadata) {
        const QString trimmedKey = trimUnicode(key);
        const QString trimmedValue = trimUnicode(value);
        // Blank entries are dropped before the insert, so a later blank value cannot wipe out an
        // earlier one: "a"="1", " a "="2", "a"=" " ends as "a"="2".
        if (!trimmedKey.isEmpty() && !trimmedValue.isEmpty()) kept.insert(trimmedKey, trimmedValue);
    }
    return {kept.begin(), kept.end()};
}

}  // namespace

// The repository, id source and clock are held by reference and must outlive the service.
UsageStatsService::UsageStatsService(UsageStatsRepository& repository, UuidSource& ids, const Clock& clock)
    : repository_(repository), ids_(ids), clock_(clock) {}

void UsageStatsService::recordAction(UsageEventKind kind, UsageSubjectKind subject, const QString& label,
                                     const UsageActionDetails& details) {
    // The clock is read once and the same instant goes to the event and to the repository, so
    // around midnight an event cannot carry one day and its counters another.
    const Timestamp now = clock_.now().toUtc();

    UsageRecentEvent event;
    event.id = ids_.next();
    event.timestamp = now;
    event.kind = kind;
    event.subject = subject;
    event.subjectId = details.subjectId;
    event.subjectLabel = normalizedLabel(label);
    event.metadata = normalizedMetadata(details.metadata);

    const auto recorded = repository_.recordAction(event, details.counterDeltas, now);
    // A success rearms the warning. In the sequence failed, failed, stored, failed, the first and
    // the last failure are logged.
    if (recorded.isSuccess()) {
        failureLogged_ = false;
        return;
    }
    // The action goes uncounted and the stored statistics stay as they are. Said once, not for
    // every action while the store keeps failing.
    if (!std::exchange(failureLogged_, true)) {
        log("UsageStatsService.recordAction: the usage statistics cannot be read, so actions are not counted "
            "until they can: " + recorded.error().detail,
            QStringLiteral("UsageStatsService"), LogLevel::warning);
    }
}

UsageStatsState UsageStatsService::getState() {
    // A failed read looks the same to the caller as statistics with nothing in them yet.
    return repository_.get().getOrElse([](RepositoryError) { return UsageStatsState::empty(); });
}

SharedWatch<UsageStatsState> UsageStatsService::watchState() { return repository_.watch(); }

// For actions on one identifiable thing. A null `counter` adds no increase of its own, but the
// event is still recorded.
void UsageStatsService::recordSubjectAction(UsageEventKind kind, UsageSubjectKind subject, const QString& subjectId,
                                            const QString& label, const char* counter) {
    UsageActionDetails details;
    details.subjectId = subjectId;
    if (counter) details.counterDeltas.add(QString::fromLatin1(counter), 1);
    recordAction(kind, subject, label, details);
}

void UsageStatsService::recordClassCreated(const QString& classId, const QString& name) {
    recordSubjectAction(UsageEventKind::created, UsageSubjectKind::classGroup, classId, name, "classes_created");
}

void UsageStatsService::recordClassUpdated(const QString& classId, const QString& name) {
    recordSubjectAction(UsageEventKind::updated, UsageSubjectKind::classGroup, classId, name, "classes_updated");
}

void UsageStatsService::recordClassDeleted(const QString& classId, const QString& name) {
    recordSubjectAction(UsageEventKind::deleted, UsageSubjectKind::classGroup, classId, name, "classes_deleted");
}

// Both directions leave an event, but only archiving names a counter. "classes_archived" therefore
// tells how often classes were archived, not how many are archived now. The group, form and saved
// record versions follow the same rule.
void UsageStatsService::recordClassArchived(bool archived, const QString& classId, const QString& name) {
    recordSubjectAction(archived ? UsageEventKind::archived : UsageEventKind::unarchived, UsageSubjectKind::classGroup,
                        classId, name, archived ? "classes_archived" : nullptr);
}

void UsageStatsService::recordGroupCreated(const QString& groupId, const QString& name) {
    recordSubjectAction(UsageEventKind::created, UsageSubjectKind::group, groupId, name, "groups_created");
}

void UsageStatsService::recordGroupUpdated(const QString& groupId, const QString& name) {
    recordSubjectAction(UsageEventKind::updated, UsageSubjectKind::group, groupId, name, "groups_updated");
}

void UsageStatsService::recordGroupDeleted(const QString& groupId, const QString& name) {
    recordSubjectAction(UsageEventKind::deleted, UsageSubjectKind::group, groupId, name, "groups_deleted");
}

void UsageStatsService::recordGroupArchived(bool archived, const QString& groupId, const QString& name) {
    recordSubjectAction(archived ? UsageEventKind::archived : UsageEventKind::unarchived, UsageSubjectKind::group,
                        groupId, name, archived ? "groups_archived" : nullptr);
}

void UsageStatsService::recordFormCreated(const QString& templateId, const QString& name) {
    recordSubjectAction(UsageEventKind::created, UsageSubjectKind::formTemplate, templateId, name, "forms_created");
}

void UsageStatsService::recordFormUpdated(const QString& templateId, const QString& name) {
    recordSubjectAction(UsageEventKind::updated, UsageSubjectKind::formTemplate, templateId, name, "forms_updated");
}

// A copy raises "forms_duplicated" and not "forms_created"; the caller decides whether the id is
// that of the source or of the copy.
void UsageStatsService::recordFormDuplicated(const QString& templateId, const QString& name) {
    recordSubjectAction(UsageEventKind::duplicated, UsageSubjectKind::formTemplate, templateId, name,
                        "forms_duplicated");
}

void UsageStatsService::recordFormDeleted(const QString& templateId, const QString& name) {
    recordSubjectAction(UsageEventKind::deleted, UsageSubjectKind::formTemplate, templateId, name, "forms_deleted");
}

void UsageStatsService::recordFormArchived(bool archived, const QString& templateId, const QString& name) {
    recordSubjectAction(archived ? UsageEventKind::archived : UsageEventKind::unarchived,
                        UsageSubjectKind::formTemplate, templateId, name, archived ? "forms_archived" : nullptr);
}

// The key is "records_saved" although the event kind is `created`. `buildAccountAchievements`
// reads this key and looks for this kind and subject, so a change here must be made there too.
void UsageStatsService::recordSavedRecordCreated(const QString& recordId, const QString& label) {
    recordSubjectAction(UsageEventKind::created, UsageSubjectKind::savedRecord, recordId, label, "records_saved");
}

// Deleting raises its own counter and takes nothing from "records_saved", which stays a count of
// all saves.
void UsageStatsService::recordSavedRecordDeleted(const QString& recordId, const QString& label) {
    recordSubjectAction(UsageEventKind::deleted, UsageSubjectKind::savedRecord, recordId, label, "records_deleted");
}

void UsageStatsService::recordSavedRecordArchived(bool archived, const QString& recordId, const QString& label) {
    recordSubjectAction(archived ? UsageEventKind::archived : UsageEventKind::unarchived, UsageSubjectKind::savedRecord,
                        recordId, label, archived ? "records_archived" : nullptr);
}

// The note's own text serves as the label, so a long note is shortened by `normalizedLabel` before
// it is stored.
void UsageStatsService::recordHomeNoteDeleted(const QString& noteId, const QString& text) {
    recordSubjectAction(UsageEventKind::deleted, UsageSubjectKind::homeNote, noteId, text, "home_notes_deleted");
}

// Recorded as a completed form template without a subject id. The activity text is what sets it
// apart from a filled form, and the achievements look for exactly "visit_pro_shop". Each call
// counts, so the caller decides which openings are visits.
void UsageStatsService::recordProShopVisited() {
    UsageActionDetails details;
    details.metadata = {{"activity", "visit_pro_shop"}};
    details.counterDeltas.add(QStringLiteral("pro_shop_visits"), 1);
    recordAction(UsageEventKind::completed, UsageSubjectKind::formTemplate, QStringLiteral("Pro Shop"), details);
}

// For actions that cover a number of items. The number goes into the metadata as decimal text,
// while the counter rises by one per action: exporting 25 records under "exports_pdf" adds 1 to
// that counter and stores "recordCount"="25". No subject id is set.
void UsageStatsService::recordCountedAction(UsageEventKind kind, UsageSubjectKind subject, const QString& label,
                                            const char* countKey, std::int64_t count, const QString& counter) {
    UsageActionDetails details;
    details.metadata = {{QString::fromLatin1(countKey), QString::number(count)}};
    details.counterDeltas.add(counter, 1);
    recordAction(kind, subject, label, details);
}

// The archive subject keeps package exports apart from record exports, so they do not unlock the
// achievement for exporting a record.
void UsageStatsService::recordArchiveExported(const QString& packageLabel, std::int64_t itemCount) {
    recordCountedAction(UsageEventKind::exported, UsageSubjectKind::archive, packageLabel, "itemCount", itemCount,
                        QStringLiteral("exports_archive"));
}

void UsageStatsService::recordArchiveImported(const QString& packageLabel, std::int64_t importedCount) {
    recordCountedAction(UsageEventKind::imported, UsageSubjectKind::archive, packageLabel, "importedCount",
                        importedCount, QStringLiteral("archives_imported"));
}

// The key is used as the caller gives it. The achievement count sums a fixed list of keys, so an
// export under a new key would unlock the achievement without raising its count until the key is
// added to that list.
void UsageStatsService::recordExportCompleted(const QString& counterKey, const QString& label,
                                              std::int64_t recordCount) {
    recordCountedAction(UsageEventKind::exported, UsageSubjectKind::export_, label, "recordCount", recordCount,
                        counterKey);
}

// Kind and counter key are not compared, so the caller must pass a key meant for shares; an
// "exports_" key would be raised just the same.
void UsageStatsService::recordShareCompleted(const QString& counterKey, const QString& label,
                                             std::int64_t recordCount) {
    recordCountedAction(UsageEventKind::shared, UsageSubjectKind::export_, label, "recordCount", recordCount,
                        counterKey);
}

void UsageStatsService::recordPrintCompleted(std::int64_t recordCount) {
    recordCountedAction(UsageEventKind::printed, UsageSubjectKind::export_, QStringLiteral("PDF print"),
                        "recordCount", recordCount, QStringLiteral("prints_pdf"));
}

// Builds its details itself because `recordSubjectAction` carries no metadata, and the achievement
// for filling a form needs the "form_fill" activity to recognise the event.
void UsageStatsService::recordFormFilled(const QString& templateId, const QString& name) {
    UsageActionDetails details;
    details.subjectId = templateId;
    details.metadata = {{"activity", "form_fill"}};
    details.counterDeltas.add(QStringLiteral("forms_filled"), 1);
    recordAction(UsageEventKind::completed, UsageSubjectKind::formTemplate, name, details);
}

// Kind, subject and counter key together feed the achievement for installing a template, which
// needs no activity text because no other shortcut records `installed`.
void UsageStatsService::recordFormInstalled(const QString& templateId, const QString& name) {
    recordSubjectAction(UsageEventKind::installed, UsageSubjectKind::formTemplate, templateId, name, "forms_installed");
}

void UsageStatsService::recordHomeNoteCreated(const QString& noteId, const QString& text) {
    recordSubjectAction(UsageEventKind::created, UsageSubjectKind::homeNote, noteId, text, "home_notes_created");
}

void UsageStatsService::recordHomeNoteUpdated(const QString& noteId, const QString& text) {
    recordSubjectAction(UsageEventKind::updated, UsageSubjectKind::homeNote, noteId, text, "home_notes_updated");
}

// The content hash is the subject id, so events about the same picture share one id even when its
// display name differs.
void UsageStatsService::recordHomeImageAdded(const QString& sha256, const QString& displayName) {
    recordSubjectAction(UsageEventKind::created, UsageSubjectKind::homeImage, sha256, displayName,
                        "home_images_added");
}

// Every call counts; whether the picture was already the active one is not checked here.
void UsageStatsService::recordHomeImageActivated(const QString& sha256, const QString& displayName) {
    recordSubjectAction(UsageEventKind::activated, UsageSubjectKind::homeImage, sha256, displayName,
                        "home_images_activated");
}

void UsageStatsService::recordHomeImageDeleted(const QString& sha256, const QString& displayName) {
    recordSubjectAction(UsageEventKind::deleted, UsageSubjectKind::homeImage, sha256, displayName,
                        "home_images_deleted");
}

}  // namespace sk
