#include "domain/entities/fields_list_value_payload.h"

#include "domain/common/text_form.h"

namespace sk {

Json FieldsListValuePayload::toMap() const {
    Json notes = Json::object();
    for (const auto& [itemId, note] : notesByItemId) notes[itemId.toStdString()] = toJson(note);
    Json map = Json::object();
    map["version"] = 1;
    map["valuesByItemId"] = valuesByItemId.is_object() ? valuesByItemId : Json::object();
    map["notesByItemId"] = std::move(notes);
    map["inputStatesByItemId"] = encodeFieldInputStates(inputStatesByItemId);
    return map;
}

FieldsListValuePayload extractFieldsListValuePayload(const Json& value) {
    FieldsListValuePayload payload;
    if (!value.is_object()) return payload;
    const Json values = value.value("valuesByItemId", Json());
    if (values.is_object()) payload.valuesByItemId = values;
    const Json notes = value.value("notesByItemId", Json());
    if (notes.is_object()) {
        for (const auto& [itemId, note] : notes.items())
            payload.notesByItemId.insert(QString::fromStdString(itemId),
                                         note.is_null() ? QString() : textForm(note));
    }
    payload.inputStatesByItemId = decodeFieldInputStates(value.value("inputStatesByItemId", Json()));
    return payload;
}

}  // namespace sk
