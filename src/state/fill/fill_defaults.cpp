/*
 * Works out what a fill contains before the teacher enters anything, for the common fields and for
 * the students. Common values come from configured initial values alone, while student values also
 * take in the false of a checkbox or toggle that has none. Student defaults are first gathered
 * into one list and then merged into a copy of the given map, where keys already present win.
 * Nothing is kept between calls: the caller puts the results into the session.
 */
#include "state/fill/fill_defaults.h"

#include "core/time/system_time_zone.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "domain/schema/field_value_normalization.h"
#include "domain/schema/selector_runtime_fields.h"

#include <QTimeZone>

#include <string>
#include <utility>
#include <vector>

namespace sk {

Json startingValueForField(const FormField& field) {
    if (auto configured = configuredInitialValueForField(field)) return std::move(*configured);
    // False and not null, because hasMeaningfulDefault accepts a boolean of either value: an
    // untouched checkbox is thus pre-filled as a real "no".
    if (field.type == FormFieldType::checkbox || field.type == FormFieldType::toggle) return false;
    return nullptr;
}

namespace {

// As below, with the class selector's configuration already read from the state.
bool hasMeaningfulDefault(const std::optional<ClassSelectorFieldConfig>& config, const FormField& field,
                          const Json& value) {
    // The slot type decides ahead of the field type here. Without a configuration the field is
    // judged by the rules below like any other.
    if (field.id == kClassSelectorAnswerKey && config)
        return hasMeaningfulClassSelectorDefaultValue(config->type, value);
    switch (field.type) {
        case FormFieldType::checkbox:
        case FormFieldType::toggle:
            return value.is_boolean();
        case FormFieldType::checkboxGroup:
            return value.is_array() && !value.empty();
        case FormFieldType::textInput:
            return value.is_string() && !value.get_ref<const std::string&>().empty();
        default:
            // Zero or an empty text counts as a value for these types; an empty text is turned
            // down for text inputs alone.
            return !value.is_null();
    }
}

}  // namespace

bool hasMeaningfulDefaultValueForField(const InlineFillState& state, const FormField& field,
                                       const Json& value) {
    return hasMeaningfulDefault(field.id == kClassSelectorAnswerKey ? state.classSelectorConfig() : std::nullopt,
                                field, value);
}

Json initialCommonValues(const InlineFillState& state) {
    Json values = Json::object();
    // Looked up once: unless TZ holds the zone read once, every lookup reads the system's settings
    // again.
    const QTimeZone localZone = systemTimeZone();
    for (const FormField& field : state.commonDataFields()) {
        if (auto initial = configuredInitialValueForField(field, Json(), localZone))
            values[field.id.toStdString()] = std::move(*initial);
    }
    return values;
}

StudentDefaults withStudentDefaults(const InlineFillState& state, const QList<Student>& students,
                                    const Json& studentValues) {
    return withStudentDefaults(state, state.classSelectorConfig(), [&students] { return students; }, studentValues);
}

StudentDefaults withStudentDefaults(const InlineFillState& state,
                                    const std::optional<ClassSelectorFieldConfig>& config,
                                    const std::function<QList<Student>()>& students, const Json& studentValues) {
    StudentDefaults result{studentValues.is_object() ? studentValues : Json::object(), false};
    // A field's default is the same for every student, so each is worked out once.
    std::vector<std::pair<std::string, Json>> defaults;
    for (const FormField& field : state.perStudentFields(config)) {
        Json value = startingValueForField(field);
        if (value.is_null() || !hasMeaningfulDefault(config, field, value)) continue;
        defaults.emplace_back(field.id.toStdString(), std::move(value));
    }
    // Leaving here spares the lookup of the students, since `students` is not called before this
    // point.
    if (defaults.empty()) return result;
    for (const Student& student : students()) {
        const std::string studentKey = student.id.toStdString();
        const auto stored = result.studentValues.find(studentKey);
        // With the defaults a = false and b = "x", a student stored as {a: true} ends as {a: true,
        // b: "x"}. A student without an entry, or with one that is not an object, starts from an
        // empty object.
        Json values = stored != result.studentValues.end() && stored->is_object() ? *stored : Json::object();
        bool added = false;
        for (const auto& [key, value] : defaults) {
            if (values.contains(key)) continue;
            values[key] = value;
            added = true;
        }
        // A student who lacked nothing is not written back, so `changed` stays false when no key
        // was added and the caller can leave the session alone.
        if (!added) continue;
        result.studentValues[studentKey] = std::move(values);
        result.changed = true;
    }
    return result;
}

}  // namespace sk
