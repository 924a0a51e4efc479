/*
 * Turns catalog entries, their fields and whole manifests into JSON and back. The readers throw at
 * the first bad value, from whatever depth, and the public functions run them inside
 * readTemplateCatalogJson to hand back a Result. On the writing side one template per type lists
 * the members and drives a sink, which either fills a Json object or appends compact text, so both
 * outputs share one list. A third path applies the reading rules to an entry already in memory; a
 * change to how a member is read has to be made there too.
 */
#include "application/catalog/template_catalog_json.h"

#include "application/catalog/template_catalog_json_values.h"
#include "application/catalog/template_catalog_source_field_reading.h"
#include "domain/common/json_fields.h"
#include "domain/common/json_error.h"
#include "domain/common/text_form.h"
#include "domain/entities/form_template_revision_json.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace sk::catalog_json {

namespace {

// The revision parser reports trouble by throwing JsonError. It is rethrown as the catalog's own
// failure, so that a bad revision leaves by the same route as any other bad member.
FormTemplateRevision readRevision(const Json& json, const Clock& clock) {
    try {
        return formTemplateRevisionFromJson(json, clock);
    } catch (const JsonError& error) {
        throw TemplateCatalogReadFailure{TemplateCatalogFormatError::type(error.message)};
    }
}

// Works on its own copy of the field: a blank id or type throws, and a blank optional text becomes
// unset.
TemplateCatalogSourceField sourceFieldAsRead(TemplateCatalogSourceField field) {
    field.id = requiredTrimmed(field.id, "id");
    field.type = requiredTrimmed(field.type, "type");
    field.requiredness = optionalTrimmed(field.requiredness);
    if (!field.options.is_object()) field.options = Json::object();
    field.label = optionalTrimmed(field.label);
    field.description = optionalTrimmed(field.description);
    field.moreInfo = optionalTrimmed(field.moreInfo);
    // An optional that holds a JSON null would be written as a key with null, while an unset one
    // leaves its key out. Resetting it keeps the rule that the member never holds a null.
    if (field.defaultValue && field.defaultValue->is_null()) field.defaultValue.reset();
    field.conditionalFieldId = optionalTrimmed(field.conditionalFieldId);
    if (field.conditionalValue && field.conditionalValue->is_null()) field.conditionalValue.reset();
    return field;
}

}  // namespace

TemplateCatalogSourceField readSourceField(const Json& json) { return SourceFieldReading::of(json).finish(); }

// Reads the members one after another and stops at the first that throws, so the order of these
// lines decides which failure is reported for an entry with several. entryAsRead relies on the
// same order.
TemplateCatalogEntry readEntry(const Json& json, const Clock& clock) {
    TemplateCatalogEntry entry;
    entry.id = requiredText(json, "id");
    entry.title = requiredText(json, "title");
    entry.code = compactCode(json, "code");
    entry.colorValue = number(json, "colorValue");
    entry.description = requiredText(json, "description");
    entry.assetPath = requiredText(json, "assetPath");
    // An absent key arrives here as a JSON null, so a missing, null or unknown tier ends as basic
    // instead of failing the entry.
    const Json& tier = member(json, "packTier");
    entry.packTier = !tier.is_null() && textForm(tier) == QLatin1String("professional") ? TemplateCatalogPackTier::professional
                                                                                       : TemplateCatalogPackTier::basic;
    entry.category = requiredText(json, "category");
    entry.tags = textList(json, "tags");
    entry.highlights = textList(json, "highlights");
    entry.iconName = requiredText(json, "iconName");
    entry.authorName = requiredText(json, "authorName");
    entry.createdAt = requiredDate(json, "createdAt");
    entry.publishedAt = requiredDate(json, "publishedAt");
    // The reference points into the document, or at the shared null of member, so the list is not
    // copied. Anything but an array leaves the history empty.
    if (const Json& revisions = member(json, "revisionHistory"); revisions.is_array()) {
        for (const Json& revision : revisions) {
            if (revision.is_object()) entry.revisionHistory << readRevision(revision, clock);
        }
    }
    // The default covers an absent or null count only; a count of another JSON kind, such as a
    // string, has already thrown inside number.
    entry.fieldCount = number(json, "fieldCount").value_or(0);
    entry.templateCount = number(json, "templateCount").value_or(1);
    entry.bundledFormTitles = textList(json, "bundledFormTitles");
    entry.bundledGroupNames = textList(json, "bundledGroupNames");
    entry.archiveSha256 = requiredText(json, "archiveSha256");
    entry.primaryTemplateId = requiredText(json, "primaryTemplateId");
    if (const Json& fields = member(json, "fields"); fields.is_array()) {
        for (const Json& field : fields)
            if (field.is_object()) entry.fields << readSourceField(field);
    }
    entry.previewAssetPath = optionalText(json, "previewAssetPath");
    return entry;
}

namespace {

// Member by member in readEntry's order, so that the first failure is the one it meets. Texts
// are trimmed as they stand (a text's JSON gives it back unchanged); dates and revisions, which
// their text forms can change, go through them.
TemplateCatalogEntry entryAsRead(TemplateCatalogEntry entry, const Clock& clock) {
    entry.id = requiredTrimmed(entry.id, "id");
    entry.title = requiredTrimmed(entry.title, "title");
    entry.code = optionalTrimmed(entry.code);
    // Done after trimming, since optionalTrimmed leaves the case alone; compactCode does the same
    // when reading, so " ab1 " ends as "AB1" on both paths.
    if (entry.code) *entry.code = entry.code->toUpper();
    entry.description = requiredTrimmed(entry.description, "description");
    entry.assetPath = requiredTrimmed(entry.assetPath, "assetPath");
    entry.category = requiredTrimmed(entry.category, "category");
    entry.tags = trimmedTexts(entry.tags);
    entry.highlights = trimmedTexts(entry.highlights);
    entry.iconName = requiredTrimmed(entry.iconName, "iconName");
    entry.authorName = requiredTrimmed(entry.authorName, "authorName");
    entry.createdAt = requiredDateValue(timeToJson(entry.createdAt), "createdAt");
    entry.publishedAt = requiredDateValue(timeToJson(entry.publishedAt), "publishedAt");
    for (FormTemplateRevision& revision : entry.revisionHistory)
        revision = readRevision(formTemplateRevisionToJson(revision), clock);
    entry.bundledFormTitles = trimmedTexts(entry.bundledFormTitles);
    entry.bundledGroupNames = trimmedTexts(entry.bundledGroupNames);
    entry.archiveSha256 = requiredTrimmed(entry.archiveSha256, "archiveSha256");
    entry.primaryTemplateId = requiredTrimmed(entry.primaryTemplateId, "primaryTemplateId");
    // Each field is moved out, normalised and put back in its place, which keeps the order and
    // avoids copying its texts and JSON values. If one throws, the half-processed entry is local
    // to this call and is dropped with it.
    for (TemplateCatalogSourceField& field : entry.fields) field = sourceFieldAsRead(std::move(field));
    entry.previewAssetPath = optionalTrimmed(entry.previewAssetPath);
    return entry;
}

}  // namespace

}  // namespace sk::catalog_json

namespace sk {

namespace {

// The written members of a field and of an entry, in their order, once for both writers: the
// sink that builds the JSON value and the one that writes its compact text straight.
template <class Sink>
void writeSourceField(Sink& out, const TemplateCatalogSourceField& field) {
    // In the text output each call becomes the next member, so moving a line changes the bytes
    // written. A field with neither requiredness nor label gets "requiredness":null but no "label"
    // key at all.
    out.text("id", field.id);
    out.text("type", field.type);
    out.textOrNull("requiredness", field.requiredness);
    out.optionalText("label", field.label);
    out.optionalText("description", field.description);
    out.optionalText("moreInfo", field.moreInfo);
    out.flag("required", field.required);
    if (field.defaultValue) out.json("defaultValue", *field.defaultValue);
    out.json("options", field.options);
    out.number("order", field.order);
    out.optionalText("conditionalFieldId", field.conditionalFieldId);
    if (field.conditionalValue) out.json("conditionalValue", *field.conditionalValue);
}

// Each value goes to the sink under the key readEntry looks for, so a renamed key must change in
// both places. The sink must offer every call used here, with the same meaning in both sink
// classes.
template <class Sink>
void writeEntry(Sink& out, const TemplateCatalogEntry& entry) {
    out.text("id", entry.id);
    out.text("title", entry.title);
    out.optionalText("code", entry.code);
    if (entry.colorValue) out.number("colorValue", *entry.colorValue);
    out.text("description", entry.description);
    out.text("assetPath", entry.assetPath);
    out.text("packTier", templateCatalogPackTierName(entry.packTier));
    out.text("category", entry.category);
    out.texts("tags", entry.tags);
    out.texts("highlights", entry.highlights);
    out.text("iconName", entry.iconName);
    out.text("authorName", entry.authorName);
    out.time("createdAt", entry.createdAt);
    out.time("publishedAt", entry.publishedAt);
    // Revisions have a writer that makes Json values only, so this list is built as Json even for
    // the text sink, which then dumps it.
    out.json("revisionHistory", listToJson(entry.revisionHistory, formTemplateRevisionToJson));
    out.number("fieldCount", entry.fieldCount);
    out.number("templateCount", entry.templateCount);
    out.texts("bundledFormTitles", entry.bundledFormTitles);
    out.texts("bundledGroupNames", entry.bundledGroupNames);
    out.text("archiveSha256", entry.archiveSha256);
    out.text("primaryTemplateId", entry.primaryTemplateId);
    // objects hands the callback a new sink of the same type for each field, so a field's members
    // never land in the entry's own object.
    out.objects("fields", entry.fields, [](Sink& fieldOut, const TemplateCatalogSourceField& field) {
        writeSourceField(fieldOut, field);
    });
    out.optionalText("previewAssetPath", entry.previewAssetPath);
}

// Members into a JSON object.
class JsonMembers {
public:
    // Keeps a reference and no copy, so the object must outlive the sink. Writing a key twice here
    // would leave the later value, whereas the text sink would append both.
    explicit JsonMembers(Json& object) : object_(object) {}

    void text(const char* key, const QString& value) { object_[key] = toJson(value); }
    void optionalText(const char* key, const std::optional<QString>& value) { putOptional(object_, key, value); }
    void textOrNull(const char* key, const std::optional<QString>& value) {
        // A default-made Json is null, so the key stays present when the text is unset.
        object_[key] = value ? toJson(*value) : Json();
    }
    void texts(const char* key, const QStringList& values) { object_[key] = textListToJson(values); }
    void time(const char* key, const Timestamp& value) { object_[key] = timeToJson(value); }
    void flag(const char* key, bool value) { object_[key] = value; }
    void number(const char* key, std::int64_t value) { object_[key] = value; }
    void json(const char* key, const Json& value) { object_[key] = value; }
    // Each item is filled through its own sink and then moved into the list. Starting from array()
    // rather than a default Json makes an empty list come out as [] and not as null.
    template <class T, class Write>
    void objects(const char* key, const QList<T>& items, Write write) {
        Json list = Json::array();
        for (const T& item : items) {
            Json object = Json::object();
            JsonMembers members(object);
            write(members, item);
            list.push_back(std::move(object));
        }
        object_[key] = std::move(list);
    }

private:
    Json& object_;
};

// Appends the JSON string of the UTF-8 text as dumpJson writes it: quotes, backslashes and
// control characters escaped, every other byte as it stands. The texts here come from QStrings,
// whose UTF-8 is always well-formed (dumpJson would replace a malformed sequence).
void appendJsonString(std::string& json, std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    json.push_back('"');
    // Start of the bytes not yet copied. Ordinary bytes only move the index on, and the whole
    // stretch is appended when a byte needs escaping or the text ends. For a"b the quote at index
    // 1 first copies a, then sets this to 2, and the last append copies b.
    std::size_t run = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters below 0x20; the unsigned value keeps UTF-8 bytes out of the escaping.
        const auto byte = static_cast<unsigned char>(utf8[at]);
        if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
        json.append(utf8, run, at - run);
        run = at + 1;
        json.push_back('\\');
        switch (byte) {
            case '"': json.push_back('"'); break;
            case '\\': json.push_back('\\'); break;
            case '\b': json.push_back('b'); break;
            case '\t': json.push_back('t'); break;
            case '\n': json.push_back('n'); break;
            case '\f': json.push_back('f'); break;
            case '\r': json.push_back('r'); break;
            default:
                json.append("u00");
                json.push_back(kHex[byte >> 4]);
                json.push_back(kHex[byte & 0xF]);
        }
    }
    // Copies what follows the last escaped byte. If that byte was the last one, or the text is
    // empty, the start equals the size, which append accepts and copies nothing.
    json.append(utf8, run, std::string_view::npos);
    json.push_back('"');
}

// The same for a QString: plain ASCII, the usual case, written as it stands without its UTF-8
// made first; any other text through its UTF-8.
void appendJsonString(std::string& json, const QString& text) {
    // Remembered so that the attempt below can be undone without touching what the string held
    // before.
    const std::size_t start = json.size();
    // The room for the quoted text is made once and written in place: one capacity check for
    // the text rather than one for every character.
    json.resize(start + std::size_t(text.size()) + 2);
    // Valid only until the string is resized again; the loop resizes only on the path that returns
    // at once.
    char* at = json.data() + start;
    *at++ = '"';
    for (const QChar unit : text) {
        const char16_t code = unit.unicode();
        // One byte per character is right only for ASCII that needs no escape. For "né" the
        // opening quote and the n are already in place when é (0xE9) turns up; cutting back to the
        // start removes them, and the other overload writes the whole text anew.
        if (code >= 0x80 || code < 0x20 || code == u'"' || code == u'\\') {
            json.resize(start);
            return appendJsonString(json, std::string_view(text.toStdString()));
        }
        *at++ = char(code);
    }
    *at = '"';
}

// Appends the value as dumpJson writes it. Those that need no formatting of their own (null,
// flags, whole numbers, empty maps and lists: a field's options are mostly an empty map) are
// written here; every other goes through the library, which makes a writer of its own for each
// call, most of the cost of writing a short value.
void appendJsonValue(std::string& json, const Json& value) {
    // Signed and unsigned numbers are separate cases because an unsigned value above the signed
    // 64-bit maximum would come out wrong if read as signed.
    switch (value.type()) {
        case Json::value_t::null: json.append("null"); return;
        case Json::value_t::boolean: json.append(value.get<bool>() ? "true" : "false"); return;
        case Json::value_t::number_integer: json.append(std::to_string(value.get<std::int64_t>())); return;
        case Json::value_t::number_unsigned: json.append(std::to_string(value.get<std::uint64_t>())); return;
        case Json::value_t::object:
        case Json::value_t::array:
            if (value.empty()) {
                json.append(value.is_object() ? "{}" : "[]");
                return;
            }
            // A list or map with content leaves the switch and is dumped whole by the library
            // below.
            break;
        default: break;
    }
    json.append(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Members written as compact JSON text, as dumpJson writes them; the object's braces are the
// caller's.
class JsonTextMembers {
public:
    // Nested sinks share this one string and append to its end, so an object must be finished
    // before its parent writes its next member.
    explicit JsonTextMembers(std::string& text) : text_(text) {}

    void text(const char* key, const QString& value) {
        name(key);
        appendJsonString(text_, value);
    }
    void optionalText(const char* key, const std::optional<QString>& value) {
        // An unset text must not reach name(), which would leave a key without a value and break
        // the JSON.
        if (value) text(key, *value);
    }
    void textOrNull(const char* key, const std::optional<QString>& value) {
        if (value) return text(key, *value);
        name(key);
        text_.append("null");
    }
    void texts(const char* key, const QStringList& values) {
        name(key);
        text_.push_back('[');
        for (qsizetype index = 0; index < values.size(); ++index) {
            if (index > 0) text_.push_back(',');
            appendJsonString(text_, values[index]);
        }
        text_.push_back(']');
    }
    // Formats the time itself, while JsonMembers uses timeToJson; both must give the same
    // characters for the text to equal the dumped value.
    void time(const char* key, const Timestamp& value) { text(key, value.toUtc().toIso8601()); }
    void flag(const char* key, bool value) {
        name(key);
        text_.append(value ? "true" : "false");
    }
    void number(const char* key, std::int64_t value) {
        name(key);
        text_.append(std::to_string(value));
    }
    void json(const char* key, const Json& value) {
        name(key);
        appendJsonValue(text_, value);
    }
    // Every item gets a new sink, whose first member therefore has no comma before it. The commas
    // between items come from the index check, so two items give [{...},{...}] and none gives [].
    template <class T, class Write>
    void objects(const char* key, const QList<T>& items, Write write) {
        name(key);
        text_.push_back('[');
        for (qsizetype index = 0; index < items.size(); ++index) {
            if (index > 0) text_.push_back(',');
            text_.push_back('{');
            JsonTextMembers members(text_);
            write(members, items[index]);
            text_.push_back('}');
        }
        text_.push_back(']');
    }

private:
    // Starts a member: a comma unless it is the object's first, then the quoted key and a colon.
    // It must run exactly once per member, directly before the value is appended.
    void name(const char* key) {
        if (!first_) text_.push_back(',');
        first_ = false;
        // The keys are the format's own names, plain ASCII with nothing to escape.
        text_.push_back('"');
        text_.append(key);
        text_.append("\":");
    }

    std::string& text_;
    // Belongs to one object, not to the whole text, which is why a sink cannot be reused for a
    // second object.
    bool first_ = true;
};

}  // namespace

Json templateCatalogSourceFieldToJson(const TemplateCatalogSourceField& field) {
    Json json = Json::object();
    JsonMembers members(json);
    writeSourceField(members, field);
    return json;
}

Json templateCatalogEntryToJson(const TemplateCatalogEntry& entry) {
    Json json = Json::object();
    JsonMembers members(json);
    writeEntry(members, entry);
    return json;
}

std::string templateCatalogEntryJsonText(const TemplateCatalogEntry& entry) {
    std::string text;
    // An estimate to spare reallocations, not a limit: ten fields reserve 4096 + 2560 = 6656
    // bytes, and a longer text still grows.
    text.reserve(std::size_t(4096 + 256 * entry.fields.size()));
    text.push_back('{');
    JsonTextMembers members(text);
    writeEntry(members, entry);
    text.push_back('}');
    return text;
}

Json templateCatalogManifestToJson(const TemplateCatalogManifest& manifest) {
    Json json = Json::object();
    json["catalogVersion"] = manifest.catalogVersion;
    json["generatedAt"] = timeToJson(manifest.generatedAt);
    // Entries are written in the order they are held; sorting is left to the reading side.
    json["entries"] = listToJson(manifest.entries, templateCatalogEntryToJson);
    return json;
}

Result<TemplateCatalogSourceField, TemplateCatalogFormatError> templateCatalogSourceFieldFromJson(const Json& json) {
    return catalog_json::readTemplateCatalogJson([&] { return catalog_json::readSourceField(json); });
}

Result<TemplateCatalogEntry, TemplateCatalogFormatError> templateCatalogEntryFromJson(const Json& json,
                                                                                    const Clock& clock) {
    return catalog_json::readTemplateCatalogJson([&] { return catalog_json::readEntry(json, clock); });
}

Result<TemplateCatalogEntry, TemplateCatalogFormatError> templateCatalogEntryAsRead(TemplateCatalogEntry entry,
                                                                                   const Clock& clock) {
    // The entry is moved out when the lambda runs, so the lambda is good for a single call.
    return catalog_json::readTemplateCatalogJson([&] { return catalog_json::entryAsRead(std::move(entry), clock); });
}

Result<TemplateCatalogManifest, TemplateCatalogFormatError> templateCatalogManifestFromJson(const Json& json,
                                                                                          const Clock& clock) {
    using namespace catalog_json;
    return readTemplateCatalogJson([&] {
        TemplateCatalogManifest manifest;
        manifest.catalogVersion = number(json, "catalogVersion").value_or(1);
        // A document that is no JSON object fails here, since each of its members counts as
        // absent; the check of the entries list is then not reached.
        manifest.generatedAt = requiredDate(json, "generatedAt");
        const Json& entries = member(json, "entries");
        if (!entries.is_array()) failFormat(QStringLiteral("Template catalog manifest is missing its entries list."));
        for (const Json& entry : entries) {
            if (!entry.is_object()) failFormat(QStringLiteral("Template catalog entries must be JSON objects."));
            manifest.entries << readEntry(entry, clock);
        }
        // Sorted once, after every entry has been read, so a failure is reported for the first bad
        // entry in document order. Entries equal in pack, time and title get no promised order
        // from std::sort.
        std::sort(manifest.entries.begin(), manifest.entries.end(), templateCatalogEntryComesFirst);
        return manifest;
    });
}

}  // namespace sk
