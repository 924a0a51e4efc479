#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field_type.h"
#include "domain/schema/class_selector/class_selector_settings.h"
#include "domain/schema/class_selector/records_compiler_config.h"

#include <QString>

#include <optional>

namespace sk {

// The options of a class selector field in the current layout (marked by "version" 3): one
// answer of the slot type per active student, with an optional note. Edit a copy, then take
// `normalized()` of it; the readers and writers below keep the same rules.
struct ClassSelectorFieldConfig {
    ClassSelectorFieldType type = ClassSelectorFieldType::attendance;
    QString label;        // see effectiveLabel
    QString numberLabel;  // blank: the grid's own heading
    QString nameLabel;    // blank: the grid's own heading
    QString noteLabel;
    bool displayLabelInExport = false;
    bool displayDescriptionInExport = false;
    // Every active student's answer is required (no effect for attendance checkboxes).
    bool required = false;
    bool showStudentId = false;
    bool showStudentProfilePictures = false;
    bool allowStudentNote = true;            // always false while the records compiler is enabled
    bool allowNoteImageAttachments = false;  // always false without student notes
    int maxNoteImageAttachments = 1;         // 1..4
    ClassSelectorRecordsCompilerConfig recordsCompiler;
    Json settings = classSelectorDefaultSettingsFor(ClassSelectorFieldType::attendance);
    // The effective label frozen into a saved record's template snapshot.
    std::optional<QString> frozenLabel;

    // Lenient: unknown type names read as attendance (the old "grade" as a dropdown, with the
    // grade scale when it has no choices), wrong shapes read as absent, counts are clamped.
    static ClassSelectorFieldConfig fromMap(const Json& options);
    // The options map, "version" 3 first, keys in their fixed order.
    Json toMap() const;
    // The invariants applied to the values held: notes off while compiling records, images off
    // without notes, the image count clamped, settings normalised for the (maybe new) type.
    // Changing the type keeps the old settings' keys beside the new type's defaults.
    ClassSelectorFieldConfig normalized() const;
    // `normalized().toMap()`, the settings normalised once.
    Json normalizedMap() const;
    // `normalizedMap()` of a configuration whose settings are already normalised for its type
    // (what `normalizeClassSelectorSettings` gives back as it is): they are taken as they are.
    Json normalizedMapOfNormalSettings() const;

    // The frozen label, else the label, else the type's default label (all trimmed).
    QString effectiveLabel() const;
    // The field type of each student's runtime input.
    FormFieldType inputFieldType() const;
    // The answer each student starts with; null when none.
    Json defaultValue() const;

private:
    // The options map with `normalizedSettings` as its settings.
    Json mapWithSettings(Json normalizedSettings) const;
    // `normalized()` with the settings left as they are.
    ClassSelectorFieldConfig normalizedKeepingSettings() const;
};

// "Checkboxes", "Dropdown", "Star Choices", "Numbers", "Slider", "Text", "Multi-Checkbox".
QString classSelectorDefaultLabel(ClassSelectorFieldType type);

// The current layout: "version" with integer part 3, or else a "fieldType" key.
bool isClassSelectorV3Options(const Json& options);
// The legacy two-slot layout: a "slotA" or "slotB" key.
bool isLegacyClassSelectorOptions(const Json& options);

// What every reader of a class selector field calls: the configuration of current-layout
// options, the default configuration for anything else. Readers that still serve the legacy
// layout test isClassSelectorV3Options first and read the slots instead.
ClassSelectorFieldConfig extractClassSelectorFieldConfig(const Json& options);

}  // namespace sk
