/*
 * Turns a form template into a JSON object and back. Writing walks the template member by member,
 * leaves out absent optionals and hands nested parts to their own converters. Reading wraps the
 * object in a small reader that checks a value's kind before converting it, so a wrong kind leads
 * to a fallback instead of an exception from the JSON library. The two directions are tied
 * together just by their key strings and by the byte-array form of images, so a change to either
 * must be made on both sides.
 */
#include "domain/entities/form_template_json.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/entities/custom_footer_settings_json.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/form_field_json.h"
#include "domain/entities/form_note_json.h"
#include "domain/entities/form_template_revision_json.h"

namespace sk {
namespace {

// Reads one object's members by key; each reader gives the fallback for a wrong kind.
class MemberReader {
public:
    // Input that is not an object is replaced by an empty object, so an array, a text or null
    // reads as a template made of defaults. The parentheses matter: with braces the JSON library
    // may take the value as an initializer list and wrap it in an array.
    explicit MemberReader(const Json& json) : json_(json.is_object() ? json : Json::object()) {}

    // Returns a copy, so callers can name it in an if-initializer and loop over it without
    // depending on the reader's storage.
    Json at(const char* key) const { return jsonMember(json_, key); }

    std::optional<QString> text(const char* key) const { return jsonString(at(key)); }
    bool flag(const char* key, bool fallback) const {
        const Json value = at(key);
        // The kind check comes before get, which throws on another kind. Neither 1 nor "true"
        // counts as true here; both give the fallback.
        return value.is_boolean() ? value.get<bool>() : fallback;
    }
    std::optional<std::int64_t> integer(const char* key) const {
        const Json value = at(key);
        // Reals pass this check as well as integers. The result can still be absent for a number,
        // since asInt returns an optional of its own.
        return value.is_number() ? asInt(value) : std::nullopt;
    }
    std::optional<double> real(const char* key) const {
        const Json value = at(key);
        return value.is_number() ? asDouble(value) : std::nullopt;
    }
    std::optional<std::uint32_t> color(const char* key) const {
        const Json value = at(key);
        // A colour given as text is absent; a number still has to get through the normalizer,
        // whose result may be absent too.
        return value.is_number() ? normalizeClassSelectorColorValue(value) : std::nullopt;
    }
    std::optional<QByteArray> bytes(const char* key) const {
        const Json value = at(key);
        // An empty array passes and yields a present but empty byte array, which is different from
        // an absent one.
        if (!value.is_array()) return std::nullopt;
        QByteArray bytes;
        bytes.reserve(static_cast<qsizetype>(value.size()));
        for (const Json& item : value) {
            // The kind is tested first because get would throw on a text. One bad element rejects
            // the whole image: [12, 300] stops at 300 and gives nothing, not a one-byte image. A
            // real such as 12.0 is refused as well.
            if (!item.is_number_integer() || item.get<std::int64_t>() < 0 || item.get<std::int64_t>() > 255)
                return std::nullopt;
            // Values from 128 to 255 may turn negative where char is signed, but the bit pattern
            // is kept; byteList undoes this with its cast to unsigned char.
            bytes.append(static_cast<char>(item.get<std::int64_t>()));
        }
        return bytes;
    }
    std::optional<Timestamp> time(const char* key) const {
        // Two steps can fail, reading a text and parsing it, and both end in an absent time, so
        // callers need a single fallback.
        const auto value = text(key);
        return value ? Timestamp::parseIso8601(*value) : std::nullopt;
    }

private:
    // Held by value because the constructor's conditional yields a temporary, to which a reference
    // member would be left dangling.
    Json json_;
};

Json byteList(const QByteArray& bytes) {
    Json list = Json::array();
    // The cast keeps the numbers in 0..255. Where char is signed, the byte 0xC8 would otherwise be
    // written as -56 instead of 200, and MemberReader::bytes would then refuse the whole image.
    for (const char byte : bytes) list.push_back(static_cast<unsigned char>(byte));
    return list;
}

void putText(Json& json, const char* key, const std::optional<QString>& value) {
    // An absent value leaves the key out instead of writing null. Texts have this helper of their
    // own because a QString goes through toJson.
    if (value) json[key] = toJson(*value);
}

// For optionals whose value the JSON type takes directly, here colours and heights.
template <typename T>
void putValue(Json& json, const char* key, const std::optional<T>& value) {
    if (value) json[key] = *value;
}

}  // namespace

Json formTemplateToJson(const FormTemplate& t) {
    Json json = Json::object();
    json["id"] = toJson(t.id);
    json["title"] = toJson(t.title);
    putText(json, "code", t.code);
    putText(json, "description", t.description);
    putValue(json, "color", t.color);
    json["formNote"] = formNoteToJson(t.formNote);
    // Fields, tags and revisions are written even when empty, as [], and keep their order, which
    // the reader preserves.
    Json fields = Json::array();
    for (const FormField& field : t.fields) fields.push_back(formFieldToJson(field));
    json["fields"] = std::move(fields);
    Json tags = Json::array();
    for (const QString& tag : t.tags) tags.push_back(toJson(tag));
    json["tags"] = std::move(tags);
    json["version"] = t.version;
    json["isPinned"] = t.isPinned;
    json["archived"] = t.archived;
    putText(json, "authorDeviceId", t.authorDeviceId);
    putText(json, "authorName", t.authorName);
    Json revisions = Json::array();
    for (const FormTemplateRevision& revision : t.revisionHistory)
        revisions.push_back(formTemplateRevisionToJson(revision));
    json["revisionHistory"] = std::move(revisions);

    json["headerEnabled"] = t.headerEnabled;
    // A present but empty image is written as [] and so stays distinct from an absent one when
    // read back.
    if (t.headerImage) json["headerImage"] = byteList(*t.headerImage);
    json["customHeaderEnabled"] = t.customHeaderEnabled;
    json["headerImagePickEnabled"] = t.headerImagePickEnabled;
    json["customHeaderSettings"] = customHeaderSettingsToJson(t.customHeaderSettings);
    json["headerFirstPageOnly"] = t.headerFirstPageOnly;
    json["headerDividerEnabled"] = t.headerDividerEnabled;
    json["headerPaddingEnabled"] = t.headerPaddingEnabled;
    json["headerPaddingPx"] = t.headerPaddingPx;
    json["headerDividerLengthPercent"] = t.headerDividerLengthPercent;
    putValue(json, "headerDividerColorValue", t.headerDividerColorValue);

    json["footerEnabled"] = t.footerEnabled;
    json["customFooterEnabled"] = t.customFooterEnabled;
    json["footerImagePickEnabled"] = t.footerImagePickEnabled;
    json["customFooterSettings"] = customFooterSettingsToJson(t.customFooterSettings);
    if (t.footerImage) json["footerImage"] = byteList(*t.footerImage);
    json["footerFirstPageOnly"] = t.footerFirstPageOnly;
    json["footerDividerEnabled"] = t.footerDividerEnabled;
    json["footerPaddingEnabled"] = t.footerPaddingEnabled;
    json["footerPaddingPx"] = t.footerPaddingPx;
    json["footerDividerLengthPercent"] = t.footerDividerLengthPercent;
    putValue(json, "footerDividerColorValue", t.footerDividerColorValue);

    json["pageNumbersEnabled"] = t.pageNumbersEnabled;
    json["showFormTitleInPdf"] = t.showFormTitleInPdf;
    putValue(json, "backgroundStartColorValue", t.backgroundStartColorValue);
    putValue(json, "backgroundEndColorValue", t.backgroundEndColorValue);
    putValue(json, "headerHeightPt", t.headerHeightPt);
    putValue(json, "footerHeightPt", t.footerHeightPt);
    putValue(json, "oneLineExportHeightPt", t.oneLineExportHeightPt);
    json["createdAt"] = timeToJson(t.createdAt);
    json["updatedAt"] = timeToJson(t.updatedAt);
    putOptional(json, "deletedAt", t.deletedAt);
    return json;
}

// Starts from a default template and overwrites it member by member. The order is free except for
// the times, where the update time falls back on the creation time.
FormTemplate formTemplateFromJson(const Json& json, const Clock& clock) {
    const MemberReader in(json);
    FormTemplate t;
    t.id = in.text("id").value_or(QString());
    t.title = in.text("title").value_or(QString());
    t.code = in.text("code");
    t.description = in.text("description");
    t.color = in.color("color");
    // Without an object under the key, the note stays as the default template has it; the header
    // and footer settings below follow the same rule.
    if (const Json note = in.at("formNote"); note.is_object()) t.formNote = formNoteFromJson(note);
    if (const Json fields = in.at("fields"); fields.is_array()) {
        for (const Json& field : fields) {
            // Elements that are not objects are skipped and the rest close up: an object, 5 and
            // another object give two fields in their original order.
            if (field.is_object()) t.fields.append(formFieldFromJson(field));
        }
    }
    if (const Json tags = in.at("tags"); tags.is_array()) {
        for (const Json& tag : tags) {
            // Tags that are not texts are dropped one by one, without losing the others.
            if (const auto text = jsonString(tag)) t.tags.append(*text);
        }
    }
    t.version = in.integer("version").value_or(1);
    t.isPinned = in.flag("isPinned", false);
    t.archived = in.flag("archived", false);
    t.authorDeviceId = in.text("authorDeviceId");
    t.authorName = in.text("authorName");
    if (const Json revisions = in.at("revisionHistory"); revisions.is_array()) {
        for (const Json& revision : revisions) {
            // The clock goes along because a revision without a readable timestamp takes its time
            // from it.
            if (revision.is_object()) t.revisionHistory.append(formTemplateRevisionFromJson(revision, clock));
        }
    }

    t.headerEnabled = in.flag("headerEnabled", false);
    t.headerImage = in.bytes("headerImage");
    t.customHeaderEnabled = in.flag("customHeaderEnabled", false);
    t.headerImagePickEnabled = in.flag("headerImagePickEnabled", false);
    if (const Json header = in.at("customHeaderSettings"); header.is_object())
        t.customHeaderSettings = customHeaderSettingsFromJson(header);
    // Unlike the other header flags, this one defaults to true, as does its footer counterpart, so
    // older or partial input without the key keeps the header to the first page.
    t.headerFirstPageOnly = in.flag("headerFirstPageOnly", true);
    t.headerDividerEnabled = in.flag("headerDividerEnabled", false);
    t.headerPaddingEnabled = in.flag("headerPaddingEnabled", false);
    // The fallbacks for padding and divider length are repeated in the footer block; both blocks
    // use 35 and 100.
    t.headerPaddingPx = static_cast<int>(in.integer("headerPaddingPx").value_or(35));
    t.headerDividerLengthPercent = static_cast<int>(in.integer("headerDividerLengthPercent").value_or(100));
    t.headerDividerColorValue = in.color("headerDividerColorValue");

    t.footerEnabled = in.flag("footerEnabled", false);
    t.customFooterEnabled = in.flag("customFooterEnabled", false);
    t.footerImagePickEnabled = in.flag("footerImagePickEnabled", false);
    if (const Json footer = in.at("customFooterSettings"); footer.is_object())
        t.customFooterSettings = customFooterSettingsFromJson(footer);
    t.footerImage = in.bytes("footerImage");
    t.footerFirstPageOnly = in.flag("footerFirstPageOnly", true);
    t.footerDividerEnabled = in.flag("footerDividerEnabled", false);
    t.footerPaddingEnabled = in.flag("footerPaddingEnabled", false);
    t.footerPaddingPx = static_cast<int>(in.integer("footerPaddingPx").value_or(35));
    t.footerDividerLengthPercent = static_cast<int>(in.integer("footerDividerLengthPercent").value_or(100));
    t.footerDividerColorValue = in.color("footerDividerColorValue");

    t.pageNumbersEnabled = in.flag("pageNumbersEnabled", false);
    t.showFormTitleInPdf = in.flag("showFormTitleInPdf", false);
    t.backgroundStartColorValue = in.color("backgroundStartColorValue");
    t.backgroundEndColorValue = in.color("backgroundEndColorValue");
    t.headerHeightPt = in.real("headerHeightPt");
    t.footerHeightPt = in.real("footerHeightPt");
    t.oneLineExportHeightPt = in.real("oneLineExportHeightPt");
    // The argument of value_or is evaluated first, so the clock is read even when a creation time
    // is present.
    t.createdAt = in.time("createdAt").value_or(clock.now()).toUtc();
    // Needs createdAt to be set already. With both times missing, the two are equal, because the
    // clock is not read again here.
    t.updatedAt = in.time("updatedAt").value_or(t.createdAt).toUtc();
    t.deletedAt = in.time("deletedAt");
    return t;
}

}  // namespace sk
