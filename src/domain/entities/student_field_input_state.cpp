#include "domain/entities/student_field_input_state.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

namespace sk {
namespace {

// JSON keys are texts already; the key's text form is the key itself.
QString keyText(const std::string& key) { return QString::fromStdString(key); }

}  // namespace

Json StudentFieldInputState::toMap() const {
    Json map = Json::object();
    map["touched"] = touched;
    putOptional(map, "lastChangedAt", lastChangedAt);
    return map;
}

StudentFieldInputState StudentFieldInputState::fromMap(const Json& map) {
    StudentFieldInputState state;
    if (!map.is_object()) return state;
    const Json touched = jsonMember(map, "touched");
    state.touched = touched.is_boolean() && touched.get<bool>();
    const QString time = trimUnicode(textForm(jsonMember(map, "lastChangedAt")));
    if (!time.isEmpty()) state.lastChangedAt = Timestamp::parseIso8601(time);
    return state;
}

Json encodeFieldInputStates(const FieldInputStates& states) {
    Json map = Json::object();
    for (const auto& [fieldId, state] : states) map[fieldId.toStdString()] = state.toMap();
    return map;
}

FieldInputStates decodeFieldInputStates(const Json& value) {
    FieldInputStates states;
    if (!value.is_object()) return states;
    for (const auto& [fieldId, state] : value.items()) {
        if (state.is_object()) states.insert(keyText(fieldId), StudentFieldInputState::fromMap(state));
    }
    return states;
}

Json encodeStudentInputStates(const StudentInputStates& states) {
    Json map = Json::object();
    for (const auto& [studentId, fields] : states)
        map[studentId.toStdString()] = encodeFieldInputStates(fields);
    return map;
}

StudentInputStates decodeStudentInputStates(const Json& value) {
    StudentInputStates states;
    if (!value.is_object()) return states;
    for (const auto& [studentId, fields] : value.items()) {
        FieldInputStates decoded = decodeFieldInputStates(fields);
        if (!decoded.isEmpty()) states.insert(keyText(studentId), std::move(decoded));
    }
    return states;
}

}  // namespace sk
