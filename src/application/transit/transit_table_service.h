#pragma once

#include "application/errors/follow_up_steps.h"
#include "application/sync/online_sync_outbox_service.h"
#include "application/sync/sync_payload_source.h"
#include "application/transit/kept_transit_sheets.h"
#include "application/transit/transit_sync_payloads.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/common/watch_stream.h"
#include "data/repositories/class_group_repository.h"
#include "data/repositories/transit_sheet_repository.h"
#include "data/repositories/transit_table_repository.h"
#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/transit/transit_sheet.h"
#include "domain/entities/transit/transit_table.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace sk {

// Why a transit table operation failed.
enum class TransitTableError {
    notFound,               // the table is missing or deleted; a topic page to rename is missing
    invalidInput,           // a blank name or title, a bad code, a missing class, a wrong page list
    storageError,           // a store write, or a sheet read, failed
    maxSubtopicsReached,    // the topic page holds 9 subtopics already
    starChoiceOptionInUse,  // a star choice to remove is still a stored value
};

// "TransitTableError." followed by the value's name.
QString toText(TransitTableError error);

struct CreateTransitTableInput {
    QString classGroupId;                        // a live class
    std::optional<std::int64_t> codeColorValue;  // ARGB32
    std::optional<QString> description;          // blank counts as none
    QString subjectName;
    QString tableCode;  // trimmed and upper-cased: empty, or at most 3 of "A"-"Z", "0"-"9", "-"
    TransitTableLanguage language = TransitTableLanguage::bahasaMelayu;
    QString templateName;
};

struct TransitFormMetadata {
    std::optional<std::int64_t> codeColorValue;  // none clears it
    std::optional<QString> description;          // none or blank clears it
    QString tableCode;                           // as for a new table
    QString templateName;                        // not blank
};

// Each as given, untrimmed; none clears it (the export then prints its default).
struct TransitExportMetadata {
    std::optional<QString> exportClassName;
    std::optional<QString> exportSubjectName;
    std::optional<QString> exportTeacherName;
};

// A value of a column's full form shared by all its students: JSON as it is, or a time, which is
// kept as its UTC ISO-8601 text.
using TransitSharedFormValue = std::variant<Json, Timestamp>;

// The one writer of transit tables and their sheets; every transit screen changes them only
// through it. A table and its sheet share the table's id.
//
// Main thread only, synchronous: when a call returns its writes are in the store, and watchers
// hear of them through the event loop, so two operations never interleave and none loses
// another's change. Every time written is now in UTC.
//
// After the store took a write, its outbox entries follow ("transit_table" with the table's
// payload, "transit_sheet" taken from the stored sheet when the queue is read, both under the
// table id), each only after the write it reports. A follow-up step that fails (an outbox entry,
// the table's time after a sheet write, a sheet clean-up after a removal) leaves a warning under
// "TransitTableService" and the call still succeeds, so a caller that retries on an error never
// writes twice. Checks that refuse run before anything is written.
//
// The references must outlive the service.
class TransitTableService final : public SyncPayloadSource {
public:
    static constexpr qsizetype kMaxSubtopicsPerPage = 9;

    TransitTableService(TransitTableRepository& tables, TransitSheetRepository& sheets, ClassGroupRepository& classes,
                        OnlineSyncOutboxService& outbox, UuidSource& ids, const Clock& clock);

    // --- Tables

    // A new table for the class with one topic page (id "<tableId>:__page_default__", titled
    // "Topic 1" or "Topik 1" by the language, also its topic name), the texts trimmed, no
    // subtopics, default settings, and its empty sheet. `invalidInput` for a class that is not
    // live or a bad code. A sheet that cannot be stored is logged and the table still answered;
    // its first sheet write makes one.
    Result<TransitTable, TransitTableError> createTable(const CreateTransitTableInput& input);
    // A new, unpinned, live copy with " (Copy)" after its names, its pages (the default page
    // renamed for the copy, in the sheet too), subtopics, settings and a copy of its sheet. When
    // the sheet cannot be stored the copy is deleted again and the answer is `storageError`.
    Result<TransitTable, TransitTableError> duplicateTable(const QString& tableId);
    // Soft-deletes the table (a missing one counts as deleted), then deletes its sheet. When the
    // table's delete fails, nothing else happens: `storageError`.
    Result<Unit, TransitTableError> deleteTable(const QString& tableId);
    // Archiving also unpins; restoring keeps the pin as it was.
    Result<TransitTable, TransitTableError> setArchived(const QString& tableId, bool archived);
    Result<TransitTable, TransitTableError> togglePinned(const QString& tableId);
    // The live tables (with the archived ones when asked), in id order, again after every change.
    WatchStream<std::vector<TransitTable>> watchAllTables(bool includeArchived = false);
    // The table's sheet, or none, at once and after every change of it.
    WatchStream<std::optional<TransitSheet>> watchSheet(const QString& tableId);
    // The stored sheet, or a new empty one stored and queued. Does not look at the table.
    Result<TransitSheet, TransitTableError> getOrCreateSheet(const QString& tableId);

    // --- Topic pages. They work on the materialised list (the stored pages, or the default page),
    // which the table then stores; the topic name follows the first page's title.

    // Appends a page with the trimmed title and seeds its default TP value in the sheet.
    Result<TransitTable, TransitTableError> addTopicPage(const QString& tableId, const QString& title);
    Result<TransitTable, TransitTableError> renameTopicPage(const QString& tableId, const QString& pageId,
                                                            const QString& title);
    // Removes the page with its subtopics and their values, notes and shared values. `invalidInput`
    // for the last page or a page the table does not have.
    Result<TransitTable, TransitTableError> removeTopicPage(const QString& tableId, const QString& pageId);
    // `invalidInput` unless the ids are the table's pages, each once.
    Result<TransitTable, TransitTableError> reorderTopicPages(const QString& tableId, const QStringList& pageIds);
    // After a removal or a reorder every row's TP value of the table follows the new first page.

    // --- Subtopic columns

    // Appends a subtopic with the trimmed label (blank is allowed) to the page, after the page's
    // highest order, and seeds its date, clock time (local) and initial value in the sheet.
    // `maxSubtopicsReached` when the page holds 9.
    Result<TransitTable, TransitTableError> addSubtopic(const QString& tableId, const QString& pageId,
                                                        const QString& label);
    // An id no subtopic has changes nothing but the table's time.
    Result<TransitTable, TransitTableError> renameSubtopic(const QString& tableId, const QString& subtopicId,
                                                           const QString& label);
    Result<TransitTable, TransitTableError> updateSubtopicDate(const QString& tableId, const QString& subtopicId,
                                                               const std::optional<QString>& tarikDate);
    // Removes the column, renumbers each page's columns and takes the column's values, notes and
    // shared values out of the sheet.
    Result<TransitTable, TransitTableError> removeSubtopic(const QString& tableId, const QString& subtopicId);

    // --- Table details

    Result<TransitTable, TransitTableError> updateSubjectName(const QString& tableId, const QString& subjectName);
    Result<TransitTable, TransitTableError> updateFormMetadata(const QString& tableId, const TransitFormMetadata& metadata);
    Result<TransitTable, TransitTableError> updateExportMetadata(const QString& tableId,
                                                                 const TransitExportMetadata& metadata);
    // Keys and labels trimmed, empty pairs dropped. Kept on this device only.
    Result<TransitTable, TransitTableError> updateHeaderOverrides(const QString& tableId,
                                                                  const QMap<QString, QString>& overrides);
    // Stores both documents normalised (empty: the defaults). `starChoiceOptionInUse` when an option
    // to remove is still a stored value of its kind; the values of options that keep their id take
    // the option's new symbol. The sheet is stored first; when the table then cannot be, the sheet
    // as it was is written back.
    Result<TransitTable, TransitTableError> updateStarChoiceSettings(const QString& tableId, const Json& subtopicSettings,
                                                                     const Json& tpSettings);

    // --- Sheet values. Each write stamps the sheet, then the table with the same time. A column
    // key is a subtopic id, "__tp__:<pageId>" for a page's TP column, or "__tp__" for the first
    // page's; the first page's TP value is mirrored in the row's `tpValue`.

    // Puts the given cell values over the student's row as stored (columns not given stay; an
    // empty text clears a cell) and the TP value: into the page's TP value when a page is given
    // (and `tpValue` when it is the first page), else into `tpValue` alone.
    Result<TransitSheet, TransitTableError> saveRow(const QString& tableId, const QString& studentId,
                                                    const QMap<QString, QString>& subtopicValues,
                                                    const std::optional<QString>& tpPageId, const QString& tpValue);
    // One column for many students; an empty text is stored as it is. Other rows stay untouched.
    Result<TransitSheet, TransitTableError> saveColumnValues(const QString& tableId, const QString& columnKey,
                                                             const QMap<QString, QString>& valuesByStudentId);
    // A note of white space only removes the note; any other is stored untrimmed.
    Result<TransitSheet, TransitTableError> saveColumnNote(const QString& tableId, const QString& columnKey,
                                                           const QString& studentId, const QString& note);
    // Under "column:<columnId>:field:<fieldId>"; null, "", [] and {} remove the key.
    Result<TransitSheet, TransitTableError> saveSubtopicFullFormValues(
        const QString& tableId, const QString& columnId, const QMap<QString, TransitSharedFormValue>& valuesByFieldId);

    // The payload of the stored sheet of a "transit_sheet" entry.
    std::optional<Json> storedPayload(const QString& entityKind, const QString& entityId) const override;

private:
    Result<TransitTable, TransitTableError> readTable(const QString& tableId);
    Result<Unit, TransitTableError> checkLiveClass(const QString& classGroupId);
    // Saves the table and queues it.
    Result<TransitTable, TransitTableError> writeTable(const FollowUpSteps& steps, const TransitTable& table);
    // Reads the table, lets `change` make the new one out of a copy (stamped now after it) or
    // refuse, and writes it.
    using TableChange = std::function<std::optional<TransitTableError>(TransitTable& table)>;
    Result<TransitTable, TransitTableError> changeTable(const char* operation, const QString& tableId,
                                                        const TableChange& change);
    // Saves the sheet stamped `now`, sets the table's time to it and queues both. `table` is the
    // table as the caller just read it, which then is not read again.
    Result<TransitSheet, TransitTableError> writeSheet(const char* operation, TransitSheet sheet, const Timestamp& now,
                                                       std::optional<TransitTable> table = std::nullopt);
    // Saves a sheet that changed after the table's write, as a follow-up of it.
    void followUpSheet(const FollowUpSteps& steps, TransitSheet sheet, const char* step);
    // Reads the sheet after a removal, lets `prune` change it and, when it did, saves and queues it;
    // a failure leaves the warning given.
    void pruneSheet(const char* operation, const QString& tableId, const std::function<bool(TransitSheet&)>& prune,
                    const QString& readFailure, const QString& saveFailure);
    void touchTable(const FollowUpSteps& steps, const QString& tableId, const Timestamp& time,
                    std::optional<TransitTable> read = std::nullopt);
    void queueTable(const FollowUpSteps& steps, const TransitTable& table);
    void queueSheet(const FollowUpSteps& steps, const QString& tableId);
    Result<std::optional<TransitSheet>, TransitTableError> readSheet(const QString& tableId);
    TransitSheet newSheet(const QString& tableId, const Timestamp& now);

    TransitTableRepository& tables_;
    KeptTransitSheets sheets_;  // the last sheet stays decoded between writes
    TransitTableSyncPayloads tablePayloads_;
    ClassGroupRepository& classes_;
    OnlineSyncOutboxService& outbox_;
    UuidSource& ids_;
    const Clock& clock_;
};

}  // namespace sk
