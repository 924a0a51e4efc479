#pragma once

#include "domain/common/json.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_template.h"
#include "state/fill/inline_fill_state.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace sk {

// What a class selector block reports to its host, and how it reads the live answers. Absent
// callbacks do nothing (a read-only block has none).
struct ClassSelectorBlockCallbacks {
    // The picker's choice of a class (the fill passes InlineFillController::selectClass).
    std::function<void(const QString& classId)> onClassSelected;
    // One student's answer; a pasted column in one go.
    std::function<void(const QString& studentId, const QString& fieldId, const Json& value)> onStudentValueChanged;
    std::function<void(const QString& fieldId, const QList<std::pair<QString, Json>>& values)> onStudentValuesPasted;
    std::function<void(const QStringList& studentIds, const QString& fieldId, const Json& value)>
        onBulkStudentValuesChanged;
    // The live answer of one student (the fill passes InlineFillController::getStudentValue).
    std::function<Json(const QString& studentId, const QString& fieldId)> studentValueResolver;
    std::function<void(const QString& studentId, const QString& note)> onStudentNoteChanged;
    std::function<QString(const QString& studentId)> studentNoteResolver;
    std::function<bool(const QString& studentId)> isNoteRowExpanded;
    std::function<void(const QString& studentId, bool expanded)> onNoteRowExpandedChanged;
    std::function<void()> onNoteAttachmentsChanged;
    // The picker block: the students of a chosen class get their starting answers (the fill
    // passes InlineFillController::ensureStudentDefaults).
    std::function<void(const QList<Student>& students)> ensureStudentDefaults;
    // Writes the fill's pending draft now, before "Create New Class" leaves the page.
    std::function<void()> flushDraft;
    // Opens the repair of a records compiler that lost its source form, for the field of the
    // template; the block does not wait for it (a repaired template comes back as a new fill).
    std::function<void(const FormField& field, const FormTemplate& formTemplate)> repairBrokenRecordsCompilerSource;
    // A new value of a records compiler, whole (the fill passes
    // InlineFillController::updateRecordsCompilerPayload).
    std::function<void(const QString& fieldId, const ClassSelectorRecordsCompilerPayload& payload)>
        onRecordsCompilerPayloadChanged;
};

// The inputs of a class selector block. Which are given decides its variant:
//   the class picker     fillState, no field      (the fill of a form: the class is chosen here)
//   the fixed class      fillState and field      (a saved record's editor: the class is shown)
//   read-only            field, no fillState      (a saved record: everything is shown)
// A block is editable unless it is read-only. The block never writes its inputs.
struct ClassSelectorBlockArgs {
    // The live fill; not owned, and it must outlive the block. The host tells the block of each
    // change of it (ClassSelectorBlock::fillChanged).
    const InlineFillState* fillState = nullptr;
    std::optional<FormField> field;
    // The class shown by the fixed-class and read-only blocks, and their students as given.
    std::optional<QString> className;
    QList<Student> students;
    // The stored answers, notes and common values of a read-only block.
    Json studentValues = Json::object();
    QMap<QString, QString> studentNotes;
    Json commonValues = Json::object();
    // The record that student-note images belong to.
    QString attachmentRecordId;
    int ordinal = 1;
    QString label;
    bool showCompiledRecordsInitially = true;
    ClassSelectorBlockCallbacks callbacks;
};

}  // namespace sk
