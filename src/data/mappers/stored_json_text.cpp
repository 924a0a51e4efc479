#include "data/mappers/stored_json_text.h"

#include "domain/entities/form_note_json.h"

namespace sk {

Json decodeJsonObjectText(const QString& text, const std::string& what) {
    auto value = decodeJsonText(text, what);
    if (!value) return Json::object();
    if (!value->is_object()) throw StoredJsonError("The stored " + what + " is not a JSON object.");
    return std::move(*value);
}

FormNote formNoteFromStoredText(const QString& text, const std::string& owner) {
    const auto json = decodeJsonText(text, "form note of the " + owner);
    return json && json->is_object() ? formNoteFromJson(*json) : FormNote{};
}

CustomHeaderSettings customHeaderSettingsFromStoredText(const QString& text, const std::string& owner) {
    const auto json = decodeJsonText(text, "custom header of the " + owner);
    return json && json->is_object() ? customHeaderSettingsFromJson(*json) : CustomHeaderSettings{};
}

CustomFooterSettings customFooterSettingsFromStoredText(const QString& text, const std::string& owner) {
    const auto json = decodeJsonText(text, "custom footer of the " + owner);
    return json && json->is_object() ? customFooterSettingsFromJson(*json) : CustomFooterSettings{};
}

}  // namespace sk
