/*
 * Converts a fields list's answers, notes and input states between the payload struct and the JSON
 * map kept in a record.
 */
#include "domain/entities/fields_list_value_payload.h"

#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"

namespace sk {

Json FieldsListValuePayload::toMap() const {
    Json notes = Json::object();
    for (const auto& [itemId, note] : notesByItemId) notes[itemId.toStdString()] = toJson(note);
    Json map = Json::object();
    map["version"] = 1;
    // The member is public and can hold any JSON, so anything but an object is written as an empty
    // one to keep the stored shape.
    map["valuesByItemId"] = valuesByItemId.is_object() ? valuesByItemId : Json::object();
    map["notesByItemId"] = std::move(notes);
    map["inputStatesByItemId"] = encodeFieldInputStates(inputStatesByItemId);
    return map;
}

FieldsListValuePayload extractFieldsListValuePayload(const Json& value) {
    FieldsListValuePayload payload;
    // Each part below is checked separately, so malformed notes do not cost the answers.
    if (!value.is_object()) return payload;
    const Json values = jsonMember(value, "valuesByItemId");
    if (values.is_object()) payload.valuesByItemId = values;
    const Json notes = jsonMember(value, "notesByItemId");
    if (notes.is_object()) {
        for (const auto& [itemId, note] : notes.items())
            payload.notesByItemId.insert(QString::fromStdString(itemId),
                                         note.is_null() ? QString() : textForm(note));
    }
    payload.inputStatesByItemId = decodeFieldInputStates(jsonMember(value, "inputStatesByItemId"));
    return payload;
}

}  // namespace sk
