/*
 * Connects class selector blocks to a fill session. State flows to a block through a pointer and
 * through resolvers that ask the session; edits flow back through callbacks that forward to the
 * controller, whose change signal then tells the block to refresh. The callbacks hold the
 * controller by reference, so it has to outlive every block built here.
 */
#include "features/fill/class_selector/class_selector_fill_host.h"

#include "features/fill/class_selector/class_selector_block.h"
#include "state/fill/class_selector_sources.h"
#include "state/fill/inline_fill_controller.h"

namespace sk {

ClassSelectorBlockArgs fillClassSelectorArgs(InlineFillController& fill, int ordinal, const QString& label,
                                             std::function<void(const FormField&, const FormTemplate&)> repair) {
    ClassSelectorBlockArgs args;
    // The state is shared by address, not copied, whereas the attachment record id below is read
    // once, when the arguments are made.
    args.fillState = &fill.state();
    args.attachmentRecordId = fill.state().attachmentDraftRecordId();
    args.ordinal = ordinal;
    args.label = label;
    ClassSelectorBlockCallbacks& on = args.callbacks;
    on.onClassSelected = [&fill](const QString& classId) { fill.selectClass(classId); };
    on.onStudentValueChanged = [&fill](const QString& studentId, const QString& fieldId, const Json& value) {
        fill.updateStudentValue(studentId, fieldId, value);
    };
    on.onStudentValuesPasted = [&fill](const QString& fieldId, const QList<std::pair<QString, Json>>& values) {
        fill.updateStudentValues(fieldId, values);
    };
    on.onBulkStudentValuesChanged = [&fill](const QStringList& studentIds, const QString& fieldId, const Json& value) {
        fill.bulkUpdateStudentValues(studentIds, fieldId, value);
    };
    // The resolvers look the value up at each call, so the block gets the session's present answer
    // rather than one captured when it was built.
    on.studentValueResolver = [&fill](const QString& studentId, const QString& fieldId) {
        return fill.getStudentValue(studentId, fieldId);
    };
    on.onStudentNoteChanged = [&fill](const QString& studentId, const QString& note) {
        fill.updateStudentNote(studentId, note);
    };
    on.studentNoteResolver = [&fill](const QString& studentId) { return fill.state().studentNotes.value(studentId); };
    on.isNoteRowExpanded = [&fill](const QString& studentId) {
        return fill.state().expandedNoteRows.contains(studentId);
    };
    on.onNoteRowExpandedChanged = [&fill](const QString& studentId, bool expanded) {
        fill.setStudentNoteRowExpanded(studentId, expanded);
    };
    on.ensureStudentDefaults = [&fill](const QList<Student>& students) { fill.ensureStudentDefaults(students); };
    // The flush's result is dropped, so the block learns nothing of its outcome through this
    // callback.
    on.flushDraft = [&fill] { (void)fill.flushAutosave(); };
    on.repairBrokenRecordsCompilerSource = std::move(repair);
    on.onRecordsCompilerPayloadChanged = [&fill](const QString& fieldId, const ClassSelectorRecordsCompilerPayload& payload) {
        fill.updateRecordsCompilerPayload(fieldId, payload);
    };
    return args;
}

std::function<QWidget*(const FormField&, int ordinal)> fillClassSelectorBuilder(
    InlineFillController& fill, std::function<std::unique_ptr<ClassSelectorSources>()> makeSources,
    const FieldInputEnvironment& environment, const ClassSelectorRecordsCompilerService& compiler,
    std::function<void(const FormField&, const FormTemplate&)> repair) {
    // The builder can run many times: it owns its source factory and repair callback, calls the
    // factory afresh for each block and copies the repair callback into each block's arguments.
    return [&fill, makeSources = std::move(makeSources), &environment, &compiler,
            repair = std::move(repair)](const FormField& field, int ordinal) -> QWidget* {
        // The block is created without a parent, so the caller of the builder has to take
        // ownership of it. A field without a label gets an empty title.
        auto* block = new ClassSelectorBlock(fillClassSelectorArgs(fill, ordinal, field.label.value_or(QString()), repair),
                                             makeSources(), environment, compiler);
        // Another common field's edit changes nothing the block shows.
        QObject::connect(&fill, &ProviderState::changed, block, [block, &fill, fieldId = field.id] {
            // The block is the connection's context object, so Qt drops the connection when the
            // block is destroyed. The field's id is copied, as the field reference need not live
            // past this call.
            const InlineFillChange& change = fill.lastChange();
            // For the block of "f1", a common value change to "f2" is passed over; one to "f1", or
            // a change of another scope, refreshes it.
            if (change.scope != InlineFillChange::Scope::commonValue || change.fieldId == fieldId) block->fillChanged();
        });
        return block;
    };
}

}  // namespace sk
