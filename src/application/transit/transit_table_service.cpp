/*
 * Carries out the operations on transit tables over the table store, the sheet store and the sync
 * outbox. Changes to one table go through changeTable and sheet writes through writeSheet, which
 * also moves the table's time. The main write comes first and decides the answer; queueing and
 * secondary writes follow as FollowUpSteps, whose failures do not alter it. Creating and
 * duplicating store a table and then a sheet, and differ in what a failed sheet means: the new
 * table stays, the copy is removed.
 */
#include "application/transit/transit_table_service.h"

#include "application/transit/transit_service_log.h"
#include "application/transit/transit_sheet_edits.h"
#include "application/transit/transit_sync_payloads.h"
#include "application/transit/transit_table_rules.h"
#include "application/transit/transit_topic_pages.h"
#include "domain/common/enum_names.h"
#include "domain/common/unicode_text.h"

namespace sk {
namespace {

// A new error needs its pair here and a larger count, since toText finds names only through this
// table.
constexpr EnumNames<TransitTableError, 5> kTransitTableErrorNames{{
    {TransitTableError::notFound, "notFound"},
    {TransitTableError::invalidInput, "invalidInput"},
    {TransitTableError::storageError, "storageError"},
    {TransitTableError::maxSubtopicsReached, "maxSubtopicsReached"},
    {TransitTableError::starChoiceOptionInUse, "starChoiceOptionInUse"},
}};

// "Name" gives "Name (Copy)", a blank text "Copy".
QString copyLabel(const QString& text) {
    // The outer spaces go as well: " Algebra " gives "Algebra (Copy)".
    const QString trimmed = trimUnicode(text);
    return trimmed.isEmpty() ? QStringLiteral("Copy") : trimmed + QStringLiteral(" (Copy)");
}

// For names that may be left blank: a blank one becomes empty rather than "Copy".
QString copyLabelUnlessBlank(const QString& text) {
    return trimUnicode(text).isEmpty() ? QString() : copyLabel(text);
}

// None stays none, but a text that is present and blank becomes "Copy".
std::optional<QString> copyLabelOfOptional(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    return copyLabel(*text);
}

}  // namespace

QString toText(TransitTableError error) {
    return QStringLiteral("TransitTableError.") + nameIn(kTransitTableErrorNames, error);
}

TransitTableService::TransitTableService(TransitTableRepository& tables, TransitSheetRepository& sheets,
                                         ClassGroupRepository& classes, OnlineSyncOutboxService& outbox, UuidSource& ids,
                                         const Clock& clock)
    : tables_(tables), sheets_(sheets), classes_(classes), outbox_(outbox), ids_(ids), clock_(clock) {}

// --- Shared steps

Result<TransitTable, TransitTableError> TransitTableService::readTable(const QString& tableId) {
    auto stored = tables_.getById(tableId);
    // Any failed read answers `notFound`, whatever its cause. readSheet can be stricter, because a
    // table without a sheet is there a success holding none.
    if (stored.isFailure()) return Failure(TransitTableError::notFound);
    return Success(std::move(stored.value()));
}

Result<std::optional<TransitSheet>, TransitTableError> TransitTableService::readSheet(const QString& tableId) {
    auto stored = sheets_.getByTableId(tableId);
    if (stored.isFailure()) return Failure(TransitTableError::storageError);
    return Success(std::move(stored.value()));
}

// Tells a class that does not exist, which is the caller's mistake, from a store that could not
// answer.
Result<Unit, TransitTableError> TransitTableService::checkLiveClass(const QString& classGroupId) {
    const auto stored = classes_.getById(classGroupId);
    if (stored.isSuccess()) return Success(Unit{});
    return Failure(stored.error().kind == RepositoryError::notFound ? TransitTableError::invalidInput
                                                                    : TransitTableError::storageError);
}

// Only builds the sheet; the caller has to store it. The sheet gets an id of its own and is tied
// to its table by `tableId`.
TransitSheet TransitTableService::newSheet(const QString& tableId, const Timestamp& now) {
    TransitSheet sheet;
    sheet.id = ids_.next();
    sheet.tableId = tableId;
    sheet.sheetUpdatedAt = now;
    sheet.schemaVersion = kTransitSheetSchemaVersion;
    return sheet;
}

// Expects the table as the store returned it. payloadOf gives a reference that the next call may
// overwrite, so it is passed on at once and not kept.
void TransitTableService::queueTable(const FollowUpSteps& steps, const TransitTable& table) {
    steps.check("outbox", outbox_.enqueueUpsert(table.id, kTransitTableEntityKind, tablePayloads_.payloadOf(table)));
}

void TransitTableService::queueSheet(const FollowUpSteps& steps, const QString& tableId) {
    // A sheet grows with its class; its payload is read from the store when the queue is read.
    steps.check("outbox", outbox_.enqueueUpsertOfStored(tableId, kTransitSheetEntityKind));
}

Result<TransitTable, TransitTableError> TransitTableService::writeTable(const FollowUpSteps& steps,
                                                                        const TransitTable& table) {
    auto saved = tables_.save(table);
    if (saved.isFailure()) return Failure(TransitTableError::storageError);
    queueTable(steps, saved.value());
    return Success(std::move(saved.value()));
}

// `change` works on a local copy, so a refusal leaves the store untouched even if some fields were
// already altered. The time is stamped after it, and moves even when `change` altered nothing.
Result<TransitTable, TransitTableError> TransitTableService::changeTable(const char* operation, const QString& tableId,
                                                                         const TableChange& change) {
    auto table = readTable(tableId);
    if (table.isFailure()) return table;
    TransitTable next = std::move(table.value());
    if (const auto refused = change(next)) return Failure(*refused);
    next.updatedAt = clock_.now().toUtc();
    return writeTable(transitFollowUps(operation, tableId), next);
}

// The whole table is saved, not just its time, so a table passed in `read` must be current: an
// older one would put back its old fields. Without it the table is read here, and a failed read
// ends the step with a warning and no outbox entry.
void TransitTableService::touchTable(const FollowUpSteps& steps, const QString& tableId, const Timestamp& time,
                                     std::optional<TransitTable> read) {
    if (!read) {
        auto table = tables_.getById(tableId);
        if (table.isFailure()) {
            steps.check("table time", table);
            return;
        }
        read = std::move(table.value());
    }
    read->updatedAt = time;
    const auto saved = tables_.save(*read);
    steps.check("table time", saved);
    if (saved.isSuccess()) queueTable(steps, saved.value());
}

// The sheet is saved before the table is touched, so a failed save leaves the table's time as it
// was. Both get the same `now`, and the sheet's own `tableId` says which table is meant.
Result<TransitSheet, TransitTableError> TransitTableService::writeSheet(const char* operation, TransitSheet sheet,
                                                                        const Timestamp& now,
                                                                        std::optional<TransitTable> table) {
    sheet.sheetUpdatedAt = now;
    auto saved = sheets_.save(sheet);
    if (saved.isFailure()) return Failure(TransitTableError::storageError);
    const FollowUpSteps steps = transitFollowUps(operation, sheet.tableId);
    touchTable(steps, sheet.tableId, now, std::move(table));
    queueSheet(steps, sheet.tableId);
    return Success(std::move(saved.value()));
}

// Unlike writeSheet it leaves the table alone, whose own write has already stamped and queued it,
// and it has no error to return: a failed save is only reported under `step`, and nothing is
// queued.
void TransitTableService::followUpSheet(const FollowUpSteps& steps, TransitSheet sheet, const char* step) {
    sheet.sheetUpdatedAt = clock_.now().toUtc();
    const auto saved = sheets_.save(sheet);
    steps.check(step, saved);
    if (saved.isSuccess()) queueSheet(steps, sheet.tableId);
}

// --- Tables

Result<TransitTable, TransitTableError> TransitTableService::createTable(const CreateTransitTableInput& input) {
    // The checks run from cheap to costly: the empty id and the code need no store, the class
    // lookup does. No id is drawn until all have passed.
    if (input.classGroupId.isEmpty()) return Failure(TransitTableError::invalidInput);
    const auto code = checkedTransitTableCode(input.tableCode);
    if (!code) return Failure(TransitTableError::invalidInput);
    if (const auto live = checkLiveClass(input.classGroupId); live.isFailure()) return Failure(live.error());

    const Timestamp now = clock_.now().toUtc();
    TransitTable table;
    table.id = ids_.next();
    table.classGroupId = input.classGroupId;
    table.templateName = trimUnicode(input.templateName);
    table.tableCode = *code;
    table.subjectName = trimUnicode(input.subjectName);
    table.description = nonBlankTrimmed(input.description);
    table.codeColorValue = input.codeColorValue;
    table.formDetailsExpanded = true;
    table.tableType = TransitTableType::studentGrowth;
    table.tableLanguage = input.language;
    // The page id is derived from the table's id, which therefore has to be set first. The title
    // is numbered from 1 while the order starts at 0.
    table.topicPages = {TransitTopicPage{defaultTopicPageId(table.id),
                                         TransitTableLanguageLabels::topicPageDefaultTitle(input.language, 1), 0}};
    table.topicName = table.topicPages.front().title;
    table.createdAt = now;
    table.updatedAt = now;
    table.schemaVersion = kTransitTableSchemaVersion;

    auto created = tables_.create(table);
    if (created.isFailure()) return Failure(TransitTableError::storageError);
    const FollowUpSteps steps = transitFollowUps("createTable", table.id);
    queueTable(steps, created.value());

    // The table is kept without its sheet, since getOrCreateSheet can make one later. The sheet is
    // queued only once it is stored.
    if (sheets_.save(newSheet(table.id, now)).isFailure()) {
        transitLog("TransitTableService: created table " + table.id + " but failed to create initial sheet",
                   LogLevel::warning);
    } else {
        queueSheet(steps, table.id);
    }
    return Success(std::move(created.value()));
}

Result<TransitTable, TransitTableError> TransitTableService::duplicateTable(const QString& tableId) {
    auto read = readTable(tableId);
    if (read.isFailure()) return read;
    // Refers into `read`, which must stay unmoved until the sheet has been copied.
    const TransitTable& source = read.value();
    const Timestamp now = clock_.now().toUtc();

    TransitTable copy = source;
    copy.id = ids_.next();
    // These three may stay blank; the subject name below always gets a label, so a blank one reads
    // "Copy".
    copy.templateName = copyLabelUnlessBlank(source.templateName);
    copy.tableCode = copyLabelUnlessBlank(source.tableCode);
    copy.topicName = copyLabelUnlessBlank(source.topicName);
    copy.subjectName = copyLabel(source.subjectName);
    copy.description = copyLabelOfOptional(source.description);
    copy.exportSubjectName = copyLabelOfOptional(source.exportSubjectName);
    // The default page is named after its table, so the copy's is renamed wherever it appears.
    const QString sourceDefault = defaultTopicPageId(source.id);
    // With a source "t1" and a copy "t2", "t1:__page_default__" becomes "t2:__page_default__".
    // Other pages keep their ids.
    const QString copyDefault = defaultTopicPageId(copy.id);
    copy.topicPages.clear();
    // The materialised list is used, so a source that stores no pages still gives the copy its
    // default page explicitly.
    for (TransitTopicPage page : materializedTopicPages(source)) {
        if (page.id == sourceDefault) page.id = copyDefault;
        page.title = copyLabel(page.title);
        copy.topicPages.append(page);
    }
    // Subtopics must follow the renamed page or they would point at a page the copy does not have.
    // One without a page id keeps none.
    for (TransitSubtopic& subtopic : copy.subtopics) {
        if (subtopic.pageId == sourceDefault) subtopic.pageId = copyDefault;
    }
    copy.isPinned = false;
    copy.archived = false;
    copy.createdAt = now;
    copy.updatedAt = now;
    copy.deletedAt.reset();

    auto created = tables_.create(copy);
    if (created.isFailure()) return Failure(TransitTableError::storageError);

    // Subtopic ids are the same in the copy, so values stored under them fit as they are; only
    // keys of the default page need renaming. A source that has no sheet gives the copy an empty
    // one.
    TransitSheet sheet = newSheet(copy.id, now);
    if (const auto stored = sheets_.getByTableId(source.id); stored.isSuccess() && stored.value()) {
        sheet.rows = stored.value()->rows;
        sheet.subtopicSharedFormValues = stored.value()->subtopicSharedFormValues;
        renameTopicPageInSheet(sheet, sourceDefault, copyDefault);
    }
    if (sheets_.save(sheet).isFailure()) {
        // A copy without its values would pass for a whole one.
        const FollowUpSteps undo = transitFollowUps("duplicateTable", copy.id);
        undo.check("delete the copy", tables_.deleteById(copy.id));
        return Failure(TransitTableError::storageError);
    }
    // Queued only after both writes succeeded, so a copy that was deleted again leaves no outbox
    // entry.
    const FollowUpSteps steps = transitFollowUps("duplicateTable", copy.id);
    queueTable(steps, created.value());
    queueSheet(steps, copy.id);
    return Success(std::move(created.value()));
}

Result<Unit, TransitTableError> TransitTableService::deleteTable(const QString& tableId) {
    if (tables_.deleteById(tableId).isFailure()) return Failure(TransitTableError::storageError);
    const FollowUpSteps steps = transitFollowUps("deleteTable", tableId);
    steps.check("sheet delete", sheets_.deleteByTableId(tableId));
    // Both deletes are queued even if the sheet's own delete failed, as each check reports its
    // step without stopping the next.
    steps.check("outbox", outbox_.enqueueDelete(tableId, kTransitTableEntityKind));
    steps.check("outbox", outbox_.enqueueDelete(tableId, kTransitSheetEntityKind));
    return Success(Unit{});
}

Result<TransitTable, TransitTableError> TransitTableService::setArchived(const QString& tableId, bool archived) {
    return changeTable("setArchived", tableId, [archived](TransitTable& table) -> std::optional<TransitTableError> {
        table.archived = archived;
        // Both flags change in one write, so watchers do not see a table archived and still
        // pinned.
        if (archived) table.isPinned = false;
        return std::nullopt;
    });
}

Result<TransitTable, TransitTableError> TransitTableService::togglePinned(const QString& tableId) {
    return changeTable("togglePinned", tableId, [](TransitTable& table) -> std::optional<TransitTableError> {
        // Flips the stored flag instead of setting a given one, so a repeated call undoes the
        // first.
        table.isPinned = !table.isPinned;
        return std::nullopt;
    });
}

WatchStream<std::vector<TransitTable>> TransitTableService::watchAllTables(bool includeArchived) {
    if (includeArchived) return tables_.watchAll();
    // The filter runs on each list the store sends, so a table drops out once archived and comes
    // back when restored. The move hands the vector on without copying its tables.
    return tables_.watchAll().map([](std::vector<TransitTable>&& tables) {
        std::erase_if(tables, [](const TransitTable& table) { return table.archived; });
        return std::move(tables);
    });
}

WatchStream<std::optional<TransitSheet>> TransitTableService::watchSheet(const QString& tableId) {
    return sheets_.watchByTableId(tableId);
}

Result<TransitSheet, TransitTableError> TransitTableService::getOrCreateSheet(const QString& tableId) {
    auto stored = readSheet(tableId);
    // A failed read must end here: treating it as "no sheet" could store an empty sheet over
    // existing values.
    if (stored.isFailure()) return Failure(stored.error());
    if (stored.value()) return Success(std::move(*stored.value()));
    auto saved = sheets_.save(newSheet(tableId, clock_.now().toUtc()));
    if (saved.isFailure()) return Failure(TransitTableError::storageError);
    queueSheet(transitFollowUps("getOrCreateSheet", tableId), tableId);
    return Success(std::move(saved.value()));
}

// Answers for sheet entries alone, since queueTable hands a table's payload over when queueing.
// The sheet is read at the time of the call, so several edits queued before it go out as their
// latest state. A failed read or an absent sheet gives none.
std::optional<Json> TransitTableService::storedPayload(const QString& entityKind, const QString& entityId) const {
    if (entityKind != kTransitSheetEntityKind) return std::nullopt;
    const auto stored = sheets_.getByTableId(entityId);
    if (stored.isFailure() || !stored.value()) return std::nullopt;
    return transitSheetSyncPayload(*stored.value());
}

}  // namespace sk
