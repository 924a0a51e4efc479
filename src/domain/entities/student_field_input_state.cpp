/*
 * Converts input states to JSON and back, for one state, one student's fields and a whole fill.
 * Encoding passes down from students to fields to stateMap, with a single RepeatedTimeJson handed
 * through so that repeated times reuse their text. Decoding goes down the same levels and skips
 * entries of the wrong kind. encodeStudentInputStatesText writes the same shape straight to text,
 * so a key added to stateMap has to be added there too, and to fromMap to be read back.
 */
#include "domain/entities/student_field_input_state.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/common/json_write.h"
#include "domain/common/ordered_map_json.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

namespace sk {
namespace {

// JSON keys are texts already; the key's text form is the key itself.
QString keyText(const std::string& key) { return QString::fromStdString(key); }

}  // namespace

namespace {

// As `toMap`, a time written a moment ago written again from its kept text.
Json stateMap(const StudentFieldInputState& state, RepeatedTimeJson& times) {
    Json map = Json::object();
    map["touched"] = state.touched;
    if (state.lastChangedAt) map["lastChangedAt"] = times.of(*state.lastChangedAt);
    return map;
}

Json fieldStatesMap(const FieldInputStates& states, RepeatedTimeJson& times) {
    return jsonObjectOf(
        states, [](qsizetype, const QString& fieldId) { return fieldId.toStdString(); },
        [&times](const StudentFieldInputState& state) { return stateMap(state, times); });
}

}  // namespace

Json StudentFieldInputState::toMap() const {
    RepeatedTimeJson times;
    return stateMap(*this, times);
}

StudentFieldInputState StudentFieldInputState::fromMap(const Json& map) {
    StudentFieldInputState state;
    if (!map.is_object()) return state;
    const Json touched = jsonMember(map, "touched");
    // The type check comes first, since get<bool> throws on a value that is no boolean.
    state.touched = touched.is_boolean() && touched.get<bool>();
    const QString time = trimUnicode(textForm(jsonMember(map, "lastChangedAt")));
    if (!time.isEmpty()) state.lastChangedAt = Timestamp::parseIso8601(time);
    return state;
}

Json encodeFieldInputStates(const FieldInputStates& states) {
    RepeatedTimeJson times;
    return fieldStatesMap(states, times);
}

FieldInputStates decodeFieldInputStates(const Json& value) {
    FieldInputStates states;
    if (!value.is_object()) return states;
    for (const auto& [fieldId, state] : value.items()) {
        // An empty object still gives an entry, untouched and without a time; a text, number or
        // list under the field id gives none.
        if (state.is_object()) states.insert(keyText(fieldId), StudentFieldInputState::fromMap(state));
    }
    return states;
}

Json encodeStudentInputStates(const StudentInputStates& states) {
    // A fill stamps the students it changes at once, so their times are mostly one.
    RepeatedTimeJson times;
    return jsonObjectOf(
        states, [](qsizetype, const QString& studentId) { return studentId.toStdString(); },
        [&times](const FieldInputStates& fields) { return fieldStatesMap(fields, times); });
}

// One student "s1" with a touched field "f1" and no time gives {"s1":{"f1":{"touched":true}}}.
std::string encodeStudentInputStatesText(const StudentInputStates& states) {
    RepeatedTimeJson times;
    std::string out = "{";
    bool firstStudent = true;
    for (const auto& [studentId, fields] : states) {
        // The comma goes before each entry but the first, so that none trails at the end, which
        // JSON forbids.
        if (!firstStudent) out += ',';
        firstStudent = false;
        appendJsonString(studentId.toStdString(), out);
        out += ":{";
        bool firstField = true;
        for (const auto& [fieldId, state] : fields) {
            if (!firstField) out += ',';
            firstField = false;
            appendJsonString(fieldId.toStdString(), out);
            out += state.touched ? ":{\"touched\":true" : ":{\"touched\":false";
            if (state.lastChangedAt) {
                out += ",\"lastChangedAt\":";
                // get_ref borrows the string inside the JSON value for the length of this call,
                // without a copy.
                appendJsonString(times.of(*state.lastChangedAt).get_ref<const std::string&>(), out);
            }
            out += '}';
        }
        out += '}';
    }
    out += '}';
    return out;
}

StudentInputStates decodeStudentInputStates(const Json& value) {
    StudentInputStates states;
    if (!value.is_object()) return states;
    for (const auto& [studentId, fields] : value.items()) {
        FieldInputStates decoded = decodeFieldInputStates(fields);
        // A student encoded with no fields, as {}, is dropped here, so an empty entry does not
        // survive a round trip.
        if (!decoded.isEmpty()) states.insert(keyText(studentId), std::move(decoded));
    }
    return states;
}

}  // namespace sk
