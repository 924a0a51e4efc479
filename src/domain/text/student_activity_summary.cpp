/*
 * Boils a saved record down to one line of text for one student.
 * buildSavedRecordStudentActivitySummary copies the student's values, note and input states out of
 * the record, then walks the frozen template's fields in their order, class selectors in a first
 * pass and other data fields in a second. A candidate that says something ends the search at once,
 * while the first one that says nothing is kept as the fallback. Both passes read the same
 * StudentData and leave the record unchanged.
 */
#include "domain/text/student_activity_summary.h"

#include "domain/common/json_reader.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "domain/schema/class_selector/legacy_slots.h"
#include "domain/schema/selector_runtime_fields.h"
#include "domain/text/class_selector_value_text.h"
#include "domain/text/field_value_format.h"

namespace sk {
namespace {

// The last resort, reached when neither pass yields even a fallback, as with a template that has
// no data fields.
const QString kNoSummary = QStringLiteral("\u2014");
const QString kLabelSeparator = QStringLiteral(": ");

// One student's share of the record, copied out once so that both passes work on the same data.
struct StudentData {
    Json values;  // field id -> value
    // Unset when the record has no entry for the student. An entry of spaces becomes a set but
    // empty string, which hasNoteText() still counts as no note.
    std::optional<QString> note;
    FieldInputStates inputStates;
};

StudentData studentDataOf(const SavedRecord& record, const QString& studentId) {
    StudentData data;
    data.values = JsonReader(record.valuesByStudentId).object(studentId.toUtf8().constData());
    if (const auto note = record.notesByStudentId.constFind(studentId);
        note != record.notesByStudentId.cend())
        data.note = trimUnicode(*note);
    // Without an entry the input states stay as they were default-made.
    if (const FieldInputStates* states = record.inputStatesByStudentId.find(studentId))
        data.inputStates = *states;
    return data;
}

// Hands out a reference rather than a copy, so the result must not be kept longer than `student`.
const Json& valueOf(const StudentData& student, const QString& key) {
    return jsonMember(student.values, key.toUtf8().constData());
}

// Both sides are trimmed before they are compared, so " (no value) " says nothing either, and
// neither does a typed answer that reads just like the blank text.
bool isMeaningfulDisplayValue(const QString& text, const QString& blankValueText) {
    const QString trimmed = trimUnicode(text);
    return !trimmed.isEmpty() && trimmed != trimUnicode(blankValueText);
}

QString normalizeEmptyDisplayValue(const QString& text, const QString& blankValueText) {
    return isBlank(text) ? blankValueText : text;
}

bool hasMeaningfulSummary(const SavedRecordStudentActivitySummary& summary, const QString& blankValueText) {
    QString shown = summary.displayText;
    // Cuts the label off, so that it cannot pass for an answer: "Mood: Happy" leaves " Happy".
    // Cutting at the first colon keeps a value such as "10:30" whole after a label without one.
    // Text with no colon is tested as it stands.
    if (const qsizetype colon = shown.indexOf(u':'); colon >= 0) shown = shown.mid(colon + 1);
    return isMeaningfulDisplayValue(shown, blankValueText) || summary.hasNoteText();
}

SavedRecordStudentActivitySummary currentLayoutSummary(const QString& blankValueText,
                                                       const FieldSnapshot& field, const StudentData& student,
                                                       const QString& studentId) {
    const ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(field.options);
    // A student with no input state for this field counts as untouched.
    const StudentFieldInputState* state = student.inputStates.find(field.id);
    const ClassSelectorStudentDisplayValue shown = describeClassSelectorStudentDisplayValue(
        config, valueOf(student, kClassSelectorAnswerKey), blankValueText, state && state->touched);

    SavedRecordStudentActivitySummary summary;
    summary.displayText = config.effectiveLabel() + kLabelSeparator + shown.text;
    // With notes turned off, a note in the record is left out here and so cannot make the summary
    // meaningful. The attachment id needs both settings but does not depend on a note text: a
    // student without a note still gets one.
    if (config.allowStudentNote) {
        summary.noteText = student.note;
        if (config.allowNoteImageAttachments)
            summary.noteAttachmentFieldId = buildClassSelectorNoteAttachmentFieldId(field.id, studentId);
    }
    return summary;
}

std::optional<SavedRecordStudentActivitySummary> legacyLayoutSummary(const QString& blankValueText,
                                                                     const FieldSnapshot& field,
                                                                     const StudentData& student) {
    const auto [slotA, slotB] = extractSlotConfigs(field.options);
    QStringList parts;
    for (const auto& [key, slot] :
         {std::pair(QStringLiteral("slotA"), slotA), std::pair(QStringLiteral("slotB"), slotB)}) {
        if (!slot.type) continue;
        // The formatter takes a form field, so the slot is dressed up as one. Its id is the key
        // the student's value is stored under, "slotA" or "slotB".
        FormField slotField;
        slotField.id = key;
        slotField.type = *slot.type;
        slotField.label = slot.effectiveLabel();
        slotField.options = slot.settings;
        slotField.legacyRequired = slot.required;
        const QString formatted =
            formatFormFieldDisplayValue(slotField, valueOf(student, key), blankValueText);
        parts.append(slot.effectiveLabel() + kLabelSeparator +
                     normalizeEmptyDisplayValue(formatted, blankValueText));
    }
    if (parts.isEmpty()) return std::nullopt;
    return SavedRecordStudentActivitySummary{parts.join(QStringLiteral(" \u2022 ")), std::nullopt,
                                             std::nullopt};
}

// Picks the reader by the shape of the options, the current layout being tested first. Options of
// neither shape give no summary, so such a field is passed over instead of ending the search.
std::optional<SavedRecordStudentActivitySummary> buildClassSelectorSummary(const QString& blankValueText,
                                                                           const FieldSnapshot& field,
                                                                           const StudentData& student,
                                                                           const QString& studentId) {
    if (isClassSelectorV3Options(field.options))
        return currentLayoutSummary(blankValueText, field, student, studentId);
    if (isLegacyClassSelectorOptions(field.options))
        return legacyLayoutSummary(blankValueText, field, student);
    return std::nullopt;
}

// Class selectors stay out because the first pass has already been through them by the time this
// is asked.
bool takesPartInGeneralSummary(FormFieldType type) {
    return isDataField(type) && type != FormFieldType::classSelector && type != FormFieldType::fieldsList &&
           type != FormFieldType::statistics;
}

std::optional<SavedRecordStudentActivitySummary> buildGeneralFieldSummary(const QString& blankValueText,
                                                                          const SavedRecord& record,
                                                                          const StudentData& student) {
    std::optional<SavedRecordStudentActivitySummary> first;
    for (const FieldSnapshot& field : record.templateSnapshot.fields) {
        const std::optional<FormFieldType> type = parseFieldSnapshotType(field.type);
        if (!type || !takesPartInGeneralSummary(*type)) continue;
        const Json& value = valueOf(student, field.id);
        // The first field goes through even when null, so there is a label to fall back on; later
        // nulls are skipped before any formatting. With "Name" null and "Age" 7, "Name" becomes
        // the fallback if it formats as blank, and "Age: 7" is returned.
        if (value.is_null() && first) continue;

        const QString trimmedLabel = trimUnicode(field.label);
        const QString label = trimmedLabel.isEmpty() ? displayName(*type) : trimmedLabel;
        // Fields whose type did not parse have been skipped above, which the unchecked dereference
        // counts on.
        const QString shown = normalizeEmptyDisplayValue(
            formatFormFieldDisplayValue(*fieldSnapshotToFormField(field), value, blankValueText),
            blankValueText);
        SavedRecordStudentActivitySummary summary{label + kLabelSeparator + shown, std::nullopt,
                                                  std::nullopt};
        // Tests the value apart from its label, so unlike hasMeaningfulSummary this has no need to
        // look for a colon.
        if (isMeaningfulDisplayValue(shown, blankValueText)) return summary;
        if (!first) first = summary;
    }
    return first;
}

}  // namespace

bool SavedRecordStudentActivitySummary::hasNoteText() const { return noteText && !isBlank(*noteText); }

SavedRecordStudentActivitySummary buildSavedRecordStudentActivitySummary(const QString& blankValueText,
                                                                         const SavedRecord& record,
                                                                         const QString& studentId) {
    const StudentData student = studentDataOf(record, studentId);

    std::optional<SavedRecordStudentActivitySummary> firstClassSelector;
    for (const FieldSnapshot& field : record.templateSnapshot.fields) {
        // An unknown type parses to an empty optional, which is unequal to classSelector, so the
        // field is skipped.
        if (parseFieldSnapshotType(field.type) != FormFieldType::classSelector) continue;
        auto summary = buildClassSelectorSummary(blankValueText, field, student, studentId);
        if (!summary) continue;
        if (hasMeaningfulSummary(*summary, blankValueText)) return *summary;
        if (!firstClassSelector) firstClassSelector = std::move(summary);
    }
    // A class selector that says nothing still wins over a general field with a value; the second
    // pass runs only when no class selector gave a summary.
    if (firstClassSelector) return *firstClassSelector;
    if (auto general = buildGeneralFieldSummary(blankValueText, record, student)) return *general;
    return SavedRecordStudentActivitySummary{kNoSummary, std::nullopt, std::nullopt};
}

}  // namespace sk
