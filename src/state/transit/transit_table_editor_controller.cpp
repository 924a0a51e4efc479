/*
 * Drives the editor of one transit table: cell values, columns, topic pages, header labels, bulk
 * edits and the modes of the screen. Methods copy state_, change the copy and hand it to setState,
 * which raises changed() when something differs. A chosen cell value goes into pendingRowEdits,
 * saveRow queues a snapshot of the student's edits, and runRowSaves writes the queue from a zero
 * timer or at once during a flush. An edit leaves the pending map only when it is written or
 * equals the stored value. Changing the topic page, confirming bulk edits and leaving therefore
 * flush first and stop if a row could not be stored.
 */
#include "state/transit/transit_table_editor_controller.h"

#include "core/logging/log.h"
#include "domain/common/unicode_text.h"
#include "state/transit/transit_header_labels.h"
#include "state/transit/transit_topic_page_rules.h"

#include <QTimer>

#include <algorithm>

namespace sk {
namespace {

// The values a cell's change is traced with are pupils' marks: only a debug build writes them.
void traceCell([[maybe_unused]] const QString& line) {
#ifndef NDEBUG
    log(line, QStringLiteral("transit.table_editor"), LogLevel::fine);
#endif
}

}  // namespace

// The service is kept by reference and has to outlive the controller. The table id is fixed here;
// methods that write rows compare it with the table they are handed and do nothing for another
// one.
TransitTableEditorController::TransitTableEditorController(TransitTableService& tables, QString tableId, QObject* parent)
    : QObject(parent), tables_(tables), tableId_(std::move(tableId)) {}

// The new state is in place before changed() is raised, so a slot reads the finished state and may
// call back into the controller. A caller that goes on afterwards should therefore read state_
// again rather than reuse an older copy.
void TransitTableEditorController::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

// --- Rows

void TransitTableEditorController::recordEdit(const QString& studentId, const QString& key, const QString& value,
                                              bool sameAsStored) {
    State next = state_;
    if (sameAsStored) {
        if (auto edits = next.pendingRowEdits.find(studentId); edits != next.pendingRowEdits.end()) {
            edits->remove(key);
            // A student's empty map is removed as well, because flushPendingRows takes the mere
            // presence of a student's key as a sign of unsaved edits.
            if (edits->isEmpty()) next.pendingRowEdits.erase(edits);
        }
    } else {
        next.pendingRowEdits[studentId].insert(key, value);
    }
    setState(std::move(next));
}

void TransitTableEditorController::setSubtopicValue(const std::optional<TransitSheet>& sheet, const QString& studentId,
                                                    const QString& subtopicId, const QString& value) {
    // An optional separates "no stored value" from a stored empty text. Choosing an empty value
    // over a stored "" is no edit, but choosing it where the sheet has no entry is recorded as
    // one.
    std::optional<QString> persisted;
    if (sheet)
        if (const auto row = sheet->rows.constFind(studentId); row != sheet->rows.cend())
            if (const auto stored = row->subtopicValues.constFind(subtopicId); stored != row->subtopicValues.cend())
                persisted = stored.value();
    traceCell(QStringLiteral("setSubtopicValue | studentId=%1, subtopicId=%2, value=\"%3\", persistedHasKey=%4, persisted=%5")
                  .arg(studentId, subtopicId, value, persisted ? QStringLiteral("true") : QStringLiteral("false"),
                       persisted ? QLatin1Char('"') + *persisted + QLatin1Char('"') : QStringLiteral("null")));
    recordEdit(studentId, subtopicId, value, persisted && *persisted == value);
}

void TransitTableEditorController::setTpValue(const std::optional<TransitSheet>& sheet, const QString& studentId,
                                              const QString& pageId, const QString& value) {
    QString persisted;
    if (sheet)
        if (const auto row = sheet->rows.constFind(studentId); row != sheet->rows.cend())
            persisted = row->tpValuesByPageId.value(pageId);
    traceCell(QStringLiteral("setTpValue | studentId=%1, pageId=%2, value=\"%3\", persistedHasValue=%4, persisted=\"%5\"")
                  .arg(studentId, pageId, value, persisted.isEmpty() ? QStringLiteral("false") : QStringLiteral("true"),
                       persisted));
    // A missing TP and an empty one both read as an empty text here, and neither counts as equal
    // to the choice. Clearing a TP is thus always recorded as an edit, while choosing "4" over a
    // stored "4" takes the pending edit back.
    recordEdit(studentId, TransitStudentRow::tpColumnKeyForPage(pageId), value, !persisted.isEmpty() && persisted == value);
}

void TransitTableEditorController::chooseCellValue(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                                   const QString& studentId, const QString& columnKey,
                                                   const QString& value) {
    // A TP column's key contains its page id, while a subtopic column's key is the bare subtopic
    // id. The value is recorded before saveRow is called, since saveRow takes its snapshot from
    // the pending edits.
    if (const std::optional<QString> pageId = TransitStudentRow::tpPageIdFromColumnKey(columnKey))
        setTpValue(sheet, studentId, *pageId, value);
    else
        setSubtopicValue(sheet, studentId, columnKey, value);
    saveRow(table, sheet, studentId);
}

void TransitTableEditorController::saveRow(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                           const QString& studentId) {
    if (table.id != tableId_) return;  // never another table's edits
    const auto edits = state_.pendingRowEdits.constFind(studentId);
    if (edits == state_.pendingRowEdits.cend() || edits->isEmpty()) return;
    // The page and its TP are fixed now, with the edits, so a page change before the write cannot
    // send them to another page. The TP is the one in force at this moment, a pending choice
    // included.
    const QString pageId = resolvedSelectedTopicPageId(table, state_.selectedTopicPageId);
    rowSaves_.append({studentId, *edits, pageId,
                      resolvedTpValue(table, sheet, state_.pendingRowEdits, studentId, pageId).value});
    // One timer serves all the saves queued before the event loop comes round again. Being tied to
    // this object, it does not fire once the controller is destroyed.
    if (rowSavesPlanned_) return;
    rowSavesPlanned_ = true;
    QTimer::singleShot(0, this, [this] {
        // The flag is lowered before the queue runs, so a save queued by a slot during the run can
        // plan a timer of its own.
        rowSavesPlanned_ = false;
        runRowSaves();
    });
}

void TransitTableEditorController::runRowSaves() {
    while (!rowSaves_.isEmpty()) {
        // The save is taken off the queue before it is written. If a slot of one of the signals
        // below starts another run, it does not meet the same save again, and saves appended
        // meanwhile are picked up by this loop. A failed save is not put back: its edits stay
        // pending for a later saveRow or flush.
        const RowSave save = rowSaves_.takeFirst();
        const bool stored = writeRow(save);
        if (!stored) Q_EMIT notice(Notice::somethingWentWrong);
        Q_EMIT rowSaved(save.studentId, stored);
    }
}

bool TransitTableEditorController::writeRow(const RowSave& save) {
    // What a later choice changed or took back since this save started is that choice's to send.
    const QMap<QString, QString> current = state_.pendingRowEdits.value(save.studentId);
    QMap<QString, QString> sent;
    for (auto it = save.edits.cbegin(); it != save.edits.cend(); ++it)
        if (current.contains(it.key()) && current.value(it.key()) == it.value()) sent.insert(it.key(), it.value());
    // Nothing is left to send when each choice was changed or taken back in the meantime, and that
    // counts as stored. With "3" stored, choosing "4" and then "3" before the timer fires queues
    // one save, whose edit has left the pending map by now.
    if (sent.isEmpty()) return true;
    const QString tpKey = TransitStudentRow::tpColumnKeyForPage(save.pageId);
    QMap<QString, QString> subtopicValues;
    // The service takes one page's TP with each row. If only subtopics were edited, the TP noted
    // at queueing goes along; a TP edit for the save's own page replaces it below.
    QString tpValue = save.tpValue;
    for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
        if (it.key() == tpKey) tpValue = it.value();
        else if (!TransitStudentRow::isTpColumnKey(it.key())) subtopicValues.insert(it.key(), it.value());
    }
    const auto saved = tables_.saveRow(tableId_, save.studentId, subtopicValues, save.pageId, tpValue);
    if (saved.isFailure()) {
        log(QStringLiteral("Failed to save row for ") + save.studentId, QStringLiteral("TransitEditor"), LogLevel::warning);
        return false;
    }
    // state_ is copied only after the write, so the edits are dropped from the latest state. The
    // pending edits go before sheetStored is raised.
    State next = state_;
    dropSentEdits(save.studentId, sent, next);
    setState(std::move(next));
    Q_EMIT sheetStored(saved.value());
    return true;
}

void TransitTableEditorController::dropSentEdits(const QString& studentId, const QMap<QString, QString>& sent,
                                                 State& next) const {
    const auto edits = next.pendingRowEdits.find(studentId);
    if (edits == next.pendingRowEdits.end()) return;
    // The value is compared as well as the key: if "4" was sent and "5" has been chosen since, the
    // "5" stays pending. The last edit to go takes the student's entry with it.
    for (auto it = sent.cbegin(); it != sent.cend(); ++it)
        if (edits->contains(it.key()) && edits->value(it.key()) == it.value()) edits->remove(it.key());
    if (edits->isEmpty()) next.pendingRowEdits.erase(edits);
}

// Writes all pending edits at once instead of waiting for the timer, and returns true only when
// none are left for the students it went through. It stops at the first student whose edits
// remain, leaving the later ones pending.
bool TransitTableEditorController::flushPendingRows(const TransitTable& table, const std::optional<TransitSheet>& sheet) {
    if (table.id != tableId_) return false;
    // The queue goes first, in the order of the choices. Edits whose queued write fails here are
    // still pending and get one more try in the loop below.
    runRowSaves();
    // keys() returns a list of its own, so the loop is not disturbed when a successful save
    // removes a student from the map.
    for (const QString& studentId : state_.pendingRowEdits.keys()) {
        saveRow(table, sheet, studentId);
        runRowSaves();
        if (state_.pendingRowEdits.contains(studentId)) return false;
    }
    return true;
}

void TransitTableEditorController::toggleNumberSort() {
    State next = state_;
    // Clearing the other column's direction means only one sort is in force after the click.
    // toggleNameSort mirrors this.
    next.nameSortAscending.reset();
    next.numberSortAscending = nextTransitSortDirection(next.numberSortAscending);
    setState(std::move(next));
}

void TransitTableEditorController::toggleNameSort() {
    State next = state_;
    next.numberSortAscending.reset();
    next.nameSortAscending = nextTransitSortDirection(next.nameSortAscending);
    setState(std::move(next));
}

// --- Automatic TP

bool TransitTableEditorController::anyTpOnShownPage(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                                    const std::vector<Student>& students) const {
    const QString pageId = resolvedSelectedTopicPageId(table, state_.selectedTopicPageId);
    // Pending choices count too: a TP chosen but not yet stored makes the answer true, and one
    // cleared but not yet stored no longer does.
    return std::any_of(students.cbegin(), students.cend(), [&](const Student& student) {
        return !resolvedTpValue(table, sheet, state_.pendingRowEdits, student.id, pageId).value.isEmpty();
    });
}

// Calculates the TP of the shown page for each student from the subtopic values and writes each
// row straight to the service, past the save queue. The values include pending edits, so those of
// this page's subtopics are stored along with the TP.
void TransitTableEditorController::autoFillTp(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                              const std::vector<Student>& students, TpAutoFillMode mode) {
    if (table.id != tableId_) return;
    // Queued saves carry a TP noted earlier, so they are written before the new ones are
    // calculated.
    runRowSaves();
    const QString pageId = resolvedSelectedTopicPageId(table, state_.selectedTopicPageId);
    const QList<TransitSubtopic> subtopics = transitSubtopicsForPage(table, pageId);
    const TransitPendingRowEdits pending = state_.pendingRowEdits;
    QMap<QString, QMap<QString, QString>> written;
    bool allStored = true;
    for (const Student& student : students) {
        QMap<QString, QString> values;
        QStringList levels;
        for (const TransitSubtopic& subtopic : subtopics) {
            const QString value = resolvedSubtopicValue(table, sheet, pending, student.id, subtopic.id).value;
            values.insert(subtopic.id, value);
            levels.append(value);
        }
        const QString current = resolvedTpValue(table, sheet, pending, student.id, pageId).value;
        // A kept TP is still written with the row. With onlyFillEmpty a current "3" stays "3"
        // while the subtopic values are stored; an empty one is calculated.
        const bool keep = mode == TpAutoFillMode::onlyFillEmpty && !current.isEmpty();
        const QString next = keep ? current : calculateTransitTpValue(table, levels);
        traceCell(QStringLiteral("tpAutofillRow | studentId=%1, mode=_TransitTpAutoFillMode.%2, currentTp=\"%3\", "
                                 "nextTp=\"%4\", subtopicCount=%5")
                      .arg(student.id,
                           mode == TpAutoFillMode::onlyFillEmpty ? QStringLiteral("onlyFillEmpty")
                                                                 : QStringLiteral("fillAndReplaceAll"),
                           current, next, QString::number(values.size())));
        if (tables_.saveRow(tableId_, student.id, values, pageId, next).isFailure()) {
            log(QStringLiteral("Failed to save row for ") + student.id, QStringLiteral("TransitEditor"), LogLevel::warning);
            allStored = false;
            // The first failure ends the run. Rows written before it stay stored, and no pending
            // edit is dropped.
            break;
        }
        // The TP joins the map only after the write, because the service takes it as a separate
        // argument. It is needed here so that dropSentEdits can match the pending TP edit too.
        values.insert(TransitStudentRow::tpColumnKeyForPage(pageId), next);
        written.insert(student.id, values);
    }
    if (!allStored) {
        Q_EMIT notice(Notice::somethingWentWrong);
        return;
    }
    // Only what was written leaves the pending edits: a choice made meanwhile stays.
    State next = state_;
    for (auto it = written.cbegin(); it != written.cend(); ++it) dropSentEdits(it.key(), it.value(), next);
    setState(std::move(next));
    Q_EMIT notice(Notice::tpScoresCalculated);
}

// --- Subtopic columns

void TransitTableEditorController::addSubtopic(const TransitTable& table, const Timestamp& now) {
    const QString pageId = resolvedSelectedTopicPageId(table, state_.selectedTopicPageId);
    const QList<TransitSubtopic> columns = transitSubtopicsForPage(table, pageId);
    // The limit is tested on the columns of the shown page before the service is asked. If the
    // service itself refuses for the same reason, a different notice is raised.
    if (columns.size() >= TransitTableService::kMaxSubtopicsPerPage) {
        Q_EMIT notice(Notice::maximumColumnsReached);
        return;
    }
    const auto added = tables_.addSubtopic(tableId_, pageId, suggestNextTransitSubtopicLabel(columns));
    if (added.isFailure()) {
        Q_EMIT notice(added.error() == TransitTableError::maxSubtopicsReached ? Notice::maximumColumnsRefused
                                                                              : Notice::subtopicNotAdded);
        return;
    }
    const QList<TransitSubtopic> after = transitSubtopicsForPage(added.value(), pageId);
    // The new column is taken to be the last of its page in the table the service returns, and it
    // gets the given time in UTC as its date. The result is dropped on purpose: the column exists
    // by then, with or without a date.
    if (!after.isEmpty()) (void)tables_.updateSubtopicDate(tableId_, after.last().id, now.toUtc().toIso8601());
}

void TransitTableEditorController::beginSubtopicEdit(const QString& subtopicId) {
    State next = state_;
    next.inlineSubtopicEditId = subtopicId;
    setState(std::move(next));
}

void TransitTableEditorController::commitSubtopicEdit(const TransitTable& table, const QString& subtopicId,
                                                      const QString& text) {
    // An edit that is not open, or is open for another column, is ignored, so a late commit after
    // a cancel does nothing. The flag covers the time in which the edit is still open while the
    // service and the notice run: a slot that commits again would pass the first test but stops at
    // the second.
    if (state_.inlineSubtopicEditId != subtopicId || committingSubtopic_) return;
    committingSubtopic_ = true;
    const QString label = trimUnicode(text);
    QString stored;
    for (const TransitSubtopic& subtopic : table.subtopics)
        if (subtopic.id == subtopicId) stored = trimUnicode(subtopic.label);
    // Blank or unchanged text never reaches the service; it just closes the field. A failed rename
    // closes it as well, after the notice.
    if (!label.isEmpty() && label != stored && tables_.renameSubtopic(tableId_, subtopicId, label).isFailure())
        Q_EMIT notice(Notice::somethingWentWrong);
    cancelSubtopicEdit();
    committingSubtopic_ = false;
}

void TransitTableEditorController::cancelSubtopicEdit() {
    State next = state_;
    next.inlineSubtopicEditId.reset();
    setState(std::move(next));
}

void TransitTableEditorController::setSubtopicDate(const QString& subtopicId, const std::optional<QString>& tarikDate) {
    if (tables_.updateSubtopicDate(tableId_, subtopicId, tarikDate).isFailure()) Q_EMIT notice(Notice::somethingWentWrong);
}

void TransitTableEditorController::beginSubtopicDeleteMode() {
    if (state_.subtopicDeleteMode) return;
    State next = state_;
    next.bulkEditMode = false;
    // Entering this mode discards the staged bulk columns without writing them.
    next.bulkColumns.clear();
    next.subtopicDeleteMode = true;
    next.stagedSubtopicDeletions.clear();
    setState(std::move(next));
}

void TransitTableEditorController::cancelSubtopicDeleteMode() {
    if (!state_.subtopicDeleteMode) return;
    State next = state_;
    next.subtopicDeleteMode = false;
    next.stagedSubtopicDeletions.clear();
    setState(std::move(next));
}

void TransitTableEditorController::toggleSubtopicDeletion(const QString& subtopicId) {
    State next = state_;
    // removeOne() reports whether the mark was there, so one call both tests and unmarks. The list
    // keeps the order of marking, which is also the order of deletion.
    if (!next.stagedSubtopicDeletions.removeOne(subtopicId)) next.stagedSubtopicDeletions.append(subtopicId);
    setState(std::move(next));
}

void TransitTableEditorController::markSubtopicForDeletion(const QString& subtopicId) {
    State next = state_;
    next.subtopicDeleteMode = true;
    // Marking twice leaves a single mark, where toggleSubtopicDeletion would take it off again.
    // Earlier marks stay.
    if (!next.stagedSubtopicDeletions.contains(subtopicId)) next.stagedSubtopicDeletions.append(subtopicId);
    setState(std::move(next));
}

void TransitTableEditorController::deleteMarkedSubtopics() {
    if (!state_.subtopicDeleteMode) return;
    const QStringList marked = state_.stagedSubtopicDeletions;
    // The loop runs over a copy because each success shortens the list in the state. With A, B and
    // C marked and B failing, A is gone, B and C stay marked and the mode stays on, so calling
    // this again starts with B.
    for (const QString& subtopicId : marked) {
        if (tables_.removeSubtopic(tableId_, subtopicId).isFailure()) {
            Q_EMIT notice(Notice::somethingWentWrong);
            return;
        }
        State next = state_;
        next.stagedSubtopicDeletions.removeOne(subtopicId);
        setState(std::move(next));
    }
    cancelSubtopicDeleteMode();
}

void TransitTableEditorController::setBulkEditMode(bool on) {
    if (on == state_.bulkEditMode) return;
    State next = state_;
    next.bulkEditMode = on;
    // The staged columns are cleared in both directions: leaving the mode throws them away
    // unwritten, and entering it starts with none.
    next.bulkColumns.clear();
    if (on) {
        next.subtopicDeleteMode = false;
        next.stagedSubtopicDeletions.clear();
    }
    setState(std::move(next));
}

// --- Bulk column edits

QString transitBulkSubtopicKey(const QString& subtopicId) { return QStringLiteral("subtopic:") + subtopicId; }

QMap<QString, QString> transitValuesByStudent(const std::vector<Student>& students, const QStringList& values) {
    QMap<QString, QString> byStudent;
    // Values belong to students by position, and the shorter list ends the pairing: three students
    // and two values give two entries, and the third student has none rather than an empty value.
    for (qsizetype i = 0; i < values.size() && i < qsizetype(students.size()); ++i)
        byStudent.insert(students[size_t(i)].id, values.at(i));
    return byStudent;
}

namespace {

QString bulkKeyFor(const QString& pageId, const TransitTableEditTableColumnDraft& column) {
    // A TP key includes the page, so TP columns of several pages can be staged side by side. A
    // subtopic id needs no page.
    return column.kind == TransitTableEditTableColumnKind::tp ? TransitStudentRow::tpColumnKeyForPage(pageId)
                                                              : transitBulkSubtopicKey(column.columnId);
}

void stageInto(QList<TransitBulkColumn>& staged, TransitBulkColumn column) {
    // Staging a column again replaces it where it stands, so a key occurs once and the order,
    // which bulkColumnLabels follows, is that of the first staging.
    for (TransitBulkColumn& each : staged)
        if (each.key == column.key) {
            each = std::move(column);
            return;
        }
    staged.append(std::move(column));
}

}  // namespace

void TransitTableEditorController::stageBulkColumn(const QString& pageId, const TransitTableEditTableColumnDraft& column) {
    State next = state_;
    stageInto(next.bulkColumns, {bulkKeyFor(pageId, column), column});
    setState(std::move(next));
}

void TransitTableEditorController::stageEditTableColumns(const QString& pageId,
                                                         const QList<TransitTableEditTableColumnDraft>& columns) {
    State next = state_;
    // The mode is switched on in the same state copy instead of through setBulkEditMode, so
    // changed() comes once for the mode and the columns together.
    if (!next.bulkEditMode) {
        next.bulkEditMode = true;
        next.subtopicDeleteMode = false;
        next.stagedSubtopicDeletions.clear();
    }
    for (const TransitTableEditTableColumnDraft& column : columns)
        stageInto(next.bulkColumns, {bulkKeyFor(pageId, column), column});
    setState(std::move(next));
    Q_EMIT notice(Notice::bulkEditsStaged);
}

std::optional<QString> TransitTableEditorController::bulkPreviewValue(const QString& columnKey,
                                                                      const QString& studentId) const {
    // Outside the mode nothing is previewed. None means that no value is staged for this cell,
    // while a present empty text is a staged value that will clear it.
    if (!state_.bulkEditMode) return std::nullopt;
    const QString key = TransitStudentRow::isTpColumnKey(columnKey) ? columnKey : transitBulkSubtopicKey(columnKey);
    for (const TransitBulkColumn& staged : state_.bulkColumns)
        if (staged.key == key) {
            const auto value = staged.column.valuesByStudentId.constFind(studentId);
            if (value != staged.column.valuesByStudentId.cend()) return value.value();
        }
    return std::nullopt;
}

// Gives one text per student in the order of the students: the staged value, else the pending or
// stored one. That order is what transitValuesByStudent relies on to turn an edited list back into
// values by student.
QStringList TransitTableEditorController::shownColumnValues(const TransitTable& table,
                                                            const std::optional<TransitSheet>& sheet,
                                                            const std::vector<Student>& students,
                                                            const QString& columnKey) const {
    const std::optional<QString> tpPage = TransitStudentRow::tpPageIdFromColumnKey(columnKey);
    QStringList shown;
    for (const Student& student : students) {
        if (const std::optional<QString> staged = bulkPreviewValue(columnKey, student.id)) {
            shown.append(*staged);
            continue;
        }
        shown.append(tpPage ? resolvedTpValue(table, sheet, state_.pendingRowEdits, student.id, *tpPage).value
                            : resolvedSubtopicValue(table, sheet, state_.pendingRowEdits, student.id, columnKey).value);
    }
    return shown;
}

QStringList TransitTableEditorController::bulkColumnLabels() const {
    QStringList labels;
    for (const TransitBulkColumn& staged : state_.bulkColumns) labels.append(staged.column.label);
    return labels;
}

TransitTableEditorController::BulkConfirmation TransitTableEditorController::beginBulkConfirmation(
    const TransitTable& table, const std::optional<TransitSheet>& sheet) {
    if (state_.bulkColumns.isEmpty()) {
        setBulkEditMode(false);
        return BulkConfirmation::leftMode;
    }
    // applyBulkColumnEdits reads the stored sheet and ignores pending edits, so these are written
    // before the teacher is asked.
    return flushPendingRows(table, sheet) ? BulkConfirmation::askTeacher : BulkConfirmation::rowsNotSaved;
}

// Writes the staged columns row by row and leaves the mode only when all rows are stored. On a
// failure it returns at once: the rows written so far stay stored, the staged columns are kept,
// and a new attempt writes them all again.
bool TransitTableEditorController::applyBulkColumnEdits(const TransitTable& table, const std::vector<Student>& students) {
    if (table.id != tableId_ || state_.bulkColumns.isEmpty()) return false;
    // The sheet as stored now; each row's write gives it back as it then is.
    auto stored = tables_.getOrCreateSheet(tableId_);
    if (stored.isFailure()) {
        Q_EMIT notice(Notice::somethingWentWrong);
        return false;
    }
    std::optional<TransitSheet> sheet = stored.value();
    const QString shownPageId = resolvedSelectedTopicPageId(table, state_.selectedTopicPageId);
    for (const Student& student : students) {
        QMap<QString, QString> subtopicValues;
        QMap<QString, QString> tpByPage;
        for (const TransitBulkColumn& staged : state_.bulkColumns) {
            const auto value = staged.column.valuesByStudentId.constFind(student.id);
            // A student without an entry in the column keeps the stored value. An entry that is
            // empty is written and clears the cell.
            if (value == staged.column.valuesByStudentId.cend()) continue;
            if (const std::optional<QString> page = TransitStudentRow::tpPageIdFromColumnKey(staged.key))
                tpByPage.insert(*page, trimUnicode(value.value()));
            else
                subtopicValues.insert(staged.column.columnId, trimUnicode(value.value()));
        }
        if (subtopicValues.isEmpty() && tpByPage.isEmpty()) continue;
        if (tpByPage.isEmpty()) {
            // A row write always carries a TP: the one stored for the page, as it is.
            const TransitCellValue tp = resolvedTpValue(table, sheet, {}, student.id, shownPageId);
            // The lookup is given no pending edits, and a value from a source other than the
            // stored sheet goes out as empty, so that it does not become a stored TP by this
            // write.
            tpByPage.insert(shownPageId, tp.source == TransitCellSource::persisted ? tp.value : QString());
        }
        // Each write takes one page's TP, so a student with TPs staged for two pages gets two
        // writes. The first carries all the subtopic values and the second none, as the map is
        // cleared after the first success.
        for (auto tp = tpByPage.cbegin(); tp != tpByPage.cend(); ++tp) {
            const auto saved = tables_.saveRow(tableId_, student.id, subtopicValues, tp.key(), tp.value());
            if (saved.isFailure()) {
                log(QStringLiteral("Failed to save row for ") + student.id, QStringLiteral("TransitEditor"),
                    LogLevel::warning);
                Q_EMIT notice(Notice::somethingWentWrong);
                return false;
            }
            // The returned sheet replaces the local one, so later TP lookups and the final
            // sheetStored see the rows already written.
            sheet = saved.value();
            subtopicValues.clear();
        }
    }
    State next = state_;
    next.bulkColumns.clear();
    next.bulkEditMode = false;
    setState(std::move(next));
    if (sheet) Q_EMIT sheetStored(*sheet);
    Q_EMIT notice(Notice::bulkEditsApplied);
    return true;
}

// --- Topic pages

bool TransitTableEditorController::openTopicPage(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                                 const QString& pageId) {
    if (pageId == resolvedSelectedTopicPageId(table, state_.selectedTopicPageId)) return true;
    // saveRow takes the page from the current selection, so the edits have to be written while the
    // old page is still selected. If one cannot be stored, the page does not change and the caller
    // gets false.
    if (!flushPendingRows(table, sheet)) return false;
    State next = state_;
    next.selectedTopicPageId = pageId;
    next.inlineTopicEditId.reset();
    setState(std::move(next));
    return true;
}

void TransitTableEditorController::beginTopicEdit(const QString& pageId) {
    if (state_.inlineTopicEditId == pageId) return;
    State next = state_;
    next.inlineTopicEditId = pageId;
    setState(std::move(next));
}

void TransitTableEditorController::commitTopicEdit(const TransitTable& table, const QString& pageId, const QString& text) {
    if (state_.inlineTopicEditId != pageId || committingTopic_) return;
    committingTopic_ = true;
    const QString title = trimUnicode(text);
    QString stored;
    // An id that is not among the pages leaves the stored title empty, so any text that is not
    // blank is sent and the service decides.
    for (const TransitTopicPage& page : resolvedTopicPages(table))
        if (page.id == pageId) stored = trimUnicode(page.title);
    if (!title.isEmpty() && title != stored && tables_.renameTopicPage(tableId_, pageId, title).isFailure())
        Q_EMIT notice(Notice::somethingWentWrong);
    State next = state_;
    next.inlineTopicEditId.reset();
    setState(std::move(next));
    committingTopic_ = false;
}

void TransitTableEditorController::cancelTopicEdit() {
    State next = state_;
    next.inlineTopicEditId.reset();
    setState(std::move(next));
}

void TransitTableEditorController::reorderTopicPages(const TransitTable& table, qsizetype oldIndex, qsizetype newIndex) {
    if (oldIndex == newIndex) return;
    QList<TransitTopicPage> pages = resolvedTopicPages(table);
    if (oldIndex < 0 || oldIndex >= pages.size()) return;
    const TransitTopicPage moved = pages.takeAt(oldIndex);
    // newIndex counts positions before the page is taken out, so a move to the right drops by one.
    // Moving index 0 of A, B, C to 2 gives B, A, C, and to 3 gives B, C, A; moving index 2 to 0
    // gives C, A, B. The clamp uses the shortened list, whose size is the last valid place to
    // insert.
    const qsizetype target = std::clamp<qsizetype>(oldIndex < newIndex ? newIndex - 1 : newIndex, 0, pages.size());
    pages.insert(target, moved);
    QStringList ids;
    for (const TransitTopicPage& page : pages) ids.append(page.id);
    if (tables_.reorderTopicPages(tableId_, ids).isFailure()) {
        Q_EMIT notice(Notice::somethingWentWrong);
        return;
    }
    State next = state_;
    next.inlineTopicEditId.reset();
    setState(std::move(next));
}

void TransitTableEditorController::deleteTopicPage(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                                   const QString& pageId) {
    const QList<TransitTopicPage> before = resolvedTopicPages(table);
    // The last remaining page cannot be deleted, so the table keeps at least one.
    if (before.size() <= 1) return;
    if (!flushPendingRows(table, sheet)) return;
    const auto removed = tables_.removeTopicPage(tableId_, pageId);
    if (removed.isFailure()) {
        Q_EMIT notice(Notice::somethingWentWrong);
        return;
    }
    State next = state_;
    // The list from before the deletion is passed too, since the place of the deleted page can no
    // longer be read from the table the service returns.
    next.selectedTopicPageId = selectedTopicPageAfterDelete(before, pageId, removed.value());
    next.inlineTopicEditId.reset();
    setState(std::move(next));
    Q_EMIT notice(Notice::topicTabDeleted);
}

void TransitTableEditorController::createTopicPage(const TransitTable& table, const std::optional<TransitSheet>& sheet) {
    if (!flushPendingRows(table, sheet)) return;
    const auto added = tables_.addTopicPage(tableId_, suggestNextTopicPageTitle(table));
    if (added.isFailure()) {
        Q_EMIT notice(Notice::topicTabNotCreated);
        return;
    }
    State next = state_;
    // The new page is taken to be the last in the returned table and is opened at once. The flush
    // above was done while the former page was still selected.
    next.selectedTopicPageId = resolvedTopicPages(added.value()).last().id;
    setState(std::move(next));
}

// --- Header labels and the subject

void TransitTableEditorController::beginHeaderEdit(const QString& key) {
    State next = state_;
    next.inlineHeaderEditKey = key;
    setState(std::move(next));
}

void TransitTableEditorController::commitHeaderEdit(const TransitTable& table, const QString& key, const QString& text) {
    if (state_.inlineHeaderEditKey != key || committingHeader_) return;
    committingHeader_ = true;
    State next = state_;
    // The typed label enters the screen overrides before the service is called, so the cell shows
    // it at once, and it stays there if storing fails. Blank text takes back only the label typed
    // on this screen; shownHeaderLabel then falls back to the stored one or the default.
    next.localHeaderOverrides = headerOverridesAfterCommit(next.localHeaderOverrides, key, text);
    setState(std::move(next));
    if (tables_.updateHeaderOverrides(tableId_, resolvedHeaderOverrides(table, state_.localHeaderOverrides)).isFailure())
        Q_EMIT notice(Notice::somethingWentWrong);
    // The state is copied afresh because slots may have changed it since the first setState;
    // reusing the earlier copy would undo their changes.
    State closed = state_;
    closed.inlineHeaderEditKey.reset();
    setState(std::move(closed));
    committingHeader_ = false;
}

void TransitTableEditorController::beginSubjectEdit() {
    State next = state_;
    next.editingSubject = true;
    setState(std::move(next));
}

void TransitTableEditorController::commitSubjectEdit(const TransitTable& table, const QString& text) {
    if (!state_.editingSubject || committingSubject_) return;
    committingSubject_ = true;
    const QString subject = trimUnicode(text);
    // The update is the last operand and runs only for a name that is neither blank nor unchanged.
    // An emptied field therefore keeps the subject as it was.
    if (!subject.isEmpty() && subject != trimUnicode(table.subjectName) &&
        tables_.updateSubjectName(tableId_, subject).isFailure())
        Q_EMIT notice(Notice::subjectNotUpdated);
    State next = state_;
    next.editingSubject = false;
    setState(std::move(next));
    committingSubject_ = false;
}

// Closes the header, subject and subtopic fields in one change, without storing their text. An
// open topic title is left alone; cancelTopicEdit closes that.
void TransitTableEditorController::cancelInlineEdits() {
    State next = state_;
    next.inlineHeaderEditKey.reset();
    next.editingSubject = false;
    next.inlineSubtopicEditId.reset();
    setState(std::move(next));
}

// --- The info drawer and the star choices

void TransitTableEditorController::setInfoDrawerOpen(bool open) {
    State next = state_;
    next.infoDrawerOpen = open;
    setState(std::move(next));
}

void TransitTableEditorController::saveStarChoiceSettings(const TransitTable& table, const Json& subtopicSettings,
                                                          const Json& tpSettings) {
    if (table.id != tableId_) return;
    const auto saved = tables_.updateStarChoiceSettings(tableId_, subtopicSettings, tpSettings);
    if (saved.isSuccess()) return Q_EMIT notice(Notice::changesSaved);
    // An option still in use has a notice of its own, so the teacher learns why the settings were
    // refused; other errors share the general one.
    Q_EMIT notice(saved.error() == TransitTableError::starChoiceOptionInUse ? Notice::starChoiceOptionInUse
                                                                            : Notice::somethingWentWrong);
}

// --- Leaving

bool TransitTableEditorController::prepareToLeave(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                                  const OpenEditorTexts& texts) {
    // The open fields are committed with the text they hold at this moment, before the rows are
    // flushed. Only the flush decides the result: a rename that fails raises its notice but does
    // not hold the teacher back, while a row that could not be stored does.
    if (state_.inlineTopicEditId) commitTopicEdit(table, *state_.inlineTopicEditId, texts.topicTitle);
    if (state_.inlineHeaderEditKey) commitHeaderEdit(table, *state_.inlineHeaderEditKey, texts.headerLabel);
    if (state_.editingSubject) commitSubjectEdit(table, texts.subject);
    return flushPendingRows(table, sheet);
}

}  // namespace sk
