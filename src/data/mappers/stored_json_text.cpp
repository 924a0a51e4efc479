/*
 * Decodes the JSON texts kept inside stored records, and builds the JSON that student notes are
 * stored as. Notes, student values and plain objects are read strictly: JSON of another kind
 * throws an error that names the record. Page settings fall back to their defaults instead, and
 * their results are kept per thread by text. Student values can also be checked at once and
 * decoded on first read.
 */
#include "data/mappers/stored_json_text.h"

#include "data/mappers/json_object_of_objects.h"
#include "data/mappers/recent_decodes.h"
#include "domain/common/text_form.h"
#include "domain/entities/custom_footer_settings_json.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/form_note_json.h"

namespace sk {

namespace {

// No value stands for the empty text and becomes an empty object. A JSON null is a value but not
// an object, so it throws like a number or a list would.
Json objectOf(std::optional<Json> value, const std::string& what) {
    if (!value) return Json::object();
    if (!value->is_object()) throw storedJsonError(what, "is not a JSON object");
    return std::move(*value);
}

// The text an empty map or object is stored as, which most records' notes, input states and
// common values are: read as what the JSON reader would give for it, without it.
bool isEmptyObjectText(const QString& text) { return text == QLatin1StringView("{}"); }

// Looks one level down and hands the values back unchanged: {"s1":{}} passes, while {"s1":5}
// throws and names s1.
Json studentValuesOf(Json values, const std::string& owner) {
    for (const auto& [studentId, studentValues] : values.items()) {
        if (!studentValues.is_object())
            throw storedJsonError("values of student " + studentId + " of the " + owner,
                                  "are not a JSON object");
    }
    return values;
}

}  // namespace

Json decodeJsonObjectText(const QString& text, std::string_view what) {
    if (isEmptyObjectText(text)) return Json::object();
    const std::string named(what);
    return objectOf(decodeJsonText(text, named), named);
}

Json studentNotesToJson(const QMap<QString, QString>& notes) {
    Json json = Json::object();
    for (auto note = notes.cbegin(); note != notes.cend(); ++note)
        json[note.key().toStdString()] = toJson(note.value());
    return json;
}

QMap<QString, QString> studentNotesFromStoredText(const QString& text, const std::string& owner) {
    QMap<QString, QString> notes;
    if (isEmptyObjectText(text)) return notes;
    const Json stored = decodeJsonObjectText(text, "student notes of the " + owner);
    // A note of another kind does not fail the record: the number 5, for instance, goes through
    // its text form, and null becomes an empty text.
    for (const auto& [studentId, note] : stored.items())
        notes.insert(QString::fromStdString(studentId), note.is_null() ? QString() : textForm(note));
    return notes;
}

Json studentValuesFromStoredText(const QString& text, const std::string& owner) {
    return studentValuesOf(decodeJsonObjectText(text, "student values of the " + owner), owner);
}

Json studentValuesFromStoredUtf8(QByteArrayView utf8, const std::string& owner) {
    const std::string what = "student values of the " + owner;
    return studentValuesOf(objectOf(decodeJsonUtf8(utf8, what), what), owner);
}

DeferredJson deferredStudentValuesFromStoredUtf8(const StoredUtf8& utf8, const std::string& owner) {
    // A text that fails the check is decoded now, which throws the error the decoding gives.
    if (!utf8.isEmpty() && !isJsonObjectOfObjects(utf8.view())) return studentValuesFromStoredUtf8(utf8.view(), owner);
    // The closure holds its own `utf8` and `owner`, since it can run after the caller's references
    // have ended.
    return DeferredJson::decodedWhenRead([utf8, owner] { return studentValuesFromStoredUtf8(utf8.view(), owner); });
}

StudentInputStates studentInputStatesFromStoredText(const QString& text, const std::string& owner) {
    if (isEmptyObjectText(text)) return {};
    // No object check here, unlike the other per-student maps: whatever JSON was parsed goes to
    // decodeStudentInputStates, which decides what to keep.
    const auto json = decodeJsonText(text, "input states of the " + owner);
    return json ? decodeStudentInputStates(*json) : StudentInputStates{};
}

// A template's page settings are the same texts in every record saved from it.
FormNote formNoteFromStoredText(const QString& text, const std::string& owner) {
    // The text alone is the key. `owner` matters just for the error, and a decode that throws is
    // not kept, so a cached result cannot carry another record's name.
    thread_local RecentDecodes<QString, FormNote> recent;
    return recent.decoded(text, [&] {
        const auto json = decodeJsonText(text, "form note of the " + owner);
        return json && json->is_object() ? formNoteFromJson(*json) : FormNote{};
    });
}

CustomHeaderSettings customHeaderSettingsFromStoredText(const QString& text, const std::string& owner) {
    thread_local RecentDecodes<QString, CustomHeaderSettings> recent;
    // A text such as "[]" gives the default settings, and that default is kept under the text like
    // a decoded value.
    return recent.decoded(text, [&] {
        const auto json = decodeJsonText(text, "custom header of the " + owner);
        return json && json->is_object() ? customHeaderSettingsFromJson(*json) : CustomHeaderSettings{};
    });
}

CustomFooterSettings customFooterSettingsFromStoredText(const QString& text, const std::string& owner) {
    thread_local RecentDecodes<QString, CustomFooterSettings> recent;
    return recent.decoded(text, [&] {
        const auto json = decodeJsonText(text, "custom footer of the " + owner);
        return json && json->is_object() ? customFooterSettingsFromJson(*json) : CustomFooterSettings{};
    });
}

}  // namespace sk
