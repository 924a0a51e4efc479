/*
 * Drives the page that shows one transit column for all students: it turns the table, sheet and
 * students into a view state, a form template and a fill, and writes choices and notes back. Each
 * change of the sources runs rebuild, which refreshes the template only when the table changed and
 * the fill whenever the page is ready. A chosen value shows at once from pendingValues_, then from
 * savedValues_ until the sheet's row changes, and after that from the sheet. Exports and saved
 * records are composed from the same template and fill, so they carry what the page shows.
 */
#include "state/transit/transit_column_subpage_controller.h"

#include "application/attachments/attachment_service.h"
#include "application/export/export_file_names.h"
#include "application/export/export_service.h"
#include "application/export/pdf/saved_record_pdf_exporter.h"
#include "application/records/saved_record_service.h"
#include "application/transit/subpage/transit_subpage_template.h"
#include "application/transit/subpage/transit_tp_compiler_payload.h"
#include "application/transit/transit_table_service.h"
#include "core/logging/log.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"
#include "domain/entities/transit/transit_source_reference.h"
#include "domain/entities/transit/transit_star_choices.h"
#include "state/transit/transit_cell_values.h"

#include <QSet>
#include <QStringBuilder>

#include <utility>

namespace sk {
namespace {

const QString kLog = QStringLiteral("transit.column_subpage");
// Each student's row in the fill holds the choice under this key as well as under the selector
// field's own id; rebuildFill writes both.
const QString kSelectorValueKey = QStringLiteral("field");

QString quoted(const QString& text) { return u'"' + text + u'"'; }

}  // namespace

// The first rebuild is called directly because the sources may already hold data and would then
// send no signal for it. openedAt_ is read once, so a template rebuilt later keeps the same
// creation time. It is read through services_, which therefore has to be declared before openedAt_
// in the class.
TransitColumnSubpageController::TransitColumnSubpageController(std::unique_ptr<TransitEditorSources> sources,
                                                               TransitColumnRoute route,
                                                               TransitColumnSubpageServices services,
                                                               TransitColumnSubpageTexts texts,
                                                               QObject* parent)
    : QObject(parent),
      sources_(std::move(sources)),
      route_(std::move(route)),
      services_(std::move(services)),
      texts_(std::move(texts)),
      openedAt_(services_.clock.now().toUtc()) {
    connect(sources_.get(), &TransitEditorSources::changed, this, &TransitColumnSubpageController::rebuild);
    rebuild();
}

// Notes still waiting for their timer are saved here, quietly, since a notice would come too late
// to be shown.
TransitColumnSubpageController::~TransitColumnSubpageController() { flushPendingNotes(); }

// Empty until a column has been resolved. The same id names the column's note attachments in
// previews, in record fills and as the source of the copy made by saveRecord.
QString TransitColumnSubpageController::attachmentEntryId() const {
    return state_.column ? transitSubpageAttachmentEntryId(route_.tableId, state_.column->key) : QString();
}

QString TransitColumnSubpageController::fullFormRoute() const {
    return state_.column ? transitColumnFullFormRoute(route_.tableId, route_, *state_.column) : QString();
}

// Emits changed() only when something differs, so callers can build a full copy and pass it
// without checking. The state is taken by value because callers go on from a modified copy of
// state_.
void TransitColumnSubpageController::setState(State state) {
    if (state == state_) return;
    state_ = std::move(state);
    Q_EMIT changed();
}

// Moves through the stages table, column, students and starter forms, and stops at the first one
// that is not ready with a view that says why. Only a run that passes them all refreshes the fill
// and emits fillChanged(). It is safe to repeat, as unchanged input leaves the state equal.
void TransitColumnSubpageController::rebuild() {
    // A saved value goes once the student's row in the sheet is no longer the one it was saved over.
    for (auto saved = savedValues_.begin(); saved != savedValues_.end();) {
        if (studentRow(saved.key()) != saved->rowBefore)
            saved = savedValues_.erase(saved);
        else
            ++saved;
    }
    // All changes go into a copy, so that listeners get one changed() for the whole pass rather
    // than one for each stage.
    State next = state_;
    const auto table = sources_->table();
    next.view = View::loading;
    // Data is tested after the error, so a source that reports both counts as having data. The
    // students below are handled the same way.
    if (table.hasError()) next.view = View::tableFailed;
    if (table.hasData()) next.view = table.data() ? View::studentsLoading : View::tableMissing;
    if (next.view != View::studentsLoading) {
        // Dropping the table forces the column and template to be resolved afresh when data
        // returns. state_.column keeps its old value meanwhile, which is why other methods test
        // table_ as well as the column.
        table_.reset();
        setState(next);
        return;
    }
    // The column and the page's template follow the table alone: the sheet's and the students'
    // changes keep them.
    if (!table_ || !(*table_ == *table.data())) {
        table_ = *table.data();
        next.column = resolveTransitColumn(*table_, route_, texts_.missingSubtopicLabel);
        workingTemplate_ = {};
        // The cached choice ids were resolved with the old column's star choice settings, so they
        // must go together with the template.
        choiceIds_.clear();
    }
    const auto& students = sources_->students();
    if (students.hasError()) next.view = View::studentsFailed;
    if (students.hasData()) next.view = students.data().empty() ? View::noStudents : View::ready;
    if (next.view != View::ready) {
        setState(next);
        return;
    }
    students_ = QList<Student>(students.data().cbegin(), students.data().cend());
    // The load result is kept, a failure included, so later rebuilds reuse it and do not read the
    // starter forms again.
    if (!starters_) starters_ = services_.loadStarterTemplates();
    if (starters_->isFailure()) {
        log(QStringLiteral("starter forms | ") + starters_->error().message, kLog, LogLevel::warning);
        next.view = View::templatesFailed;
        setState(next);
        return;
    }
    // buildTemplate and rebuildFill read state_.column, not the local copy, so the column has to
    // be in place before they run. The rest of the state waits for setState, after the fill is
    // ready, so that listeners to changed() find a matching fill.
    state_.column = next.column;
    // An empty field list marks a template that has to be built: it is reset above when the table
    // changes.
    if (workingTemplate_.fields.isEmpty()) buildTemplate();
    rebuildFill();
    setState(next);
    // Sent even when the state compares equal, since a new sheet can alter values and notes
    // without touching the view.
    Q_EMIT fillChanged();
}

// Needs state_.column, table_ and a successful starters_, all of which rebuild makes sure of
// before the call.
void TransitColumnSubpageController::buildTemplate() {
    const TransitColumn& column = *state_.column;
    // Of the starter form the page takes only its statistics field, so only that is localised.
    FormTemplate statisticsOnly;
    // The first statistics field wins. A starter form without one leaves statisticsOnly empty, and
    // transitColumnStatisticsField then works from a template with no fields.
    for (const FormField& field : starters_->value().forColumn(column.tp).fields) {
        if (field.type != FormFieldType::statistics) continue;
        statisticsOnly.fields = {field};
        break;
    }
    const FormTemplate localized =
        localizedTemplateForTableLanguage(statisticsOnly, table_->tableLanguage, column.starChoiceSettings);
    FormField selector = buildTransitColumnClassSelectorField(column, *table_);
    // Built before the selector is moved into the template below, because it reads the selector.
    FormField statistics = transitColumnStatisticsField(column, selector, localized, texts_.statisticsLabel);
    workingTemplate_ = buildTransitSubpageExportTemplate(
        std::move(selector), true, std::move(statistics), transitSubpageTemplateId(route_.tableId, column.key),
        openedAt_, transitSubpageTemplateTitle(*table_, column));
}

// The static empty field gives callers a valid reference before the template exists. A reference
// to the real field holds only until workingTemplate_ is replaced, so it should not be kept across
// a rebuild.
const FormField& TransitColumnSubpageController::classSelectorField() const {
    static const FormField none;
    return workingTemplate_.fields.isEmpty() ? none : workingTemplate_.fields.first();
}

// The selector is read as the first field and the statistics as the second, so the order in which
// the template is put together matters here.
const FormField& TransitColumnSubpageController::statisticsField() const {
    static const FormField none;
    return workingTemplate_.fields.size() < 2 ? none : workingTemplate_.fields.at(1);
}

// Builds a complete new fill in a local and moves it in at the end, so fill_ is not seen half
// built. It does not emit fillChanged(); callers do that when they are ready.
void TransitColumnSubpageController::rebuildFill() {
    if (!table_ || !state_.column) return;
    const FormField& selectorField = classSelectorField();
    InlineFillState fill;
    fill.formTemplate = workingTemplate_;
    fill.selectedClassId = table_->classGroupId;
    // A TP column also carries a payload compiled from the subtopics of its page. It is stored
    // once as a common value under the selector's id, not per student.
    if (state_.column->tp) {
        static const std::vector<Student> kNoStudents;
        const auto& students = sources_->students();
        fill.commonValues[selectorField.id.toStdString()] = buildTpRecordsCompilerPayloadJson(
            *table_, sources_->sheet(), students.hasData() ? students.data() : kNoStudents,
            transitColumnPageSubtopics(*table_, *state_.column));
    }
    // Both keys of every student are marked as touched, including those of students without a
    // value.
    StudentFieldInputState touched;
    touched.touched = true;
    FieldInputStates states;
    states.insert(kSelectorValueKey, touched);
    states.insert(selectorField.id, touched);
    const std::string selectorKey = kSelectorValueKey.toStdString();
    const std::string fieldKey = selectorField.id.toStdString();
    // A student's entries go last without walking the maps, which a write by id does; a student
    // listed twice keeps its first place and takes the later values, as a write by id gives.
    auto& valueMembers = static_cast<Json::object_t::Container&>(fill.studentValues.get_ref<Json::object_t&>());
    valueMembers.reserve(students_.size());
    fill.studentInputStates.reserve(students_.size());
    QSet<QString> placed;
    placed.reserve(students_.size());
    for (const Student& student : students_) {
        // Its two members go last, with room made for both: an object written as a list copies
        // each of its values once more, and one that grows moves them.
        Json value = toJson(columnValue(student.id));
        Json row = Json::object();
        auto& members = static_cast<Json::object_t::Container&>(row.get_ref<Json::object_t&>());
        members.reserve(2);
        // The value is copied into the first member and moved into the second, so this order must
        // stay.
        members.emplace_back(selectorKey, value);
        members.emplace_back(fieldKey, std::move(value));
        const bool first = !placed.contains(student.id);
        if (first) {
            placed.insert(student.id);
            valueMembers.emplace_back(student.id.toStdString(), std::move(row));
            fill.studentInputStates.appendNew(student.id, states);
        } else {
            fill.studentValues[student.id.toStdString()] = std::move(row);
            fill.studentInputStates.insert(student.id, states);
        }
        fill.studentNotes.insert(student.id, columnNote(student.id));
    }
    fill.expandedNoteRows = expandedNotes_;
    fill_ = std::move(fill);
}

// Returns a copy rather than a pointer, because the row is kept and compared after the sheet may
// have changed.
std::optional<TransitStudentRow> TransitColumnSubpageController::studentRow(const QString& studentId) const {
    const TransitStudentRow* row = transitStoredRow(sources_->sheet(), studentId);
    return row ? std::optional(*row) : std::nullopt;
}

// The order matters: a newer choice hides one just saved, and a saved one hides the sheet until
// rebuild sees the row change. Without the middle layer the cell could fall back to the old value
// between the save and the sheet's update.
QString TransitColumnSubpageController::storedValue(const QString& studentId) const {
    if (const auto pending = pendingValues_.constFind(studentId); pending != pendingValues_.cend())
        return pending.value();
    if (const auto saved = savedValues_.constFind(studentId); saved != savedValues_.cend())
        return saved->value;
    if (!table_ || !state_.column) return {};
    return transitColumnStoredValue(*table_, sources_->sheet(), *state_.column, studentId);
}

QString TransitColumnSubpageController::columnValue(const QString& studentId) const {
    if (!state_.column) return {};
    const QString stored = storedValue(studentId);
    const QString selector = choiceIdOf(stored);
    // Written once for every student of the page: the line is put together in one allocation.
    log(QStringView(u"resolvedColumnValue | columnKey=") % state_.column->key % QStringView(u", studentId=") %
            studentId % QStringView(u", storedValue=\"") % stored % QStringView(u"\", selectorValue=\"") %
            selector % u'"',
        kLog, LogLevel::fine);
    return selector;
}

// Remembers the choice id for each distinct stored value, so a class with many students and few
// different values resolves each value once. A value that matches no choice is remembered as empty
// text. The caller must have checked that a column is set.
QString TransitColumnSubpageController::choiceIdOf(const QString& storedValue) const {
    auto known = choiceIds_.constFind(storedValue);
    if (known == choiceIds_.cend())
        known = choiceIds_.insert(
            storedValue, resolveTransitStarChoiceIdForStoredValue(state_.column->starChoiceSettings, storedValue)
                             .value_or(QString()));
    return known.value();
}

// A note being typed or not yet saved comes before the sheet's, so a rebuild caused by another
// change does not undo the typing. A student without a row or a note gives empty text.
QString TransitColumnSubpageController::columnNote(const QString& studentId) const {
    if (const auto pending = pendingNotes_.constFind(studentId); pending != pendingNotes_.cend())
        return pending.value();
    const std::optional<TransitSheet>& sheet = sources_->sheet();
    if (!sheet || !state_.column) return {};
    const auto row = sheet->rows.constFind(studentId);
    return row == sheet->rows.cend() ? QString() : row->columnNotes.value(state_.column->key);
}

void TransitColumnSubpageController::chooseValue(const QString& studentId, const Json& value) {
    chooseValues({studentId}, value);
}

void TransitColumnSubpageController::chooseValues(const QStringList& studentIds, const Json& value) {
    if (!state_.column || studentIds.isEmpty()) return;
    // Anything but a string, null included, is treated as no choice, which resolves to an empty
    // stored value and so clears the cell.
    const QString selector = value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
    const QString stored =
        resolveTransitStoredValueFromStarChoiceId(state_.column->starChoiceSettings, selector);
    // The queued save gets its own copy of what was chosen now, since pendingValues_ may hold
    // newer choices by the time it runs. An id listed twice takes one place in the map.
    QMap<QString, QString> sent;
    for (const QString& studentId : studentIds) {
        pendingValues_.insert(studentId, stored);
        sent.insert(studentId, stored);
    }
    rebuildFill();
    Q_EMIT fillChanged();
    // Saved on the next turn, so that the cell shows the new value while its save runs.
    QMetaObject::invokeMethod(
        this, [this, sent] { sendValues(sent); }, Qt::QueuedConnection);
}

// Saves one batch from chooseValues, which does not pass an empty map; the single and batch paths
// both read the first entry. Values move from pending to saved only after success. On failure they
// stay pending, so the page goes on showing the choice next to the notice.
void TransitColumnSubpageController::sendValues(const QMap<QString, QString>& storedByStudent) {
    if (!table_ || !state_.column) return;
    const TransitColumn& column = *state_.column;
    bool saved = false;
    // The rows are copied before the save because saving may already update the sheet. Taken
    // afterwards, the new row would count as the old one and the saved value would keep covering
    // the sheet.
    QMap<QString, std::optional<TransitStudentRow>> rowsBefore;
    for (const QString& studentId : storedByStudent.keys())
        rowsBefore.insert(studentId, studentRow(studentId));
    if (storedByStudent.size() == 1) {
        const QString& studentId = storedByStudent.firstKey();
        const QString& stored = storedByStudent.first();
        const TransitStudentRow* row = transitStoredRow(sources_->sheet(), studentId);
        // Saving a subtopic value passes the row's present TP along with it. For a TP column the
        // subtopic map is empty and the chosen value goes in as the TP of the column's page.
        const QString rowTp = row ? row->tpValue : QString();
        const auto result =
            column.tp ? services_.tables.saveRow(route_.tableId, studentId, {}, column.page.id, stored)
                      : services_.tables.saveRow(route_.tableId, studentId, {{column.columnId, stored}},
                                                 std::nullopt, rowTp);
        saved = result.isSuccess();
        log(QStringLiteral("saveColumnValue | tableId=") + route_.tableId + QStringLiteral(", studentId=") +
                studentId + QStringLiteral(", columnKey=") + column.key + QStringLiteral(", storedValue=") +
                quoted(stored) + QStringLiteral(", result=") +
                (saved ? QStringLiteral("true") : QStringLiteral("false")),
            kLog, LogLevel::fine);
    } else {
        saved = services_.tables.saveColumnValues(route_.tableId, column.key, storedByStudent).isSuccess();
        log(QStringLiteral("saveColumnValuesBatch | tableId=") + route_.tableId +
                QStringLiteral(", columnKey=") + column.key + QStringLiteral(", studentIds=[") +
                QStringList(storedByStudent.keys()).join(QStringLiteral(", ")) +
                QStringLiteral("], storedValue=") + quoted(storedByStudent.first()),
            kLog, LogLevel::fine);
    }
    if (!saved) {
        Q_EMIT notice(Notice::somethingWentWrong);
        return;
    }
    // A value chosen while this save ran stays pending until its own save.
    for (auto sent = storedByStudent.cbegin(); sent != storedByStudent.cend(); ++sent) {
        // For example, choosing one value and then another for the same student before the queue
        // runs sends both in turn. The first save finds the second value pending and leaves it
        // there; the second save finds its own value and moves it to savedValues_.
        const auto pending = pendingValues_.constFind(sent.key());
        if (pending == pendingValues_.cend() || pending.value() != sent.value()) continue;
        pendingValues_.remove(sent.key());
        // The row as it was before the save is kept with the value, so that rebuild can tell when
        // the sheet has caught up and drop the entry.
        savedValues_.insert(sent.key(), SavedValue{sent.value(), rowsBefore.value(sent.key())});
    }
    rebuildFill();
    Q_EMIT fillChanged();
}

// Every edit replaces the student's timer, and the save reads the pending text when it runs, so it
// sends the latest wording. The fill is patched in place without fillChanged().
void TransitColumnSubpageController::editNote(const QString& studentId, const QString& note) {
    pendingNotes_.insert(studentId, note);
    fill_.studentNotes.insert(studentId, note);
    noteTimers_[studentId] =
        services_.timers.callAfter(kNoteSaveDelay, [this, studentId] { saveNote(studentId, false); });
}

void TransitColumnSubpageController::saveNote(const QString& studentId, bool quiet) {
    noteTimers_.erase(studentId);
    const auto pending = pendingNotes_.constFind(studentId);
    if (pending == pendingNotes_.cend() || !state_.column) return;
    // A copy of the text is compared after the save, so a note edited in the meantime stays
    // pending for its own save.
    const QString sent = pending.value();
    if (services_.tables.saveColumnNote(route_.tableId, state_.column->key, studentId, sent).isFailure()) {
        // A failed note stays in pendingNotes_: it goes on showing on the page and is tried again
        // at the next edit's save or at the flush.
        if (!quiet) Q_EMIT notice(Notice::somethingWentWrong);
        return;
    }
    if (pendingNotes_.value(studentId) == sent) pendingNotes_.remove(studentId);
}

void TransitColumnSubpageController::flushPendingNotes() {
    // keys() returns a separate list, so saveNote can remove entries from the map during the loop.
    for (const QString& studentId : pendingNotes_.keys()) saveNote(studentId, true);
}

// Changes only the set of open rows in the present fill, as values and notes are unaffected. A
// repeated call with the same setting sends no signal.
void TransitColumnSubpageController::setNoteRowExpanded(const QString& studentId, bool expanded) {
    if (expanded == expandedNotes_.contains(studentId)) return;
    if (expanded)
        expandedNotes_.insert(studentId);
    else
        expandedNotes_.remove(studentId);
    fill_.expandedNoteRows = expandedNotes_;
    Q_EMIT fillChanged();
}

// Affects the state only; the page's own template keeps its statistics field, and the flag is read
// when a PDF or a saved record is composed.
void TransitColumnSubpageController::setShowStatisticsInExport(bool show) {
    State next = state_;
    next.showStatisticsInExport = show;
    setState(next);
}

// Reuses the working template's fields, id, creation time and title, so a template made with or
// without statistics still belongs to the same subpage. Without statistics an empty field is
// passed in its place.
FormTemplate TransitColumnSubpageController::recordTemplate(bool includeStatistics) const {
    return buildTransitSubpageExportTemplate(classSelectorField(), includeStatistics,
                                             includeStatistics ? statisticsField() : FormField(),
                                             workingTemplate_.id, workingTemplate_.createdAt,
                                             workingTemplate_.title);
}

// Leaves the values empty so that saveRecord can swap the page's own in; recordFill copies them
// instead.
SavedRecordFill TransitColumnSubpageController::unfilledRecord(FormTemplate formTemplate) const {
    return SavedRecordFill{attachmentEntryId(), std::move(formTemplate), classGroup(), students_, {}};
}

SavedRecordFill TransitColumnSubpageController::recordFill(FormTemplate formTemplate) const {
    SavedRecordFill fill = unfilledRecord(std::move(formTemplate));
    fill.values.valuesByStudentId = fill_.studentValues;
    fill.values.commonValues = fill_.commonValues;
    fill.values.notesByStudentId = fill_.studentNotes;
    fill.values.inputStatesByStudentId = fill_.studentInputStates;
    return fill;
}

// Swapping is its own undo: the first call lends the page's values to the record and a second call
// with the same object brings them back. The two calls must come in pairs.
void TransitColumnSubpageController::swapRecordValues(SavedRecordValues& values) {
    std::swap(values.valuesByStudentId, fill_.studentValues);
    std::swap(values.commonValues, fill_.commonValues);
    std::swap(values.notesByStudentId, fill_.studentNotes);
    std::swap(values.inputStatesByStudentId, fill_.studentInputStates);
}

Result<SavedRecord, SavedRecordError> TransitColumnSubpageController::composeRecord(
    bool includeStatistics, bool withColumnLabel) const {
    // Every view other than ready gives studentsRequired, so the error does not tell a failed
    // table from an empty class.
    if (state_.view != View::ready || !state_.column) return Failure(SavedRecordError::studentsRequired);
    const SavedRecordFill fill = recordFill(recordTemplate(includeStatistics));
    const TransitColumn& column = *state_.column;
    SavedRecordComposeOptions options;
    options.sourceReference =
        buildTransitSourceReference(route_.tableId, column.page.id, column.pageTitle,
                                    withColumnLabel ? std::optional(column.label) : std::nullopt);
    return services_.records.composeSavedRecord(fill, options);
}

QString TransitColumnSubpageController::pdfFileName() const {
    return generatePdfFilename(services_.clock.now(), workingTemplate_.title);
}

QCoro::Task<std::optional<QByteArray>> TransitColumnSubpageController::previewPdf() const {
    // Everything is taken from the page before the first wait.
    const auto record = composeRecord(state_.showStatisticsInExport, false);
    const SavedRecordPdfExporter* exporter = services_.pdf;
    SavedRecordPdfOptions options;
    options.includeSummaryPage = false;
    // The composed record has not been saved, so the exporter is given the column's own entry id
    // for the attachments.
    options.attachmentRecordIdOverride = attachmentEntryId();
    if (record.isFailure() || !exporter) {
        log(QStringLiteral("previewPdf | ") +
                (record.isFailure() ? toText(record.error()) : QStringLiteral("no exporter")),
            kLog, LogLevel::warning);
        co_return std::nullopt;
    }
    // From here on only locals are used, so nothing is read from the page after the wait, even if
    // its values change meanwhile.
    const auto pdf = co_await exporter->exportSingle(record.value(), options);
    if (pdf.isFailure()) {
        log(QString::fromLatin1("previewPdf | ") + toText(pdf.error()), kLog, LogLevel::warning);
        co_return std::nullopt;
    }
    co_return pdf.value().bytes;
}

// The record is composed before the first wait, as in previewPdf, and without the statistics
// field. `workbook` picks XLSX, otherwise CSV is written; the XLSX options have no effect on the
// CSV.
QCoro::Task<Result<Unit, QString>> TransitColumnSubpageController::exportSpreadsheet(bool workbook) const {
    const auto record = composeRecord(false, false);
    ExportService* exports = services_.exports;
    if (record.isFailure()) co_return Failure(toText(record.error()));
    if (!exports) co_return Failure(QString::fromLatin1("Export is not available."));
    XlsxExportOptions options;
    options.includeMetadata = true;
    options.includeSummarySheet = false;
    QList<SavedRecord> records;
    records.append(record.value());
    // A Result needs a starting value; one of the two branches below replaces it.
    Result<ExportResult, ExportError> done = Failure(ExportError::cancelled());
    if (workbook)
        done = co_await exports->exportToXlsx(records, options);
    else
        done = co_await exports->exportToCsv(records, true);
    // A cancelled export counts as success, so the user sees no error for a choice of their own.
    if (done.isFailure() && !done.error().isCancelled()) co_return Failure(done.error().message());
    co_return Success(Unit{});
}

// Reads the column without a check, as does savedSourceReference, so both may be called only once
// the page has resolved one.
FormTemplate TransitColumnSubpageController::savedRecordTemplate() const {
    return buildSavedSubpageTemplate(recordTemplate(state_.showStatisticsInExport), state_.column->tp);
}

SavedRecordFill TransitColumnSubpageController::saveFill() const { return recordFill(savedRecordTemplate()); }

QString TransitColumnSubpageController::savedSourceReference() const {
    const TransitColumn& column = *state_.column;
    return buildTransitSourceReference(route_.tableId, column.page.id, column.pageTitle, column.label);
}

void TransitColumnSubpageController::saveRecord() {
    // The flag refuses a second save while one is queued or running, so a double press makes one
    // record.
    if (state_.savingRecord || state_.view != View::ready) return;
    // Set in place: the state's column is not copied for a flag.
    state_.savingRecord = true;
    // Announced before the work is queued, which lets the page show that it is saving before the
    // save blocks the thread.
    Q_EMIT changed();
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The page's values are lent to the save rather than copied: the save only reads them,
            // and nothing else runs until it returns.
            SavedRecordFill fill = unfilledRecord(savedRecordTemplate());
            swapRecordValues(fill.values);
            const auto saved = services_.records.createSavedRecord(fill, savedSourceReference());
            // Must follow the save directly: until this runs the page's fill is empty, and leaving
            // the lambda before it would lose the values shown.
            swapRecordValues(fill.values);
            if (saved.isSuccess()) {
                // The record shows the note images as they are now, whatever the column does later.
                const auto copied =
                    services_.attachments.mirrorRecordAttachments({}, attachmentEntryId(), saved.value().id);
                // The record already exists at this point, so a failed image copy is only logged
                // and the save is still reported as done.
                if (copied.isFailure())
                    log(QStringLiteral("saveRecord | the note images were not copied to record ") +
                            saved.value().id,
                        kLog, LogLevel::warning);
            }
            // Cleared before the signals, so a listener that reacts to the notice can already
            // start another save.
            state_.savingRecord = false;
            Q_EMIT changed();
            Q_EMIT notice(saved.isSuccess() ? Notice::recordSaved : Notice::somethingWentWrong);
        },
        Qt::QueuedConnection);
}

}  // namespace sk
