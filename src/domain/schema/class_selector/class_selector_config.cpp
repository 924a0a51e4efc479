/*
 * Reads, normalises and writes the options of a class selector field. `fromMap` builds a
 * configuration from loose JSON, and the map writers turn one back into the version 3 layout
 * through the shared `mapWithSettings`. The rules that tie fields together (the records compiler
 * switches notes off, missing notes switch images off) are applied both on reading and in
 * `normalizedKeepingSettings`, so a change to one needs the same change in the other. Settings are
 * normalised per type by normalizeClassSelectorSettings.
 */
#include "domain/schema/class_selector/class_selector_config.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/class_selector_values.h"

#include <cmath>

namespace sk {
namespace {

// The order here is the order in which the choices are added to the settings.
const char* const kGradeChoices[] = {"A+", "A", "A-", "B+", "B", "B-", "C+", "C", "C-", "D", "F"};

std::optional<QString> optionalConfigText(const Json& value) {
    if (value.is_null()) return std::nullopt;
    return textForm(value);
}

// A value of the wrong shape counts as absent: the text "false" with `whenAbsent` true gives true.
bool flag(const Json& map, const char* key, bool whenAbsent) {
    const Json value = jsonMember(map, key);
    return value.is_boolean() ? value.get<bool>() : whenAbsent;
}

// Old grade fields kept their scale implicit; it becomes their choices.
Json withGradeChoices(Json settings) {
    // A grade field that already lists choices keeps them; the scale fills in only when none can
    // be read.
    if (!asStringList(jsonMember(settings, "choices")).isEmpty()) return settings;
    Json choices = Json::array();
    for (const char* grade : kGradeChoices) choices.push_back(grade);
    settings["choices"] = std::move(choices);
    return settings;
}

}  // namespace

ClassSelectorFieldConfig ClassSelectorFieldConfig::fromMap(const Json& options) {
    ClassSelectorFieldConfig config;
    // Anything without content gives the default configuration, an attendance selector with its
    // default settings.
    if (!options.is_object() || options.empty()) return config;
    const Json storedSettings = jsonMember(options, "settings");
    Json settings = storedSettings.is_object() ? storedSettings : Json::object();
    const std::optional<QString> typeText = optionalConfigText(jsonMember(options, "fieldType"));
    config.type = parseClassSelectorFieldType(typeText).value_or(ClassSelectorFieldType::attendance);
    // Tests the stored text, since the parsed type no longer tells an old grade field from an
    // ordinary dropdown. It must run before the settings are normalised: normalising fills missing
    // choices with "Option 1" and "Option 2", and the grade scale would then find the list already
    // taken.
    if (typeText && trimUnicode(*typeText) == QLatin1String("grade")) settings = withGradeChoices(settings);
    config.settings = normalizeClassSelectorSettings(config.type, settings);
    const Json compiler = jsonMember(options, "recordsCompiler");
    config.recordsCompiler =
        ClassSelectorRecordsCompilerConfig::fromMap(compiler.is_object() ? compiler : Json());
    // Depends on `recordsCompiler` being read above. An enabled compiler wins over a stored true;
    // with the compiler off, an absent flag means notes are allowed.
    config.allowStudentNote = !config.recordsCompiler.enabled && flag(options, "allowStudentNote", true);
    config.label = optionalConfigText(jsonMember(options, "label")).value_or(QString());
    config.numberLabel = optionalConfigText(jsonMember(options, "numberLabel")).value_or(QString());
    config.nameLabel = optionalConfigText(jsonMember(options, "nameLabel")).value_or(QString());
    config.noteLabel = optionalConfigText(jsonMember(options, "noteLabel")).value_or(QString());
    config.displayLabelInExport = flag(options, "displayLabelInExport", false);
    config.displayDescriptionInExport = flag(options, "displayDescriptionInExport", false);
    config.required = flag(options, "required", false);
    config.showStudentId = flag(options, "showStudentId", false);
    config.showStudentProfilePictures = flag(options, "showStudentProfilePictures", false);
    const Json images = jsonMember(options, "allowNoteImageAttachments");
    // Uses the note flag just worked out, not the stored one, so images also go off when the
    // compiler has switched notes off.
    config.allowNoteImageAttachments = config.allowStudentNote && images.is_boolean() && images.get<bool>();
    config.maxNoteImageAttachments =
        normalizeClassSelectorNoteImageCount(jsonMember(options, "maxNoteImageAttachments"));
    // Kept optional, unlike the labels above, so that a field that was never frozen writes no
    // "frozenLabel" key.
    config.frozenLabel = optionalConfigText(jsonMember(options, "frozenLabel"));
    return config;
}

// Normalises the settings, and the writer below adjusts the image flag and count, but
// `allowStudentNote` goes out as held. The rule that the compiler switches notes off is applied by
// `normalizedMap`.
Json ClassSelectorFieldConfig::toMap() const { return mapWithSettings(normalizeClassSelectorSettings(type, settings)); }

// Calls the writer directly, as going through `toMap` would normalise the settings a second time.
// Moving them out of the local copy is fine because `mapWithSettings` takes settings only from its
// argument.
Json ClassSelectorFieldConfig::normalizedMap() const {
    ClassSelectorFieldConfig config = normalized();
    Json settingsOnce = std::move(config.settings);
    return config.mapWithSettings(std::move(settingsOnce));
}

Json ClassSelectorFieldConfig::mapWithSettings(Json normalizedSettings) const {
    Json map = Json::object();
    // The mark that isClassSelectorV3Options looks for when the map is read again.
    map["version"] = 3;
    map["fieldType"] = toJson(classSelectorFieldTypeName(type));
    map["label"] = toJson(label);
    map["numberLabel"] = toJson(numberLabel);
    map["nameLabel"] = toJson(nameLabel);
    map["noteLabel"] = toJson(noteLabel);
    map["displayLabelInExport"] = displayLabelInExport;
    map["displayDescriptionInExport"] = displayDescriptionInExport;
    map["required"] = required;
    map["showStudentId"] = showStudentId;
    map["showStudentProfilePictures"] = showStudentProfilePictures;
    map["allowStudentNote"] = allowStudentNote;
    // Applied again here because `toMap` may be called on a configuration that was edited but not
    // normalised.
    map["allowNoteImageAttachments"] = allowStudentNote && allowNoteImageAttachments;
    map["maxNoteImageAttachments"] = normalizeClassSelectorNoteImageCount(maxNoteImageAttachments);
    map["recordsCompiler"] = recordsCompiler.toMap();
    map["settings"] = std::move(normalizedSettings);
    if (frozenLabel) map["frozenLabel"] = toJson(*frozenLabel);
    return map;
}

// For callers that already hold normalised settings: every other rule is applied, and the settings
// are passed on unchecked. With settings that are not normal for the type, the map would carry
// them as they are.
Json ClassSelectorFieldConfig::normalizedMapOfNormalSettings() const {
    ClassSelectorFieldConfig config = normalizedKeepingSettings();
    Json settingsAsGiven = std::move(config.settings);
    return config.mapWithSettings(std::move(settingsAsGiven));
}

ClassSelectorFieldConfig ClassSelectorFieldConfig::normalizedKeepingSettings() const {
    ClassSelectorFieldConfig config = *this;
    config.recordsCompiler = recordsCompiler.normalized();
    config.allowStudentNote = allowStudentNote && !recordsCompiler.enabled;
    // Has to follow the line above, as it reads the new note flag. With the compiler enabled and
    // both flags true, notes become false first and images then follow.
    config.allowNoteImageAttachments = allowNoteImageAttachments && config.allowStudentNote;
    config.maxNoteImageAttachments = normalizeClassSelectorNoteImageCount(maxNoteImageAttachments);
    return config;
}

ClassSelectorFieldConfig ClassSelectorFieldConfig::normalized() const {
    ClassSelectorFieldConfig config = normalizedKeepingSettings();
    // Uses the current type, so after a type change the new type's defaults are added here and the
    // old keys stay beside them.
    config.settings = normalizeClassSelectorSettings(type, settings);
    return config;
}

QString ClassSelectorFieldConfig::effectiveLabel() const {
    // A blank frozen label is passed over like an absent one, so the result falls through to the
    // live label and then to the type's name.
    if (frozenLabel && !isBlank(*frozenLabel)) return trimUnicode(*frozenLabel);
    if (!isBlank(label)) return trimUnicode(label);
    return classSelectorDefaultLabel(type);
}

FormFieldType ClassSelectorFieldConfig::inputFieldType() const {
    switch (type) {
        case ClassSelectorFieldType::attendance:
            return FormFieldType::checkbox;
        case ClassSelectorFieldType::dropdown:
        case ClassSelectorFieldType::starChoices:
            return FormFieldType::dropdown;
        case ClassSelectorFieldType::numeric:
            return FormFieldType::number;
        case ClassSelectorFieldType::slider:
            return FormFieldType::slider;
        case ClassSelectorFieldType::text:
            return FormFieldType::textInput;
        case ClassSelectorFieldType::multiCheckbox:
            return FormFieldType::checkboxGroup;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new type is not handled.
    return FormFieldType::checkbox;
}

Json ClassSelectorFieldConfig::defaultValue() const {
    return normalizeClassSelectorDefaultValue(type, jsonMember(settings, "defaultValue"), settings);
}

QString classSelectorDefaultLabel(ClassSelectorFieldType type) {
    switch (type) {
        case ClassSelectorFieldType::attendance:
            return QStringLiteral("Checkboxes");
        case ClassSelectorFieldType::dropdown:
            return QStringLiteral("Dropdown");
        case ClassSelectorFieldType::starChoices:
            return QStringLiteral("Star Choices");
        case ClassSelectorFieldType::numeric:
            return QStringLiteral("Numbers");
        case ClassSelectorFieldType::slider:
            return QStringLiteral("Slider");
        case ClassSelectorFieldType::text:
            return QStringLiteral("Text");
        case ClassSelectorFieldType::multiCheckbox:
            return QStringLiteral("Multi-Checkbox");
    }
    return {};
}

bool isClassSelectorV3Options(const Json& options) {
    if (!options.is_object()) return false;
    const Json version = jsonMember(options, "version");
    // Only the integer part counts: 3.7 passes and 2.9 does not, nor does the text "3". Options
    // failing this test still pass when they have a "fieldType" key, whatever their version.
    if (version.is_number() && std::trunc(version.get<double>()) == 3.0) return true;
    return options.contains("fieldType");
}

// Looks only at the slot keys, so options holding both "slotA" and "fieldType" satisfy this test
// and the current-layout test. The order in which a caller asks decides which layout is read.
bool isLegacyClassSelectorOptions(const Json& options) {
    return options.is_object() && (options.contains("slotA") || options.contains("slotB"));
}

ClassSelectorFieldConfig extractClassSelectorFieldConfig(const Json& options) {
    return isClassSelectorV3Options(options) ? ClassSelectorFieldConfig::fromMap(options)
                                             : ClassSelectorFieldConfig();
}

}  // namespace sk
