#pragma once

#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/repositories/settings_document_repository.h"
#include "domain/entities/app_state/usage_stats_state.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace sk {

// What an action adds beside its kind, subject and label.
struct UsageActionDetails {
    std::optional<QString> subjectId;                    // stored as given
    std::vector<std::pair<QString, QString>> metadata;   // trimmed; empty keys or values dropped
    UsageCounters counterDeltas;                         // only positive deltas count
};

// The device's own usage statistics: lifetime and per-day counters and the recent events, kept by
// the usage statistics repository, which writes each action on its own, so recording costs the
// same whatever the history holds. Services record an action after it succeeded; recording never
// fails the action. When the stored statistics cannot be read, or the store refuses the write,
// the action goes uncounted and what is stored stays as it is (a warning is logged at the first
// such action, and again only after one was counted). Main thread only; each call has stored its
// action when it returns, so recordings never overlap.
class UsageStatsService {
public:
    // Longest label kept, in UTF-16 code units.
    static constexpr int kMaxLabelLength = 120;

    UsageStatsService(UsageStatsRepository& repository, UuidSource& ids, const Clock& clock);

    // Records one action now: "actions_total" and each positive delta go up by their amounts,
    // lifetime and in today's UTC bucket, and the event goes first among the recent events. The
    // label is trimmed, empty counts as none, and a label longer than 120 code units is cut to
    // 120 (119 when the 120th would split a surrogate pair).
    void recordAction(UsageEventKind kind, UsageSubjectKind subject, const QString& label,
                      const UsageActionDetails& details = {});

    // The stored statistics, or the empty state when they cannot be read.
    UsageStatsState getState();
    // The statistics now, then again after every change of the document; each listener is served
    // on its own.
    SharedWatch<UsageStatsState> watchState();

    // The shortcuts of the services: the subject id and the label, for the archive shortcuts
    // first whether it was archived (false: unarchived, which raises no counter of its own).
    void recordClassCreated(const QString& classId, const QString& name);
    void recordClassUpdated(const QString& classId, const QString& name);
    void recordClassDeleted(const QString& classId, const QString& name);
    void recordClassArchived(bool archived, const QString& classId, const QString& name);
    void recordGroupCreated(const QString& groupId, const QString& name);
    void recordGroupUpdated(const QString& groupId, const QString& name);
    void recordGroupDeleted(const QString& groupId, const QString& name);
    void recordGroupArchived(bool archived, const QString& groupId, const QString& name);
    void recordFormCreated(const QString& templateId, const QString& name);
    void recordFormUpdated(const QString& templateId, const QString& name);
    void recordFormDuplicated(const QString& templateId, const QString& name);
    void recordFormDeleted(const QString& templateId, const QString& name);
    void recordFormArchived(bool archived, const QString& templateId, const QString& name);
    // A form filled for a class: metadata {"activity": "form_fill"}.
    void recordFormFilled(const QString& templateId, const QString& name);
    void recordFormInstalled(const QString& templateId, const QString& name);
    void recordSavedRecordCreated(const QString& recordId, const QString& label);
    void recordSavedRecordDeleted(const QString& recordId, const QString& label);
    void recordSavedRecordArchived(bool archived, const QString& recordId, const QString& label);
    void recordHomeNoteCreated(const QString& noteId, const QString& text);
    void recordHomeNoteUpdated(const QString& noteId, const QString& text);
    void recordHomeNoteDeleted(const QString& noteId, const QString& text);
    // Home pictures, named by their content hash.
    void recordHomeImageAdded(const QString& sha256, const QString& displayName);
    void recordHomeImageActivated(const QString& sha256, const QString& displayName);
    void recordHomeImageDeleted(const QString& sha256, const QString& displayName);
    // The template shop's first open: "Pro Shop", {"activity": "visit_pro_shop"}.
    void recordProShopVisited();
    // A saved archive package: its label and, as metadata "itemCount", how many items it holds.
    void recordArchiveExported(const QString& packageLabel, std::int64_t itemCount);
    // An imported package: its label and, as metadata "importedCount", how many items came in.
    void recordArchiveImported(const QString& packageLabel, std::int64_t importedCount);
    // A saved, shared or printed export of `recordCount` records (metadata "recordCount"): the
    // counter given ("exports_pdf", "shares_xlsx"...) goes up by one; a print counts "prints_pdf"
    // under the label "PDF print".
    void recordExportCompleted(const QString& counterKey, const QString& label, std::int64_t recordCount);
    void recordShareCompleted(const QString& counterKey, const QString& label, std::int64_t recordCount);
    void recordPrintCompleted(std::int64_t recordCount);

private:
    void recordSubjectAction(UsageEventKind kind, UsageSubjectKind subject, const QString& subjectId,
                             const QString& label, const char* counter);
    void recordCountedAction(UsageEventKind kind, UsageSubjectKind subject, const QString& label,
                             const char* countKey, std::int64_t count, const QString& counter);

    UsageStatsRepository& repository_;
    UuidSource& ids_;
    const Clock& clock_;
    bool failureLogged_ = false;
};

}  // namespace sk
