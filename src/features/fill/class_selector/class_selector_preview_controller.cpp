/*
 * Holds the state behind the preview and tells its listeners when it changes. Each user action
 * copies the state, alters the copy and passes it to setState, which stores it and emits changed
 * only if it differs. A new field instead replaces field and configuration together, adapts the
 * answers and always emits.
 */
#include "features/fill/class_selector/class_selector_preview_controller.h"

namespace sk {

// config_ is read from field_, so field_ must stay declared before it; the body then needs both to
// fill in the first answers.
ClassSelectorPreviewController::ClassSelectorPreviewController(FormField field, QObject* parent)
    : QObject(parent), field_(std::move(field)), config_(extractClassSelectorFieldConfig(field_.options)) {
    state_.values = ensured(Json::object());
}

void ClassSelectorPreviewController::setField(FormField field) {
    field_ = std::move(field);
    config_ = extractClassSelectorFieldConfig(field_.options);
    // Comes after the two assignments above, because ensured judges the answers by the new field
    // and configuration. Notes, open rows, search and sort stay untouched.
    state_.values = ensured(std::move(state_.values));
    // The columns and headings may have changed even when the answers did not.
    Q_EMIT changed();
}

bool ClassSelectorPreviewController::isCurrentLayout() const { return isClassSelectorV3Options(field_.options); }

bool ClassSelectorPreviewController::picturesShown() const {
    return state_.picturesOverride.value_or(config_.showStudentProfilePictures);
}

ClassSelectorRecordsCompilerPayload ClassSelectorPreviewController::compilerPayload() const {
    if (!compilesRecords()) return {};
    return classSelectorPreviewCompilerPayload(config_.recordsCompiler);
}

RecordsCompilerPanelInputs ClassSelectorPreviewController::compilerPanelInputs() const {
    RecordsCompilerPanelInputs inputs;
    inputs.fieldId = field_.id;
    inputs.config = config_.recordsCompiler;
    inputs.students = classSelectorPreviewStudents();
    inputs.payload = compilerPayload();
    inputs.selectedClassId = classSelectorPreviewClassId();
    inputs.selectedClassName = classSelectorPreviewClassName();
    inputs.locked = true;
    inputs.showSelectedRecordsHeader = true;
    return inputs;
}

QList<Student> ClassSelectorPreviewController::listedStudents() const {
    return sortStudents(filterStudentsBySearch(classSelectorPreviewStudents(), state_.searchQuery), state_.sort);
}

// A student without an answer gives null, the same as one whose stored answer is null.
Json ClassSelectorPreviewController::valueOf(const QString& studentId) const {
    const auto found = state_.values.find(studentId.toStdString());
    return found == state_.values.end() ? Json() : *found;
}

// Ids and answers run in parallel: the answer at an index belongs to the id at that index.
ClassSelectorBulkRows ClassSelectorPreviewController::listedRows() const {
    ClassSelectorBulkRows rows;
    for (const Student& student : listedStudents()) {
        rows.ids << student.id;
        rows.answers << valueOf(student.id);
    }
    return rows;
}

void ClassSelectorPreviewController::setSearchQuery(const QString& query) {
    State next = state_;
    next.searchQuery = query;
    setState(std::move(next));
}

void ClassSelectorPreviewController::cycleSort(ClassSelectorSortColumn column) {
    State next = state_;
    next.sort = cycleClassSelectorSort(next.sort, column);
    setState(std::move(next));
}

// Inverts what is shown now, not the stored override. If the configuration shows pictures, the
// first press stores false, and from then on the override decides, even after a new field.
void ClassSelectorPreviewController::togglePictures() {
    State next = state_;
    next.picturesOverride = !picturesShown();
    setState(std::move(next));
}

void ClassSelectorPreviewController::toggleRow(const QString& studentId) {
    if (!config_.allowStudentNote && !compilesRecords()) return;
    State next = state_;
    // remove returns false when the id was not there, which means the row was closed and has to be
    // opened.
    if (!next.openRows.remove(studentId)) next.openRows.insert(studentId);
    setState(std::move(next));
}

void ClassSelectorPreviewController::writeValue(const QString& studentId, const Json& value) {
    writeValues({{studentId, value}});
}

void ClassSelectorPreviewController::writeValues(const QList<std::pair<QString, Json>>& values) {
    State next = state_;
    // If a student occurs twice, the later value wins.
    for (const auto& [studentId, value] : values) next.values[studentId.toStdString()] = value;
    setState(std::move(next));
}

void ClassSelectorPreviewController::writeBulk(const ClassSelectorBulkWrite& write) {
    QList<std::pair<QString, Json>> values;
    for (const QString& id : write.targets) values.append({id, write.value});
    writeValues(values);
}

void ClassSelectorPreviewController::writeNote(const QString& studentId, const QString& text) {
    State next = state_;
    if (text.trimmed().isEmpty())
        next.notes.remove(studentId);
    else
        next.notes.insert(studentId, text);
    setState(std::move(next));
}

// In the older layout or while records are compiled the answers pass through unchanged, so they
// are still there when the field returns to plain answers.
Json ClassSelectorPreviewController::ensured(Json values) const {
    if (!isCurrentLayout() || compilesRecords()) return values;
    return ensureClassSelectorPreviewValues(config_, std::move(values));
}

void ClassSelectorPreviewController::setState(State next) {
    // An equal state ends here, which also stops a widget that echoes back the value a refresh has
    // just given it from starting another round.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
