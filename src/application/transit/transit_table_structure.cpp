// The operations of TransitTableService on a table's topic pages, subtopic columns, details and
// star-choice settings.

#include "application/transit/transit_service_log.h"
#include "application/transit/transit_sheet_edits.h"
#include "application/transit/transit_sheet_keys.h"
#include "application/transit/transit_star_choice_migration.h"
#include "application/transit/transit_table_rules.h"
#include "application/transit/transit_table_service.h"
#include "application/transit/transit_topic_pages.h"
#include "domain/common/unicode_text.h"
#include "domain/entities/transit/transit_star_choices.h"

#include <QSet>

#include <algorithm>

namespace sk {
namespace {

// Position of the first page with this id, or -1 when there is none. Callers test for a negative
// result before they use it as an index.
qsizetype indexOfPage(const QList<TransitTopicPage>& pages, const QString& pageId) {
    const auto found =
        std::find_if(pages.cbegin(), pages.cend(), [&pageId](const TransitTopicPage& page) { return page.id == pageId; });
    return found == pages.cend() ? -1 : found - pages.cbegin();
}

// Returns a pointer into the table's own list, so it holds only until that list is next changed in
// size or replaced. Null means no column has the id; the callers below then leave the table's
// columns as they are.
TransitSubtopic* subtopicWithId(TransitTable& table, const QString& subtopicId) {
    for (TransitSubtopic& subtopic : table.subtopics) {
        if (subtopic.id == subtopicId) return &subtopic;
    }
    return nullptr;
}

}  // namespace

// --- Topic pages

Result<TransitTable, TransitTableError> TransitTableService::addTopicPage(const QString& tableId, const QString& title) {
    // The title is checked before anything is read, so a blank one ends here with neither table
    // nor sheet touched.
    const QString trimmed = trimUnicode(title);
    if (trimmed.isEmpty()) return Failure(TransitTableError::invalidInput);
    auto read = readTable(tableId);
    if (read.isFailure()) return read;
    TransitTable table = std::move(read.value());
    // The default page must become a stored page before another is appended. Otherwise the new
    // page would be the only one in the list, and subtopics without a page id would belong to a
    // page that is no longer there.
    table.topicPages = materializedTopicPages(table);
    const QString pageId = ids_.next();
    // The size is taken before the append, so it is the new page's position: a table that had only
    // its default page (order 0) gets the new one at order 1.
    table.topicPages.append(TransitTopicPage{pageId, trimmed, table.topicPages.size()});
    table.updatedAt = clock_.now().toUtc();

    // The sheet first: a page without its default would show nothing in its TP cells.
    auto sheet = getOrCreateSheet(tableId);
    // Until the sheet is saved nothing has been written to the table, so a failure here or at the
    // save leaves the stored table without the new page.
    if (sheet.isFailure()) return Failure(sheet.error());
    putSharedIfAbsent(sheet.value(), topicPageMetaStorageKey(pageId), resolveTransitDefaultTpStoredValue(table));
    sheet.value().sheetUpdatedAt = table.updatedAt;
    sheet.value().schemaVersion = kTransitSheetSchemaVersion;
    if (sheets_.save(sheet.value()).isFailure()) return Failure(TransitTableError::storageError);

    const FollowUpSteps steps = transitFollowUps("addTopicPage", tableId);
    auto written = writeTable(steps, table);
    // The sheet was saved above but is queued only once the table that names the page is written
    // as well.
    if (written.isSuccess()) queueSheet(steps, tableId);
    return written;
}

Result<TransitTable, TransitTableError> TransitTableService::renameTopicPage(const QString& tableId,
                                                                             const QString& pageId, const QString& title) {
    const QString trimmed = trimUnicode(title);
    if (trimmed.isEmpty()) return Failure(TransitTableError::invalidInput);
    // The change is made on the materialised list, which is then stored. Renaming the default page
    // of a table without stored pages therefore works and turns that page into a stored one.
    return changeTable("renameTopicPage", tableId, [&](TransitTable& table) -> std::optional<TransitTableError> {
        QList<TransitTopicPage> pages = materializedTopicPages(table);
        const qsizetype index = indexOfPage(pages, pageId);
        if (index < 0) return TransitTableError::notFound;
        pages[index].title = trimmed;
        // The table's topic name follows the title of the first page. Renaming the page at index 1
        // leaves it alone.
        if (index == 0) table.topicName = trimmed;
        table.topicPages = std::move(pages);
        return std::nullopt;
    });
}

Result<TransitTable, TransitTableError> TransitTableService::reorderTopicPages(const QString& tableId,
                                                                               const QStringList& pageIds) {
    // The table is changed first and decides the result. The sheet is brought in line afterwards,
    // and trouble there does not undo the new order.
    auto written = changeTable("reorderTopicPages", tableId, [&](TransitTable& table) -> std::optional<TransitTableError> {
        const QList<TransitTopicPage> pages = materializedTopicPages(table);
        // The ids must name each page exactly once. With pages a, b, c the list [a, b] fails on
        // its size and [a, a, b] on its set of 2; [a, b, d] passes here and fails at the lookup
        // below.
        if (pageIds.size() != pages.size() || QSet<QString>(pageIds.cbegin(), pageIds.cend()).size() != pages.size())
            return TransitTableError::invalidInput;
        QList<TransitTopicPage> reordered;
        for (const QString& id : pageIds) {
            const qsizetype index = indexOfPage(pages, id);
            if (index < 0) return TransitTableError::invalidInput;
            reordered.append(pages[index]);
        }
        // The copied pages still carry their old order values. For a (0) and b (1) reordered to
        // [b, a], the list holds 1, 0 until it is renumbered to 0, 1.
        table.topicPages = renumberedPages(std::move(reordered));
        // front() needs a page: the materialised list has at least one, and the new list has the
        // same size.
        table.topicName = table.topicPages.front().title;
        return std::nullopt;
    });
    if (written.isFailure()) return written;

    // The rows' TP value mirrors the first page, which may now be another one.
    const FollowUpSteps steps = transitFollowUps("reorderTopicPages", tableId);
    // The table is already written, so a failed read is only noted through the steps and the
    // caller still gets the changed table.
    auto sheet = sheets_.getByTableId(tableId);
    steps.check("sheet read", sheet);
    // The tests go from read result to stored sheet to its content, each guarding the next access.
    // The sheet is followed up only when mirrorFirstPageTp returns true.
    if (sheet.isSuccess() && sheet.value() && mirrorFirstPageTp(*sheet.value(), firstTopicPageId(written.value())))
        followUpSheet(steps, std::move(*sheet.value()), "first page TP");
    return written;
}

Result<TransitTable, TransitTableError> TransitTableService::removeTopicPage(const QString& tableId,
                                                                             const QString& pageId) {
    // Filled while the table is changed and used afterwards to prune the sheet, hence declared
    // outside the callback.
    QSet<QString> removedSubtopicIds;
    auto written = changeTable("removeTopicPage", tableId, [&](TransitTable& table) -> std::optional<TransitTableError> {
        QList<TransitTopicPage> pages = materializedTopicPages(table);
        // A table keeps at least one page. The front() call further down relies on this, since one
        // page is still left after the removal.
        if (pages.size() <= 1) return TransitTableError::invalidInput;
        const qsizetype index = indexOfPage(pages, pageId);
        if (index < 0) return TransitTableError::invalidInput;
        pages.removeAt(index);
        QList<TransitSubtopic> kept;
        for (const TransitSubtopic& subtopic : table.subtopics) {
            // The page is compared through topicPageIdOf, so subtopics without a page id go when
            // the default page is removed. A plain comparison of the stored id would leave them
            // behind without a page.
            if (topicPageIdOf(subtopic, table.id) == pageId) removedSubtopicIds.insert(subtopic.id);
            else kept.append(subtopic);
        }
        table.topicPages = renumberedPages(std::move(pages));
        // Numbering runs per page, so the remaining pages' columns are counted from 0 each,
        // whatever was removed between them in the list.
        table.subtopics = renumberedPerPage(std::move(kept), table.id);
        table.topicName = table.topicPages.front().title;
        return std::nullopt;
    });
    if (written.isFailure()) return written;

    // Taken from the written table, because the removed page may have been the first one and the
    // TP value must then mirror its successor.
    const QString firstPageId = firstTopicPageId(written.value());
    pruneSheet("removeTopicPage", tableId,
               [&](TransitSheet& sheet) {
                   // Both steps have to run. The result is kept in a variable and tested last,
                   // because `removed || mirrorFirstPageTp(...)` would skip the mirroring whenever
                   // column data had been removed.
                   const bool removed = removeColumnData(sheet, removedSubtopicIds, pageId);
                   return mirrorFirstPageTp(sheet, firstPageId) || removed;
               },
               "TransitTableService: failed to fetch sheet while pruning topic page " + pageId + " for table " + tableId,
               "TransitTableService: failed to save pruned sheet for topic page " + pageId + " in table " + tableId);
    return written;
}

// Applies `prune` to the stored sheet and saves it only if the callback returns true, so a
// callback must report each change it makes. Failures are logged and not returned, as the callers
// have already written the table.
void TransitTableService::pruneSheet(const char* operation, const QString& tableId,
                                     const std::function<bool(TransitSheet&)>& prune, const QString& readFailure,
                                     const QString& saveFailure) {
    // A follow-up: what was removed is gone from the table whatever happens here.
    auto sheet = sheets_.getByTableId(tableId);
    if (sheet.isFailure()) {
        transitLog(readFailure, LogLevel::warning);
        return;
    }
    // Without a sheet, or with nothing pruned, the time stamp stays as it was and nothing is saved
    // or queued.
    if (!sheet.value() || !prune(*sheet.value())) return;
    sheet.value()->sheetUpdatedAt = clock_.now().toUtc();
    if (sheets_.save(*sheet.value()).isFailure()) {
        transitLog(saveFailure, LogLevel::warning);
        return;
    }
    // Reached only after a successful save, so a sheet whose pruning was not stored is not queued.
    queueSheet(transitFollowUps(operation, tableId), tableId);
}

// --- Subtopic columns

Result<TransitTable, TransitTableError> TransitTableService::addSubtopic(const QString& tableId, const QString& pageId,
                                                                         const QString& label) {
    auto read = readTable(tableId);
    if (read.isFailure()) return read;
    TransitTable table = std::move(read.value());
    // The count and the next order are kept apart because orders may have gaps. Columns with
    // orders 0 and 2 give a count of 2 for the limit but a next order of 3; using the count would
    // give the new column the same order as an existing one.
    qsizetype onPage = 0;
    std::int64_t order = 0;
    for (const TransitSubtopic& subtopic : table.subtopics) {
        // Columns without a page id count towards the default page, both for the limit and for the
        // next order.
        if (topicPageIdOf(subtopic, tableId) != pageId) continue;
        ++onPage;
        order = std::max(order, subtopic.order + 1);
    }
    // The limit is tested before an id is drawn or the sheet is touched, so a full page leaves no
    // trace of the attempt.
    if (onPage >= kMaxSubtopicsPerPage) return Failure(TransitTableError::maxSubtopicsReached);
    const QString subtopicId = ids_.next();
    // The page id is stored even when it is that of the default page. The label may end up empty
    // here, whereas renameSubtopic refuses a blank one.
    table.subtopics.append(TransitSubtopic{subtopicId, trimUnicode(label), order, std::nullopt, pageId});
    table.updatedAt = clock_.now().toUtc();

    // The sheet first: the column's date, time and initial value are what its cells show.
    auto sheet = getOrCreateSheet(tableId);
    if (sheet.isFailure()) return Failure(sheet.error());
    // Date and time come from one reading of the clock. Two readings around midnight could pair
    // the old date with the new day's time.
    const std::int64_t stamp = table.updatedAt.millisecondsSinceEpoch();
    putSharedIfAbsent(sheet.value(), subtopicFullFormMetaStorageKey(subtopicId, kTransitDateMetaKey),
                      localDateText(stamp));
    putSharedIfAbsent(sheet.value(), subtopicFullFormMetaStorageKey(subtopicId, kTransitClockMetaKey),
                      localClockText(stamp));
    putSharedIfAbsent(sheet.value(), subtopicFullFormMetaStorageKey(subtopicId, kTransitInitialValueMetaKey),
                      resolveTransitDefaultSubtopicStoredValue(table));
    sheet.value().sheetUpdatedAt = table.updatedAt;
    sheet.value().schemaVersion = kTransitSheetSchemaVersion;
    // As in addTopicPage, the table is written only after this save has succeeded.
    if (sheets_.save(sheet.value()).isFailure()) return Failure(TransitTableError::storageError);

    const FollowUpSteps steps = transitFollowUps("addSubtopic", tableId);
    auto written = writeTable(steps, table);
    if (written.isSuccess()) queueSheet(steps, tableId);
    return written;
}

Result<TransitTable, TransitTableError> TransitTableService::renameSubtopic(const QString& tableId,
                                                                            const QString& subtopicId,
                                                                            const QString& label) {
    // An unknown subtopic id is no error: the callback changes no label and reports success. A
    // blank label is refused even then, as it is tested first.
    return changeTable("renameSubtopic", tableId, [&](TransitTable& table) -> std::optional<TransitTableError> {
        const QString trimmed = trimUnicode(label);
        if (trimmed.isEmpty()) return TransitTableError::invalidInput;
        if (TransitSubtopic* subtopic = subtopicWithId(table, subtopicId)) subtopic->label = trimmed;
        return std::nullopt;
    });
}

Result<TransitTable, TransitTableError> TransitTableService::updateSubtopicDate(const QString& tableId,
                                                                                const QString& subtopicId,
                                                                                const std::optional<QString>& tarikDate) {
    return changeTable("updateSubtopicDate", tableId, [&](TransitTable& table) -> std::optional<TransitTableError> {
        // The value is assigned as given, so passing no date clears the stored one. An unknown id
        // is passed over, as in renameSubtopic.
        if (TransitSubtopic* subtopic = subtopicWithId(table, subtopicId)) subtopic->tarikDate = tarikDate;
        return std::nullopt;
    });
}

Result<TransitTable, TransitTableError> TransitTableService::removeSubtopic(const QString& tableId,
                                                                            const QString& subtopicId) {
    auto written = changeTable("removeSubtopic", tableId, [&](TransitTable& table) -> std::optional<TransitTableError> {
        table.subtopics.removeIf([&](const TransitSubtopic& subtopic) { return subtopic.id == subtopicId; });
        // Closes the gap the column leaves: orders 0, 1, 2 without the middle one become 0, 1.
        // Removing an id that is not there still renumbers the columns.
        table.subtopics = renumberedPerPage(std::move(table.subtopics), table.id);
        return std::nullopt;
    });
    if (written.isFailure()) return written;

    // The column's values, notes and shared values go with it.
    pruneSheet("removeSubtopic", tableId, [&](TransitSheet& sheet) { return removeColumnData(sheet, {subtopicId}); },
               "TransitTableService: failed to fetch sheet while pruning subtopic " + subtopicId + " for table " + tableId,
               "TransitTableService: failed to save pruned sheet for table " + tableId);
    return written;
}

// --- Table details

Result<TransitTable, TransitTableError> TransitTableService::updateSubjectName(const QString& tableId,
                                                                               const QString& subjectName) {
    // The trimmed name is what is stored; a blank one is refused before the table is read.
    const QString trimmed = trimUnicode(subjectName);
    if (trimmed.isEmpty()) return Failure(TransitTableError::invalidInput);
    return changeTable("updateSubjectName", tableId, [&](TransitTable& table) -> std::optional<TransitTableError> {
        table.subjectName = trimmed;
        return std::nullopt;
    });
}

Result<TransitTable, TransitTableError> TransitTableService::updateFormMetadata(const QString& tableId,
                                                                                const TransitFormMetadata& metadata) {
    const QString name = trimUnicode(metadata.templateName);
    if (name.isEmpty()) return Failure(TransitTableError::invalidInput);
    // Name and code are both checked before the change starts, so an invalid code does not leave a
    // new name behind. The check also makes sure that the code can be dereferenced in the
    // callback.
    const auto code = checkedTransitTableCode(metadata.tableCode);
    if (!code) return Failure(TransitTableError::invalidInput);
    return changeTable("updateFormMetadata", tableId, [&](TransitTable& table) -> std::optional<TransitTableError> {
        table.templateName = name;
        table.tableCode = *code;
        // Unlike name and code, the description cannot make the update fail.
        table.description = nonBlankTrimmed(metadata.description);
        table.codeColorValue = metadata.codeColorValue;
        return std::nullopt;
    });
}

Result<TransitTable, TransitTableError> TransitTableService::updateExportMetadata(const QString& tableId,
                                                                                  const TransitExportMetadata& metadata) {
    return changeTable("updateExportMetadata", tableId, [&](TransitTable& table) -> std::optional<TransitTableError> {
        // All three fields are overwritten together. To change one of them, a caller has to pass
        // the current values of the other two.
        table.exportClassName = metadata.exportClassName;
        table.exportSubjectName = metadata.exportSubjectName;
        table.exportTeacherName = metadata.exportTeacherName;
        return std::nullopt;
    });
}

Result<TransitTable, TransitTableError> TransitTableService::updateHeaderOverrides(
    const QString& tableId, const QMap<QString, QString>& overrides) {
    return changeTable("updateHeaderOverrides", tableId, [&](TransitTable& table) -> std::optional<TransitTableError> {
        // The normalised map replaces the stored one and is not merged into it, so an override
        // left out by the caller is gone.
        table.headerOverrides = normalizeTransitHeaderOverrides(overrides);
        return std::nullopt;
    });
}

Result<TransitTable, TransitTableError> TransitTableService::updateStarChoiceSettings(const QString& tableId,
                                                                                      const Json& subtopicSettings,
                                                                                      const Json& tpSettings) {
    auto read = readTable(tableId);
    if (read.isFailure()) return read;
    // The old settings are resolved before the table is moved out of the result on the next
    // statement. They serve both to find removed options and to migrate the stored values.
    const TransitStarChoices previous{read.value().resolvedSubtopicStarChoiceSettings(),
                                      read.value().resolvedTpStarChoiceSettings()};
    TransitTable table = std::move(read.value());
    const TransitStarChoices next{normalizeTransitSubtopicStarChoiceSettings(subtopicSettings, table.tableLanguage),
                                  normalizeTransitTpStarChoiceSettings(tpSettings)};
    const Timestamp now = clock_.now().toUtc();
    table.subtopicStarChoiceSettings = next.subtopic;
    table.tpStarChoiceSettings = next.tp;
    table.updatedAt = now;

    // No sheet is created here: without one there are no stored values to check or migrate, and
    // only the table is saved.
    auto stored = readSheet(tableId);
    if (stored.isFailure()) return Failure(stored.error());
    const std::optional<TransitSheet>& sheet = stored.value();
    // An option that was dropped from the settings while a cell still uses it blocks the whole
    // update. This is tested before either save, so a refusal leaves table and sheet as they were.
    if (sheet && sheetUsesRemovedStarChoiceOptions(*sheet, previous, removedStarChoiceOptionIds(next.subtopic, previous.subtopic),
                                                   removedStarChoiceOptionIds(next.tp, previous.tp))) {
        transitLog("TransitTableService.updateStarChoiceSettings blocked deleting in-use star choices for table " +
                   tableId);
        return Failure(TransitTableError::starChoiceOptionInUse);
    }

    // The sheet before the table, so that no stored value ever names a symbol its table lacks.
    if (sheet) {
        // The migration works on a copy, because the untouched sheet is needed to restore the
        // stored one if saving the table fails.
        TransitSheet migrated = *sheet;
        migrateSheetStoredStarChoiceValues(migrated, next, previous, now);
        if (sheets_.save(migrated).isFailure()) return Failure(TransitTableError::storageError);
    }
    const FollowUpSteps steps = transitFollowUps("updateStarChoiceSettings", tableId);
    // Saved directly and not through writeTable, so that a failure can first be answered with the
    // restore below.
    auto saved = tables_.save(table);
    if (saved.isFailure()) {
        // Puts the sheet back to the values that fit the table still in storage. If this save
        // fails too, that is only noted in the steps; the caller gets storageError either way.
        if (sheet) steps.check("sheet restore", sheets_.save(*sheet));
        return Failure(TransitTableError::storageError);
    }
    // Queued after both saves, so a migration that was rolled back is not passed on.
    if (sheet) queueSheet(steps, tableId);
    queueTable(steps, saved.value());
    return Success(std::move(saved.value()));
}

}  // namespace sk
