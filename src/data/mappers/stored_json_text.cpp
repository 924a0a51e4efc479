#include "data/mappers/stored_json_text.h"

#include "domain/common/text_form.h"
#include "domain/entities/custom_footer_settings_json.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/form_note_json.h"

namespace sk {
namespace {

// Reads a JSON text without building it, and answers whether it is an object of objects: the
// shape studentValuesFromStoredText accepts. Far cheaper than decoding, since nothing is kept.
class ObjectOfObjectsCheck final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool string(string_t&) override { return scalar(); }
    bool binary(binary_t&) override { return scalar(); }
    bool start_object(std::size_t) override { return ++depth_ > 0; }
    bool key(string_t&) override { return true; }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override { return ++depth_ > 2; }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // Only inside a student's values (depth 2 and deeper) may anything but an object stand.
    bool scalar() const { return depth_ >= 2; }
    int depth_ = 0;
};

bool isObjectOfObjects(const std::string& text) {
    ObjectOfObjectsCheck check;
    return Json::sax_parse(text, &check);
}

}  // namespace

Json decodeJsonObjectText(const QString& text, const std::string& what) {
    auto value = decodeJsonText(text, what);
    if (!value) return Json::object();
    if (!value->is_object()) throw storedJsonError(what, "is not a JSON object");
    return std::move(*value);
}

Json studentNotesToJson(const QMap<QString, QString>& notes) {
    Json json = Json::object();
    for (auto note = notes.cbegin(); note != notes.cend(); ++note)
        json[note.key().toStdString()] = toJson(note.value());
    return json;
}

QMap<QString, QString> studentNotesFromStoredText(const QString& text, const std::string& owner) {
    QMap<QString, QString> notes;
    const Json stored = decodeJsonObjectText(text, "student notes of the " + owner);
    for (const auto& [studentId, note] : stored.items())
        notes.insert(QString::fromStdString(studentId), note.is_null() ? QString() : textForm(note));
    return notes;
}

Json studentValuesFromStoredText(const QString& text, const std::string& owner) {
    Json values = decodeJsonObjectText(text, "student values of the " + owner);
    for (const auto& [studentId, studentValues] : values.items()) {
        if (!studentValues.is_object())
            throw storedJsonError("values of student " + studentId + " of the " + owner,
                                  "are not a JSON object");
    }
    return values;
}

DeferredJson deferredStudentValuesFromStoredText(const QString& text, const std::string& owner) {
    // A text that fails the check is decoded now, which throws the error the decoding gives.
    if (!text.isEmpty() && !isObjectOfObjects(text.toStdString())) return studentValuesFromStoredText(text, owner);
    return DeferredJson::decodedWhenRead([text, owner] { return studentValuesFromStoredText(text, owner); });
}

StudentInputStates studentInputStatesFromStoredText(const QString& text, const std::string& owner) {
    const auto json = decodeJsonText(text, "input states of the " + owner);
    return json ? decodeStudentInputStates(*json) : StudentInputStates{};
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
