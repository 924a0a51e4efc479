// The fill session's edits of values, notes and the chosen class.

#include "core/logging/log.h"
#include "domain/common/json_reader.h"
#include "domain/common/unicode_text.h"
#include "state/fill/fill_defaults.h"
#include "state/fill/inline_fill_controller.h"

#include <QSet>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sk {
namespace {

// Applies a teacher's edits to the session state and reads single student values back. Every
// student value write ends in one routine that writes the value under each key of the field, drops
// the field's error, stamps the student's input state and publishes once for the whole batch.
// Common values and notes are also edited in place, while choosing a class or opening a note row
// swaps in a changed copy of the state. The selector configuration and the active students are
// looked up by helpers at the end.
const QString kValueUpdatesLog = QStringLiteral("inline_fill.controller");

// What a log line says of a value: its JSON kind, never its content.
QString valueKind(const Json& value) { return QString::fromLatin1(value.type_name()); }

// The student's error map without the field; the student's entry goes once the map is empty.
// True when there was an error to drop.
bool dropStudentError(QMap<QString, QMap<QString, QString>>& errors, const QString& studentId,
                      const QString& fieldId) {
    const auto found = errors.find(studentId);
    if (found == errors.end()) return false;
    const bool dropped = found->remove(fieldId) > 0;
    if (found->isEmpty()) errors.erase(found);
    return dropped;
}

// The value map of each written student in `studentValues` (an object), in the order of `writes`,
// null where the student had none; a missing student is added last, as setting it by id adds it.
// Finding a member by id walks the members, so the members are indexed once for the whole write.
std::vector<Json*> studentRowsOf(Json& studentValues,
                                 const InlineFillController::StudentValueWrites& writes) {
    // Reaches the sequence behind the JSON object, so members can be addressed by position and
    // appended without a search. The value must already be an object, as get_ref throws for any
    // other type.
    auto& members = static_cast<Json::object_t::Container&>(studentValues.get_ref<Json::object_t&>());
    // Room for every student written, so that no member moves while the index refers to it.
    members.reserve(members.size() + static_cast<std::size_t>(writes.size()));
    // The keys are views into the members' own strings, so a reallocation would leave them
    // dangling. With 30 members and 5 writes, room for 35 is reserved, enough even if all five are
    // new.
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(members.size() + static_cast<std::size_t>(writes.size()));
    for (std::size_t at = 0; at < members.size(); ++at) index.emplace(members[at].first, at);
    std::vector<Json*> rows;
    rows.reserve(static_cast<std::size_t>(writes.size()));
    for (const auto& write : writes) {
        std::string id = write.first.toStdString();
        auto found = index.find(id);
        if (found == index.end()) {
            members.emplace_back(std::move(id), Json());
            // The view must be of the string now held by the member; the local id has been moved
            // from and ends with this pass. Indexing the new member also lets a repeated id find
            // the same row, so no student is added twice.
            found = index.emplace(members.back().first, members.size() - 1).first;
        }
        // The pointers hold only until a member is added to or removed from studentValues.
        rows.push_back(&members[found->second].second);
    }
    return rows;
}

}  // namespace

void InlineFillController::updateCommonValue(const QString& fieldId, const Json& value) {
    const std::string key = fieldId.toStdString();
    // Edited in place, the field found once: an edit costs the value written, not the whole
    // session copied.
    const auto found = state_.commonValues.find(key);
    const bool present = found != state_.commonValues.end();
    // A missing key compares as null, so clearing a field that was never set publishes nothing and
    // leaves its error in place.
    if (jsonContentEquals(present ? *found : Json(), value)) return;
    if (present)
        *found = value;
    else
        state_.commonValues[key] = value;
    state_.validationErrors.remove(fieldId);
    publishEditInPlace({.scope = InlineFillChange::Scope::commonValue, .fieldId = fieldId}, true);
}

void InlineFillController::updateStudentValue(const QString& studentId, const QString& fieldId,
                                              const Json& value) {
    log(QStringLiteral("updateStudentValue | studentId=") + studentId + QStringLiteral(", fieldId=") +
            fieldId + QStringLiteral(", value=") + valueKind(value),
        kValueUpdatesLog, LogLevel::fine);
    writeStudentValues({studentId}, fieldId, value);
}

void InlineFillController::bulkUpdateStudentValues(const QStringList& studentIds, const QString& fieldId,
                                                   const Json& value) {
    log(QStringLiteral("bulkUpdateStudentValues | fieldId=") + fieldId + QStringLiteral(", studentIds=[") +
            studentIds.join(QStringLiteral(", ")) + QStringLiteral("], value=") + valueKind(value),
        kValueUpdatesLog, LogLevel::fine);
    // An empty list must stop here, because writeStudentValues publishes even when nothing
    // changed.
    if (!studentIds.isEmpty()) writeStudentValues(studentIds, fieldId, value);
}

// Unlike the bulk update, each student brings a value of their own, and the batch is still
// published as one change.
void InlineFillController::updateStudentValues(const QString& fieldId, const StudentValueWrites& writes) {
    QStringList studentIds;
    for (const auto& write : writes) studentIds << write.first;
    log(QStringLiteral("updateStudentValues | fieldId=") + fieldId + QStringLiteral(", studentIds=[") +
            studentIds.join(QStringLiteral(", ")) + QStringLiteral("]"),
        kValueUpdatesLog, LogLevel::fine);
    if (!writes.isEmpty()) writeStudentValues(fieldId, writes);
}

void InlineFillController::writeStudentValues(const QStringList& studentIds, const QString& fieldId,
                                              const Json& value) {
    StudentValueWrites writes;
    writes.reserve(studentIds.size());
    for (const QString& studentId : studentIds) writes.append({studentId, value});
    writeStudentValues(fieldId, writes);
}

// If a student occurs twice in the writes, both entries reach the same row and the later value
// stays.
void InlineFillController::writeStudentValues(const QString& fieldId, const StudentValueWrites& writes) {
    std::vector<std::string> keys;
    // The value goes under every key of the field because readers take the first one present;
    // writing only one could leave an older value to be found. With a class selector "cls",
    // writing 4 to "field" gives {"field": 4, "cls": 4}.
    for (const QString& key : state_.studentValueKeysForFieldId(fieldId)) keys.push_back(key.toStdString());
    if (!state_.studentValues.is_object()) state_.studentValues = Json::object();
    bool changed = false;
    QStringList studentIds;
    studentIds.reserve(writes.size());
    // These point into the state, so the loop below may change rows but must not add or remove
    // students.
    const std::vector<Json*> rows = studentRowsOf(state_.studentValues, writes);
    for (qsizetype at = 0; at < writes.size(); ++at) {
        const auto& [studentId, value] = writes[at];
        Json& values = *rows[static_cast<std::size_t>(at)];
        // A student just added arrives here as null.
        if (!values.is_object()) {
            values = Json::object();
            changed = true;
        }
        // Each key of each student holds a copy of its own: a JSON value is copied whole.
        for (const std::string& key : keys) {
            const auto found = values.find(key);
            // A missing key is written even when the value is null. The stored null then makes
            // getStudentValue return null instead of the starting value.
            if (found != values.end() && *found == value) continue;
            values[key] = value;
            changed = true;
        }
        // The call stands before the || so that it runs even when changed is already true; the
        // same holds for touch below.
        changed = dropStudentError(state_.studentValidationErrors, studentId, fieldId) || changed;
        studentIds << studentId;
    }
    changed = touch(studentIds) || changed;
    publishEditInPlace({.scope = InlineFillChange::Scope::studentValues, .fieldId = fieldId, .studentIds = studentIds},
                       changed);
}

// Stamps are kept under the class selector's id, whichever field was edited, so without a class
// selector there is nothing to stamp.
bool InlineFillController::touch(const QStringList& studentIds) {
    const FormField* selector = state_.findClassSelectorField();
    if (!selector) return false;
    // Read once, so all students of a batch carry the same time.
    const Timestamp now = services_.clock.now().toUtc();
    const StudentFieldInputState touchedNow{.touched = true, .lastChangedAt = now};
    // Stamping many students at once (a class prefilled, a bulk choice), those stamped already are
    // found in one walk of the states instead of a walk for each; the others are added unsought.
    std::optional<QSet<QString>> stamped;
    if (studentIds.size() > 1) {
        stamped.emplace();
        stamped->reserve(state_.studentInputStates.size() + studentIds.size());
        for (const auto& entry : state_.studentInputStates) stamped->insert(entry.first);
    }
    bool changed = false;
    for (const QString& studentId : studentIds) {
        FieldInputStates* existing = !stamped || stamped->contains(studentId)
                                         ? state_.studentInputStates.findToChange(studentId)
                                         : nullptr;
        // What the lookups found absent goes last without a second walk.
        if (!existing) {
            // Records the student as present, so an id repeated in the list is found next time
            // instead of appended again.
            if (stamped) stamped->insert(studentId);
            FieldInputStates fields;
            fields.appendNew(selector->id, touchedNow);
            state_.studentInputStates.appendNew(studentId, std::move(fields));
            changed = true;
            continue;
        }
        StudentFieldInputState* field = existing->findToChange(selector->id);
        // Holds for an id repeated in the batch: its second stamp equals the first and is not a
        // change.
        if (field && *field == touchedNow) continue;
        if (field)
            *field = touchedNow;
        else
            existing->appendNew(selector->id, touchedNow);
        changed = true;
    }
    return changed;
}

// A stored value wins, a stored null included. The starting value is given only when none of the
// keys exists and the id is one of the per-student fields; other ids give null.
Json InlineFillController::getStudentValue(const QString& studentId, const QString& fieldId) const {
    const Json& values = jsonMember(state_.studentValues, studentId.toStdString().c_str());
    if (values.is_object()) {
        for (const QString& key : state_.studentValueKeysForFieldId(fieldId)) {
            const auto found = values.find(key.toStdString());
            if (found != values.end()) return *found;
        }
    }
    for (const FormField& field : state_.perStudentFields()) {
        if (field.id == fieldId) return startingValueForField(field);
    }
    return nullptr;
}

// A blank note removes the entry instead of storing it. Other text is kept untrimmed, so spaces at
// its ends survive while the teacher types.
void InlineFillController::updateStudentNote(const QString& studentId, const QString& note) {
    bool changed = false;
    if (isBlank(note)) {
        changed = state_.studentNotes.remove(studentId) > 0;
    } else {
        const auto found = state_.studentNotes.constFind(studentId);
        changed = found == state_.studentNotes.constEnd() || *found != note;
        if (changed) state_.studentNotes.insert(studentId, note);
    }
    publishEditInPlace({.scope = InlineFillChange::Scope::studentNote, .studentIds = {studentId}}, changed);
}

void InlineFillController::setStudentNoteRowExpanded(const QString& rowKey, bool expanded) {
    InlineFillState next = state_;
    if (expanded) {
        next.expandedNoteRows.insert(rowKey);
    } else {
        next.expandedNoteRows.remove(rowKey);
    }
    // Goes through setState, not publishEdit as an edit does, because open rows are not part of
    // the draft.
    setState(std::move(next));
}

void InlineFillController::selectClass(const QString& classId) {
    if (state_.selectedClassId == classId) return;
    InlineFillState next = state_;
    const std::optional<ClassSelectorFieldConfig>& config = classSelectorConfig();
    // The new class's students are handed over as a callback, so they are read only if it is
    // called. The defaults are worked out from the state as it was before the switch.
    next.studentValues =
        withStudentDefaults(state_, config, [&] { return activeStudentsOf(classId); }, state_.studentValues)
            .studentValues;
    const auto selector = state_.classSelectorField();
    // Records compiled for the previous class would otherwise be carried into the new one; after
    // this the payload is empty again.
    if (selector && config && config->recordsCompiler.enabled)
        next.commonValues.erase(selector->id.toStdString());
    next.selectedClassId = classId;
    publishEdit(std::move(next));
}

// Keeps the last parsed configuration together with the options it came from and parses again only
// when those differ. The reference therefore holds only until a later call sees other options.
const std::optional<ClassSelectorFieldConfig>& InlineFillController::classSelectorConfig() const {
    // Gives the returned reference something lasting to refer to when the template has no class
    // selector.
    static const std::optional<ClassSelectorFieldConfig> kNone;
    const FormField* field = state_.findClassSelectorField();
    if (!field) return kNone;
    // Options that give no configuration are remembered as well, so they are not parsed on every
    // call.
    if (!selectorConfig_ || !jsonIdentical(selectorConfig_->first, field->options))
        selectorConfig_.emplace(field->options, state_.classSelectorConfig());
    return selectorConfig_->second;
}

// A failed read is logged and gives an empty list, so callers carry on as with a class without
// students. Inactive students are left out and the order of the service is kept.
QList<Student> InlineFillController::activeStudentsOf(const QString& classId) {
    const auto students = services_.students.getStudentsByClassGroup(classId);
    if (students.isFailure()) {
        log(QStringLiteral("InlineFill: students not read | classId=") + classId, kValueUpdatesLog,
            LogLevel::warning, toText(students.error()));
        return {};
    }
    QList<Student> active;
    for (const Student& student : students.value()) {
        if (student.isActive) active.append(student);
    }
    return active;
}

}  // namespace sk
