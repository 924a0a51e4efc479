/*
 * Answers what a class selector block shows from one InlineFillState: the host's live fill when
 * there is one, otherwise a state built here from the given field and stored answers. Host changes
 * arrive through setArgs and fillChanged, which compare a small structure of class, field and
 * template to tell a new table from a mere new answer. View state is kept here, while answers,
 * notes and the class choice go out through the callbacks. Construction, both host entry points
 * and a change of the sources end in sync(), which queues follow-up work for after the frame and
 * must therefore stand being run repeatedly.
 */
#include "features/fill/class_selector/class_selector_block_controller.h"

#include "core/time/clock.h"
#include "domain/common/json_reader.h"
#include "state/fill/class_selector_sources.h"
#include "state/frame/post_frame_scheduler.h"
#include "ui/colour/student_colors.h"

namespace sk {
namespace {

// classes() hands out a reference, so the empty list needs static storage to outlive the call.
const AsyncValue<std::vector<ClassGroup>>& noClasses() {
    static const auto empty = AsyncValue<std::vector<ClassGroup>>::data({});
    return empty;
}

// A missing name and one of spaces only both count as no class.
bool isBlankClassName(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// Keeps the order of the students, so the same students in another order make a different key in
// sync().
QStringList studentIdsOf(const QList<Student>& students) {
    QStringList ids;
    ids.reserve(students.size());
    for (const Student& student : students) ids.append(student.id);
    return ids;
}

}  // namespace

// The open rows are filled before buildReadOnlyState(), which copies them, and structure_ is set
// before any later change can be compared with it.
ClassSelectorBlockController::ClassSelectorBlockController(ClassSelectorBlockArgs args, Seams seams, QObject* parent)
    : QObject(parent), args_(std::move(args)), seams_(std::move(seams)) {
    state_.showCompiledRecords = args_.showCompiledRecordsInitially;
    // Rows with a note start open, while a note of only spaces leaves its row closed. setArgs does
    // not repeat this, so rows opened or closed since then stay as they are.
    for (auto note = args_.studentNotes.cbegin(); note != args_.studentNotes.cend(); ++note) {
        if (!note.value().trimmed().isEmpty()) state_.readOnlyOpenRows.insert(note.key());
    }
    buildReadOnlyState();
    structure_ = structure();
    connect(&seams_.sources, &ClassSelectorSources::changed, this, [this] {
        Q_EMIT changed();
        sync();
    });
    sync();
}

ClassSelectorBlockController::~ClassSelectorBlockController() = default;

// An equal state returns early, so listeners are not told of a change that is none. The open rows
// are mirrored into the read-only fill state because readers of effectiveFillState() look for them
// there.
void ClassSelectorBlockController::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    readOnlyState_.expandedNoteRows = state_.readOnlyOpenRows;
    Q_EMIT changed();
}

// Gives a block without a live fill the same kind of state as one with it, so most queries need no
// case of their own. It is also built when a live fill exists, but effectiveFillState() then
// passes it over. The template holds just the given field: a field with id "f1" yields the
// template id "locked-class-selector-f1".
void ClassSelectorBlockController::buildReadOnlyState() {
    FormTemplate formTemplate;
    formTemplate.id = QStringLiteral("locked-class-selector-") + (args_.field ? args_.field->id : QString());
    if (args_.field) formTemplate.fields = {*args_.field};
    formTemplate.createdAt = seams_.clock.now().toLocal();
    formTemplate.updatedAt = formTemplate.createdAt;
    readOnlyState_ = resetFillState(std::move(formTemplate));
    // Only marks that some class is chosen. The id is the same for every class, so it cannot tell
    // two classes apart.
    if (!isBlankClassName(args_.className)) readOnlyState_.selectedClassId = QStringLiteral("_locked");
    readOnlyState_.commonValues = args_.commonValues;
    readOnlyState_.studentValues = args_.studentValues;
    readOnlyState_.studentNotes = args_.studentNotes;
    readOnlyState_.expandedNoteRows = state_.readOnlyOpenRows;
}

// With a live fill the identity is the selected class id. Without one it is the trimmed class
// name, as the read-only state's id never differs between classes; " 5B " and "5B" are thus the
// same class.
ClassSelectorBlockController::Structure ClassSelectorBlockController::structure() const {
    const InlineFillState& fill = effectiveFillState();
    std::optional<QString> identity = args_.fillState ? fill.selectedClassId : std::optional<QString>();
    if (!args_.fillState && !isBlankClassName(args_.className)) identity = args_.className->trimmed();
    return {identity, shownField(), fill.formTemplate.id};
}

// The old identity is read before args_ is replaced, which still goes through the old fillState
// pointer, so that fill must be alive during this call.
void ClassSelectorBlockController::setArgs(ClassSelectorBlockArgs args) {
    const std::optional<QString> before = structure().classIdentity;
    const bool compiledStart = args.showCompiledRecordsInitially;
    const bool compiledStartChanged = compiledStart != args_.showCompiledRecordsInitially;
    args_ = std::move(args);
    buildReadOnlyState();
    structure_ = structure();
    State next = state_;
    // A choice made in the block survives new inputs unless the starting value itself differs:
    // records hidden by hand stay hidden when the host passes true again.
    if (compiledStartChanged) next.showCompiledRecords = compiledStart;
    if (structure_.classIdentity != before) next.searchQuery.clear();
    // Assigned directly instead of through setState(), so that one signal covers both inputs and
    // view state, and is sent even when the view state is equal.
    state_ = std::move(next);
    readOnlyState_.expandedNoteRows = state_.readOnlyOpenRows;
    Q_EMIT changed();
    sync();
}

// A typed answer leaves class, field and template alike, so only answersChanged goes out and the
// table can stay. Another class or an edited field differs from structure_ and sends changed.
void ClassSelectorBlockController::fillChanged() {
    const Structure now = structure();
    if (now == structure_) {
        Q_EMIT answersChanged();
    } else {
        const bool newClass = now.classIdentity != structure_.classIdentity;
        structure_ = now;
        // A search typed for the former class would hide students of the new one. It is cleared
        // without setState() because changed follows below anyway.
        if (newClass && !state_.searchQuery.isEmpty()) {
            State next = state_;
            next.searchQuery.clear();
            state_ = std::move(next);
        }
        Q_EMIT changed();
    }
    sync();
}

// The field is tested first: without one the block is a picker whatever fillState holds, and only
// with one does fillState separate the fixed class from read-only.
ClassSelectorBlockVariant ClassSelectorBlockController::variant() const {
    if (!args_.field) return ClassSelectorBlockVariant::picker;
    return args_.fillState ? ClassSelectorBlockVariant::fixedClass : ClassSelectorBlockVariant::readOnly;
}

// The reference points into the host's fill or into this object, so it should not be kept across
// setArgs.
const InlineFillState& ClassSelectorBlockController::effectiveFillState() const {
    return args_.fillState ? *args_.fillState : readOnlyState_;
}

std::optional<FormField> ClassSelectorBlockController::shownField() const {
    if (args_.field) return args_.field;
    return effectiveFillState().classSelectorField();
}

std::optional<QString> ClassSelectorBlockController::classSelectorFieldId() const {
    const std::optional<FormField> field = shownField();
    return field ? std::optional<QString>(field->id) : std::nullopt;
}

std::optional<QString> ClassSelectorBlockController::selectedClassId() const {
    return effectiveFillState().selectedClassId;
}

// Returns the shared empty list before touching the sources, so the other variants never ask for
// classes.
const AsyncValue<std::vector<ClassGroup>>& ClassSelectorBlockController::classes() const {
    if (variant() != ClassSelectorBlockVariant::picker) return noClasses();
    return seams_.sources.classesIncludingArchived();
}

QList<ClassPickerChoice> ClassSelectorBlockController::choices() const {
    return classPickerChoices(classes().dataOr({}));
}

bool ClassSelectorBlockController::hasUsableClass() const { return !usableClasses(classes().dataOr({})).empty(); }

ClassSelectorSummary ClassSelectorBlockController::summary() const {
    if (variant() != ClassSelectorBlockVariant::picker) return givenClassSummary(args_.className);
    return pickerClassSummary(classes(), selectedClassId());
}

// The sk:: qualifier is needed because this method hides the free function of the same name.
bool ClassSelectorBlockController::isRecordsCompilerSourceBroken() const {
    if (variant() != ClassSelectorBlockVariant::picker) return false;
    return sk::isRecordsCompilerSourceBroken(effectiveFillState().classSelectorField(), seams_.sources.formTemplates(),
                                             seams_.compiler);
}

// A choice made in the block wins over the field's setting; with neither, pictures are hidden.
bool ClassSelectorBlockController::profilePicturesShown() const {
    if (state_.profilePicturesOverride) return *state_.profilePicturesOverride;
    const auto config = effectiveFillState().classSelectorConfig();
    return config && config->showStudentProfilePictures;
}

std::optional<ClassSelectorRecordsCompilerConfig> ClassSelectorBlockController::recordsCompiler() const {
    const auto config = effectiveFillState().classSelectorConfig();
    if (!config || !config->recordsCompiler.enabled) return std::nullopt;
    return config->recordsCompiler;
}

// While the classes are still loading the list counts as empty, so the picker has no name to give
// even when a class id is selected.
std::optional<QString> ClassSelectorBlockController::compiledRecordsClassName() const {
    if (variant() != ClassSelectorBlockVariant::picker) return args_.className;
    const std::optional<QString> classId = selectedClassId();
    if (!classId) return std::nullopt;
    for (const ClassGroup& group : usableClasses(classes().dataOr({}))) {
        if (group.id == *classId) return group.name;
    }
    return std::nullopt;
}

bool ClassSelectorBlockController::allowsStudentNotes() const {
    const auto config = effectiveFillState().classSelectorConfig();
    return config && config->allowStudentNote;
}

bool ClassSelectorBlockController::rowsOpen() const {
    const auto config = effectiveFillState().classSelectorConfig();
    return config && (config->allowStudentNote || config->recordsCompiler.enabled);
}

// The read-only block asks its own set. An editable one asks the host first and falls back on the
// rows recorded in the fill.
bool ClassSelectorBlockController::isRowOpen(const QString& studentId) const {
    if (variant() == ClassSelectorBlockVariant::readOnly) return state_.readOnlyOpenRows.contains(studentId);
    if (args_.callbacks.isNoteRowExpanded) return args_.callbacks.isNoteRowExpanded(studentId);
    return effectiveFillState().expandedNoteRows.contains(studentId);
}

// Loading and error are ruled out before data() is read. Inactive students are dropped for the
// picker only; the other variants list the given students unfiltered, so a saved record can still
// show someone who has since become inactive.
std::optional<ClassSelectorBlockController::Students> ClassSelectorBlockController::students() const {
    if (variant() != ClassSelectorBlockVariant::picker) {
        if (isBlankClassName(args_.className)) return std::nullopt;
        return Students{Students::Kind::data, args_.students};
    }
    const std::optional<QString> classId = selectedClassId();
    if (!classId) return std::nullopt;
    const AsyncValue<std::vector<Student>>& stream = seams_.sources.studentsOfClass(*classId);
    if (stream.isLoading()) return Students{Students::Kind::loading, {}};
    if (stream.hasError()) return Students{Students::Kind::error, {}};
    Students shown{Students::Kind::data, {}};
    for (const Student& student : stream.data()) {
        if (student.isActive) shown.list.append(student);
    }
    return shown;
}

// Class numbers are taken from the full list before the search narrows it. If the third student of
// the class is the only match, the row shows 3 in the current layout and 1 in the older one, which
// counts the shown rows. A student without a class number gets 0.
QList<ClassSelectorTableRow> ClassSelectorBlockController::shownRows(const QList<Student>& students) const {
    const QList<Student> shown = sortStudents(filterStudentsBySearch(students, state_.searchQuery), state_.sort);
    const bool current = effectiveFillState().classSelectorConfig().has_value();
    const QHash<QString, int> classNumbers = current ? classListRowNumbers(students) : QHash<QString, int>();
    QList<ClassSelectorTableRow> rows;
    rows.reserve(shown.size());
    for (qsizetype index = 0; index < shown.size(); ++index) {
        const Student& student = shown.at(index);
        rows.append({student, current ? classNumbers.value(student.id, 0) : static_cast<int>(index) + 1,
                     resolveStudentDisplayColor(student)});
    }
    return rows;
}

// Stored answers are nested by student id, then field id. A student whose entry is not an object
// yields null, as does an editable block without a resolver.
Json ClassSelectorBlockController::studentValue(const QString& studentId, const QString& fieldId) const {
    if (variant() == ClassSelectorBlockVariant::readOnly) {
        const Json& values = jsonMember(args_.studentValues, studentId.toStdString().c_str());
        return values.is_object() ? jsonMember(values, fieldId.toStdString().c_str()) : Json();
    }
    return args_.callbacks.studentValueResolver ? args_.callbacks.studentValueResolver(studentId, fieldId) : Json();
}

void ClassSelectorBlockController::toggleExpanded() {
    State next = state_;
    next.expanded = !next.expanded;
    setState(std::move(next));
}

void ClassSelectorBlockController::toggleStudentList() {
    State next = state_;
    next.showStudentList = !next.showStudentList;
    setState(std::move(next));
}

// Flips what is visible now, not the stored override: with pictures on by the field's setting, the
// first toggle stores false. From then on the override decides and the field's setting no longer
// counts.
void ClassSelectorBlockController::toggleProfilePictures() {
    State next = state_;
    next.profilePicturesOverride = !profilePicturesShown();
    setState(std::move(next));
}

void ClassSelectorBlockController::setShowCompiledRecords(bool shown) {
    State next = state_;
    next.showCompiledRecords = shown;
    setState(std::move(next));
}

// The view is reset before the host hears of the class, so if the callback leads straight back
// into fillChanged, the old search is already gone.
void ClassSelectorBlockController::choose(const QString& value) {
    if (variant() != ClassSelectorBlockVariant::picker || value.isEmpty()) return;
    if (value == kCreateNewClassChoice) return launchCreateNewClass();
    State next = state_;
    next.showStudentList = true;
    next.searchQuery.clear();
    setState(std::move(next));
    if (args_.callbacks.onClassSelected) args_.callbacks.onClassSelected(value);
}

void ClassSelectorBlockController::setSearchQuery(const QString& query) {
    State next = state_;
    next.searchQuery = query;
    setState(std::move(next));
}

void ClassSelectorBlockController::clearSearch() { setSearchQuery(QString()); }

void ClassSelectorBlockController::cycleSort(ClassSelectorSortColumn column) {
    State next = state_;
    next.sort = cycleClassSelectorSort(state_.sort, column);
    setState(std::move(next));
}

// Only the read-only block stores the change itself. Otherwise the host is told, and the row opens
// once isRowOpen() reads the new answer back.
void ClassSelectorBlockController::setRowOpen(const QString& studentId, bool open) {
    if (!rowsOpen()) return;
    if (variant() == ClassSelectorBlockVariant::readOnly) {
        State next = state_;
        if (open)
            next.readOnlyOpenRows.insert(studentId);
        else
            next.readOnlyOpenRows.remove(studentId);
        setState(std::move(next));
        return;
    }
    if (args_.callbacks.onNoteRowExpandedChanged) args_.callbacks.onNoteRowExpandedChanged(studentId, open);
}

// The broken state is checked again at the moment of the click, since templates may have changed
// after the warning was drawn.
void ClassSelectorBlockController::repairBrokenSource() {
    const std::optional<FormField> field = shownField();
    if (!field || !args_.callbacks.repairBrokenRecordsCompilerSource || !isRecordsCompilerSourceBroken()) return;
    args_.callbacks.repairBrokenRecordsCompilerSource(*field, effectiveFillState().formTemplate);
}

// The resolver comes first in every variant; without it the note is read from the live or stored
// state.
QString ClassSelectorBlockController::studentNote(const QString& studentId) const {
    if (args_.callbacks.studentNoteResolver) return args_.callbacks.studentNoteResolver(studentId);
    return effectiveFillState().studentNotes.value(studentId);
}

void ClassSelectorBlockController::writeNote(const QString& studentId, const QString& note) {
    if (!isEditable() || !args_.callbacks.onStudentNoteChanged) return;
    args_.callbacks.onStudentNoteChanged(studentId, note);
}

void ClassSelectorBlockController::writeAnswer(const QString& studentId, const QString& fieldId, const Json& value) {
    if (!isEditable() || !args_.callbacks.onStudentValueChanged) return;
    args_.callbacks.onStudentValueChanged(studentId, fieldId, value);
}

// A paste goes out as one call when the host takes it. Otherwise each pair becomes a write of its
// own, so three pasted cells make three calls.
void ClassSelectorBlockController::writeAnswers(const QString& fieldId, const QList<std::pair<QString, Json>>& values) {
    if (!isEditable() || values.isEmpty()) return;
    if (args_.callbacks.onStudentValuesPasted) return args_.callbacks.onStudentValuesPasted(fieldId, values);
    for (const auto& [studentId, value] : values) writeAnswer(studentId, fieldId, value);
}

void ClassSelectorBlockController::writeToStudents(const QStringList& studentIds, const QString& fieldId,
                                                  const Json& value) {
    if (isEditable() && args_.callbacks.onBulkStudentValuesChanged)
        args_.callbacks.onBulkStudentValuesChanged(studentIds, fieldId, value);
}

// The draft is flushed before navigating, because the new location replaces this page. The
// location carries the template and field ids, the same pair sync() later passes on when it
// decides whether a created class belongs to this block.
void ClassSelectorBlockController::launchCreateNewClass() {
    if (variant() != ClassSelectorBlockVariant::picker || !seams_.navigate) return;
    if (args_.callbacks.flushDraft) args_.callbacks.flushDraft();
    seams_.navigate(createNewClassLocation(effectiveFillState().formTemplate.id, classSelectorFieldId()));
}

// Does two independent things for the picker: it takes up a class created elsewhere, then asks for
// starting answers. lastCreatedClassKey and ensured_ remember what was already requested, which
// keeps repeated runs from queuing it again.
void ClassSelectorBlockController::sync() {
    if (variant() != ClassSelectorBlockVariant::picker) return;
    const AsyncValue<std::vector<ClassGroup>>& list = classes();
    // A created class can only be matched once the class list is there; until then the pending
    // selection waits for a later run.
    if (list.hasData()) {
        const std::optional<ClassSelectorCreatedClassSelection> pending = seams_.sources.createdClassSelection();
        const CreatedClassPickUp pickUp =
            decideCreatedClassPickUp(pending, effectiveFillState().formTemplate.id.trimmed(), classSelectorFieldId(),
                                     selectedClassId(), usableClasses(list.data()), state_.lastCreatedClassKey);
        switch (pickUp.action) {
            // Both outcomes drop the remembered key, but only clearPending also removes the
            // selection from the shared sources.
            case CreatedClassPickUp::Action::forgetKey:
            case CreatedClassPickUp::Action::clearPending:
                if (state_.lastCreatedClassKey) {
                    State next = state_;
                    next.lastCreatedClassKey.reset();
                    setState(std::move(next));
                }
                if (pickUp.action == CreatedClassPickUp::Action::clearPending) seams_.sources.clearCreatedClassSelection();
                break;
            case CreatedClassPickUp::Action::schedule: {
                // The key is stored before the work is queued and goes into the next decision, so
                // a run in between can see that this class is already under way. The lambda holds
                // a copy of the selection, as pending ends with this call.
                State next = state_;
                next.lastCreatedClassKey = pickUp.key;
                setState(std::move(next));
                seams_.frames.afterFrame(this, [this, selection = *pending] { pickUpCreatedClass(selection); });
                break;
            }
            case CreatedClassPickUp::Action::leave: break;
        }
    }
    // Nothing is recorded while students load or fail, so a later run tries again once they
    // arrive.
    const std::optional<Students> shown = students();
    if (!shown || shown->kind != Students::Kind::data || !args_.callbacks.ensureStudentDefaults) return;
    // The key is the student ids plus the per-student fields. Going from students a, b to a, b, c
    // asks again for all three, and so does an edited field, while a renamed student does not.
    auto wanted = std::make_pair(studentIdsOf(shown->list), effectiveFillState().perStudentFields());
    if (wanted == ensured_) return;
    // Recorded now rather than when the callback runs, so several changes within one frame queue a
    // single request.
    ensured_ = std::move(wanted);
    seams_.frames.afterFrame(this, [this, list = shown->list] {
        // Tested again because setArgs may have replaced the callbacks before the frame ended.
        if (args_.callbacks.ensureStudentDefaults) args_.callbacks.ensureStudentDefaults(list);
    });
}

// The order matters: the host selects the class first, then the pending selection is cleared, and
// the key goes last, so a sync() set off by either step still finds it.
void ClassSelectorBlockController::pickUpCreatedClass(const ClassSelectorCreatedClassSelection& selection) {
    State next = state_;
    next.showStudentList = true;
    next.searchQuery.clear();
    setState(std::move(next));
    if (args_.callbacks.onClassSelected) args_.callbacks.onClassSelected(selection.classGroupId);
    seams_.sources.clearCreatedClassSelection();
    // State is read afresh, since the callback may have changed it and next was moved from above.
    next = state_;
    next.lastCreatedClassKey.reset();
    setState(std::move(next));
}

}  // namespace sk
