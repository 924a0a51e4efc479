/*
 * Turns the JSON payloads that sync pulls into the program's entities, one decoder per kind of
 * entity. A decoder wraps its payload in a PulledPayloadReader, which reads members by key, and
 * builds the entity from what it returns; lists and nested maps go through small helpers that read
 * each item in turn. Form templates also take the stored template, so that members the payload
 * lacks can keep their local values. Failures leave as exceptions, so a caller gets a whole entity
 * or none. The decoders here hold no state between calls and save nothing.
 */
#include "application/sync/pulled_entity_decoders.h"

#include "application/import/record_parser.h"
#include "application/sync/pulled_payload_reader.h"
#include "domain/common/json_error.h"
#include "domain/common/text_form.h"
#include "domain/entities/custom_footer_settings_json.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/form_note_json.h"
#include "domain/entities/form_template_revision_json.h"

#include <functional>

namespace sk {
namespace {

// Colours are read as unsigned 32-bit numbers but kept as 64-bit ones in class groups, students
// and groups. Widening from unsigned keeps the number positive: 0xFF000000 becomes 4278190080, not
// a negative value. No colour stays no colour.
std::optional<std::int64_t> widened(const std::optional<std::uint32_t>& colour) {
    if (!colour) return std::nullopt;
    return static_cast<std::int64_t>(*colour);
}

// The way back for template colours, which are read as 64-bit integers. The cast keeps the low 32
// bits, so a colour written as a signed number comes out right: -16777216 becomes 4278190080,
// which is 0xFF000000. Nothing is rejected for its range, and 4294967296 wraps to 0.
std::optional<std::uint32_t> narrowed(const std::optional<std::int64_t>& number) {
    if (!number) return std::nullopt;
    return static_cast<std::uint32_t>(*number);
}

// The maps of a list in order; an item that is not a map throws.
template <typename T, typename Read>
QList<T> mapItems(const Json& list, const char* key, Read&& read) {
    // One bad item fails the whole list: the throw drops the items read so far, so the entity is
    // never built with part of its list. The key serves only to name the member in the error.
    QList<T> items;
    for (const Json& item : list) {
        if (!item.is_object())
            throw JsonError(QString::fromUtf8(key),
                            QStringLiteral("\"%1\" must hold only objects, not %2")
                                .arg(QString::fromUtf8(key), QString::fromLatin1(item.type_name())));
        items.append(read(item));
    }
    return items;
}

// The map items of a list in order; other items are left out.
template <typename T, typename Read>
QList<T> mapItemsSkippingOthers(const Json& list, Read&& read) {
    // The lenient counterpart of mapItems, used for the pages and subtopics of a transit table.
    // The kept items close up, so a list of a map, a number and a map gives two entries. A map
    // that `read` itself refuses still throws.
    QList<T> items;
    for (const Json& item : list) {
        if (item.is_object()) items.append(read(item));
    }
    return items;
}

// Each key to its value's text form, the empty text for null.
QMap<QString, QString> textFormMap(const Json& map) {
    // The QMap orders its entries by key, so the order of the members in the JSON is not kept.
    // Null is caught before textForm so that it reads as no text instead of going through the
    // conversion.
    QMap<QString, QString> texts;
    for (const auto& [key, value] : map.items())
        texts.insert(QString::fromStdString(key), value.is_null() ? QString() : textForm(value));
    return texts;
}

// A payload member read by `read`, or the stored template's member when the payload lacks it.
class TemplateMembers {
public:
    // Both arguments are kept as references, so the reader and the stored template must outlive
    // this object. decodePulledFormTemplate keeps it as a local beside them, which meets that.
    TemplateMembers(const PulledPayloadReader& payload, const std::optional<FormTemplate>& stored)
        : payload_(payload), stored_(stored) {}

    // T is deduced from the member and from the fallback alike, so both must have exactly the same
    // type; that is why callers write std::int64_t{1} or an empty QList of the right item type.
    // The fallback counts only when there is no stored template: a stored value wins over it even
    // when it is empty or false.
    template <typename T, typename Read>
    T take(const char* key, T FormTemplate::*member, const T& fallback, Read&& read) const {
        if (payload_.has(key)) return read(key);
        return stored_ ? (*stored_).*member : fallback;
    }

    // A map member read by `read`; a value that is no map counts as absent.
    template <typename T, typename Read>
    T takeMap(const char* key, T FormTemplate::*member, const T& fallback, Read&& read) const {
        // Unlike take, this looks at the kind of the value and not just at its presence. A text, a
        // number or a null under the key leaves the stored map as it is and does not throw.
        const Json& value = jsonMember(payload_.payload(), key);
        if (value.is_object()) return read(value);
        return stored_ ? (*stored_).*member : fallback;
    }

    // The reader's flag gives an optional here; it is dereferenced because take calls the lambda
    // only after has said that the key is there. The same holds for integer below.
    bool flag(const char* key, bool FormTemplate::*member, bool fallback) const {
        return take(key, member, fallback, [this](const char* k) { return *payload_.flag(k); });
    }
    // For headerPaddingPx with a fallback of 35: a payload with 20 gives 20, a payload without the
    // key gives the stored 50, and with no stored template the result is 35. The number is
    // narrowed from 64 bits to int without a range check.
    int integer(const char* key, int FormTemplate::*member, int fallback) const {
        return take(key, member, fallback,
                    [this](const char* k) { return static_cast<int>(*payload_.integer(k)); });
    }
    // The fallback is an empty optional, so a new template whose payload names no colour has none,
    // rather than a zero colour.
    std::optional<std::uint32_t> colourNumber(const char* key,
                                              std::optional<std::uint32_t> FormTemplate::*member) const {
        return take(key, member, std::optional<std::uint32_t>(),
                    [this](const char* k) { return narrowed(payload_.integer(k)); });
    }
    std::optional<double> real(const char* key, std::optional<double> FormTemplate::*member) const {
        return take(key, member, std::optional<double>(), [this](const char* k) { return payload_.real(k); });
    }
    // Present with null clears it; only a missing key keeps the stored text.
    std::optional<QString> authorText(const char* key, std::optional<QString> FormTemplate::*member) const {
        // Asks contains where the other members ask has, because here a null must be told apart
        // from a missing key.
        if (payload_.contains(key)) return payload_.text(key);
        return stored_ ? (*stored_).*member : std::nullopt;
    }

private:
    const PulledPayloadReader& payload_;
    const std::optional<FormTemplate>& stored_;
};

}  // namespace

// Only the id and the name are required. The flags have defaults that suit a payload without them:
// a group is then active, not archived and not pinned.
ClassGroup decodePulledClassGroup(const Json& payload, const Clock& clock) {
    const PulledPayloadReader read(payload, clock);
    ClassGroup group;
    group.id = read.requiredText("id");
    group.name = read.requiredText("name");
    group.code = read.text("code");
    group.notes = read.text("notes");
    group.color = widened(read.colour("colorValue"));
    group.archived = read.flag("archived", false);
    group.isActive = read.flag("isActive", true);
    group.isPinned = read.flag("isPinned", false);
    group.createdAt = read.time("createdAt");
    group.updatedAt = read.time("updatedAt");
    group.deletedAt = read.deletionTime("deletedAt");
    return group;
}

namespace {

// The single list of a student's members, shared by both decodePulledStudent overloads so that a
// parsed and a scanned payload cannot come to differ in which keys they read. A new member of
// Student belongs here.
Student studentOf(const PulledPayloadReader& read) {
    Student student;
    student.id = read.requiredText("id");
    student.classGroupId = read.requiredText("classGroupId");
    student.displayName = read.requiredText("displayName");
    student.studentCode = read.text("studentCode");
    student.tags = read.textForms("tags");
    student.notes = read.text("notes");
    student.color = widened(read.colour("colorValue"));
    // Read as a plain integer and stored without widened, unlike colorValue above, which goes
    // through the colour reader.
    student.defaultColorValue = read.integer("defaultColorValue");
    student.avatarImageSha256 = read.text("avatarImageSha256");
    student.isActive = read.flag("isActive", true);
    student.isPinned = read.flag("isPinned", false);
    student.sortOrder = read.integer("sortOrder", 0);
    student.createdAt = read.time("createdAt");
    student.updatedAt = read.time("updatedAt");
    student.deletedAt = read.deletionTime("deletedAt");
    return student;
}

}  // namespace

Student decodePulledStudent(const Json& payload, const Clock& clock) {
    return studentOf(PulledPayloadReader(payload, clock));
}

// Decodes from a scanned payload without building a Json tree first. An empty result means that
// the reader was unsure of something it read, not that the student is invalid, so the student must
// not be taken as missing. Exceptions from the reads still pass through.
std::optional<Student> decodePulledStudent(const ScannedPayload& payload, const Clock& clock) {
    const PulledPayloadReader read(payload, clock);
    Student student = studentOf(read);
    // Asked only after studentOf has read every member, since a doubt may come up at any of them;
    // asking earlier would miss the later ones.
    if (read.unsure()) return std::nullopt;
    return student;
}

Group decodePulledGroup(const Json& payload, const Clock& clock) {
    const PulledPayloadReader read(payload, clock);
    Group group;
    group.id = read.requiredText("id");
    group.name = read.requiredText("name");
    group.code = read.text("code");
    group.description = read.text("description");
    group.color = widened(read.colour("colorValue"));
    // Each item needs both an id and a value. An item that is no map, or that lacks either, fails
    // the whole group.
    group.items = mapItems<GroupItem>(read.list("items"), "items", [&clock](const Json& item) {
        const PulledPayloadReader itemRead(item, clock);
        return GroupItem{itemRead.requiredText("id"), itemRead.requiredText("value")};
    });
    group.version = read.integer("version", 1);
    group.archived = read.flag("archived", false);
    group.isPinned = read.flag("isPinned", false);
    group.isActive = read.flag("isActive", true);
    group.createdAt = read.time("createdAt");
    group.updatedAt = read.time("updatedAt");
    group.deletedAt = read.deletionTime("deletedAt");
    return group;
}

// True unless the payload is a map holding both keys, so one missing flag is enough:
// {"headerEnabled": true} alone gives true. Only the presence of the keys counts; a null or false
// value is still there.
bool pulledTemplateOmitsArtworkFlags(const Json& payload) {
    return !payload.is_object() || !payload.contains("headerEnabled") || !payload.contains("footerEnabled");
}

// Merges the payload over the stored template. Members read through `members` fall back to the
// stored value and then to a default, while those read straight through `read` (id, title, code,
// description, colour and the times) come from the payload alone, whatever is stored. Choosing
// between the two for a new member decides whether a payload that leaves it out keeps the local
// value.
FormTemplate decodePulledFormTemplate(const Json& payload, const Clock& clock,
                                      const std::optional<FormTemplate>& stored) {
    const PulledPayloadReader read(payload, clock);
    const TemplateMembers members(read, stored);
    // A default-built template, there only to supply the starting note, header and footer settings
    // when neither the payload nor the stored template has them.
    const FormTemplate fresh;
    FormTemplate t;
    t.id = read.requiredText("id");
    t.title = read.requiredText("title");
    t.code = read.text("code");
    t.description = read.text("description");
    t.color = read.colour("colorValue");
    t.formNote = members.takeMap("formNote", &FormTemplate::formNote, fresh.formNote, formNoteFromJson);
    t.customHeaderSettings = members.takeMap("customHeaderSettings", &FormTemplate::customHeaderSettings,
                                             fresh.customHeaderSettings, customHeaderSettingsFromJson);
    t.customFooterSettings = members.takeMap("customFooterSettings", &FormTemplate::customFooterSettings,
                                             fresh.customFooterSettings, customFooterSettingsFromJson);
    // A list in the payload replaces the stored list as a whole; fields are not matched by id or
    // merged. The same goes for the tags and the revision history.
    t.fields = members.take("fields", &FormTemplate::fields, QList<FormField>(), [&](const char* key) {
        return mapItems<FormField>(read.list(key), key,
                                   [&clock](const Json& item) { return decodePulledFormField(item, clock); });
    });
    t.tags = members.take("tags", &FormTemplate::tags, QStringList(),
                          [&read](const char* key) { return read.textForms(key); });
    t.version = members.take("version", &FormTemplate::version, std::int64_t{1},
                             [&read](const char* key) { return *read.integer(key); });
    t.archived = members.flag("archived", &FormTemplate::archived, false);
    t.isPinned = members.flag("isPinned", &FormTemplate::isPinned, false);
    t.authorDeviceId = members.authorText("authorDeviceId", &FormTemplate::authorDeviceId);
    t.authorName = members.authorText("authorName", &FormTemplate::authorName);
    t.revisionHistory = members.take("revisionHistory", &FormTemplate::revisionHistory,
                                     QList<FormTemplateRevision>(), [&](const char* key) {
                                         return mapItems<FormTemplateRevision>(
                                             read.list(key), key, [&clock](const Json& item) {
                                                 return formTemplateRevisionFromJson(item, clock);
                                             });
                                     });
    t.headerEnabled = members.flag("headerEnabled", &FormTemplate::headerEnabled, false);
    t.customHeaderEnabled = members.flag("customHeaderEnabled", &FormTemplate::customHeaderEnabled, false);
    t.headerImagePickEnabled =
        members.flag("headerImagePickEnabled", &FormTemplate::headerImagePickEnabled, false);
    t.headerDividerEnabled = members.flag("headerDividerEnabled", &FormTemplate::headerDividerEnabled, false);
    t.headerPaddingEnabled = members.flag("headerPaddingEnabled", &FormTemplate::headerPaddingEnabled, false);
    // First page only is the one header and footer flag that defaults to true; the others start
    // switched off.
    t.headerFirstPageOnly = members.flag("headerFirstPageOnly", &FormTemplate::headerFirstPageOnly, true);
    t.headerPaddingPx = members.integer("headerPaddingPx", &FormTemplate::headerPaddingPx, 35);
    t.headerDividerLengthPercent =
        members.integer("headerDividerLengthPercent", &FormTemplate::headerDividerLengthPercent, 100);
    t.headerDividerColorValue =
        members.colourNumber("headerDividerColorValue", &FormTemplate::headerDividerColorValue);
    t.footerEnabled = members.flag("footerEnabled", &FormTemplate::footerEnabled, false);
    t.customFooterEnabled = members.flag("customFooterEnabled", &FormTemplate::customFooterEnabled, false);
    t.footerImagePickEnabled =
        members.flag("footerImagePickEnabled", &FormTemplate::footerImagePickEnabled, false);
    t.footerDividerEnabled = members.flag("footerDividerEnabled", &FormTemplate::footerDividerEnabled, false);
    t.footerPaddingEnabled = members.flag("footerPaddingEnabled", &FormTemplate::footerPaddingEnabled, false);
    t.footerFirstPageOnly = members.flag("footerFirstPageOnly", &FormTemplate::footerFirstPageOnly, true);
    t.footerPaddingPx = members.integer("footerPaddingPx", &FormTemplate::footerPaddingPx, 35);
    t.footerDividerLengthPercent =
        members.integer("footerDividerLengthPercent", &FormTemplate::footerDividerLengthPercent, 100);
    t.footerDividerColorValue =
        members.colourNumber("footerDividerColorValue", &FormTemplate::footerDividerColorValue);
    t.pageNumbersEnabled = members.flag("pageNumbersEnabled", &FormTemplate::pageNumbersEnabled, false);
    t.showFormTitleInPdf = members.flag("showFormTitleInPdf", &FormTemplate::showFormTitleInPdf, false);
    t.backgroundStartColorValue =
        members.colourNumber("backgroundStartColorValue", &FormTemplate::backgroundStartColorValue);
    t.backgroundEndColorValue =
        members.colourNumber("backgroundEndColorValue", &FormTemplate::backgroundEndColorValue);
    t.headerHeightPt = members.real("headerHeightPt", &FormTemplate::headerHeightPt);
    t.footerHeightPt = members.real("footerHeightPt", &FormTemplate::footerHeightPt);
    t.oneLineExportHeightPt = members.real("oneLineExportHeightPt", &FormTemplate::oneLineExportHeightPt);
    t.createdAt = read.time("createdAt");
    t.updatedAt = read.time("updatedAt");
    t.deletedAt = read.deletionTime("deletedAt");
    // The images are not read from the payload, so they are carried over from the stored template.
    // Without this step, saving the decoded template would lose the local header and footer
    // images. A new template starts without a carried image.
    if (stored) {
        t.headerImage = stored->headerImage;
        t.footerImage = stored->footerImage;
    }
    return t;
}

FormField decodePulledFormField(const Json& item, const Clock& clock) {
    const PulledPayloadReader read(item, clock);
    FormField field;
    // A missing or unknown type name becomes a text input, so one unfamiliar field does not fail
    // its template. The type is set first because the requiredness below is worked out from it.
    field.type = parseFormFieldTypeName(read.text("type")).value_or(FormFieldType::textInput);
    field.id = read.requiredText("id");
    field.label = read.text("label");
    field.description = read.text("description");
    field.moreInfo = read.text("moreInfo");
    const bool legacyRequired = read.flag("required", false);
    // A known requiredness name wins. Only when it is missing or unknown is the state derived from
    // the older "required" flag together with the field type, so a payload with both goes by
    // "requiredness".
    field.storedRequiredness =
        parseFormFieldRequirementState(read.text("requiredness"))
            .value_or(resolveLegacyFormFieldRequirementState(legacyRequired, field.type));
    // The old flag has already been folded into storedRequiredness, so it is cleared and the field
    // carries its requiredness in one place.
    field.legacyRequired = false;
    // Any kind of JSON value is kept as it came, including false, 0 and an empty text; only null
    // or a missing key leaves the default unset. The conditional value follows the same rule.
    if (const Json& value = jsonMember(item, "defaultValue"); !value.is_null()) field.defaultValue = value;
    field.options = read.map("options");
    field.order = read.integer("order", 0);
    field.conditionalFieldId = read.text("conditionalFieldId");
    if (const Json& value = jsonMember(item, "conditionalValue"); !value.is_null())
        field.conditionalValue = value;
    return field;
}

RecordEntry decodePulledRecordEntry(const Json& payload, const Clock& clock) {
    const PulledPayloadReader read(payload, clock);
    RecordEntry entry;
    entry.id = read.requiredText("id");
    entry.templateId = read.requiredText("templateId");
    entry.classGroupId = read.requiredText("classGroupId");
    entry.studentId = read.requiredText("studentId");
    entry.templateVersion = read.integer("templateVersion", 1);
    entry.values = read.map("values");
    const auto status = read.text("status");
    // A status that is missing or has an unknown name reads as a draft instead of failing the
    // entry.
    entry.status = (status ? parseRecordStatusName(*status) : std::nullopt).value_or(RecordStatus::draft);
    entry.authorDeviceId = read.text("authorDeviceId");
    entry.occurredAt = read.time("occurredAt");
    entry.createdAt = read.time("createdAt");
    entry.updatedAt = read.time("updatedAt");
    entry.deletedAt = read.deletionTime("deletedAt");
    return entry;
}

// Leaves the reading to the RecordParser of the import code, so pulled and imported records follow
// the same rules. The parser reports failure in its result; it is turned into a StateError here so
// that callers meet an exception, as with the other decoders.
SavedRecord decodePulledSavedRecord(const Json& payload) {
    auto parsed = RecordParser::parseRecord(payload);
    if (parsed.isFailure()) throw StateError(parsed.error());
    return std::move(parsed.value());
}

// The link names its record entry, its field and the content hash of its file, and cannot be used
// without them, so these are required along with its own id. The file name and the caption may be
// missing.
AttachmentLink decodePulledAttachmentLink(const Json& payload, const Clock& clock) {
    const PulledPayloadReader read(payload, clock);
    AttachmentLink link;
    link.id = read.requiredText("id");
    link.recordEntryId = read.requiredText("recordEntryId");
    link.fieldId = read.requiredText("fieldId");
    link.sha256 = read.requiredText("sha256");
    link.originalFilename = read.text("originalFilename");
    link.caption = read.text("caption");
    link.order = read.integer("order", 0);
    link.createdAt = read.time("createdAt");
    return link;
}

namespace {

QByteArray decodedBase64(const QString& text, const char* key) {
    // By default Qt skips characters outside the base64 alphabet and would return altered bytes;
    // the abort option makes them an error. Characters beyond Latin-1 do not slip through either,
    // as toLatin1 turns them into question marks, which base64 does not have.
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw JsonError(QString::fromUtf8(key),
                        QStringLiteral("\"%1\" is not valid base64").arg(QString::fromUtf8(key)));
    return *decoded;
}

}  // namespace

PulledAttachmentBlob decodePulledAttachmentBlob(const Json& payload, const Clock& clock) {
    const PulledPayloadReader read(payload, clock);
    const QString bytesText = read.text("bytesBase64").value_or(QString());
    // Checked before anything else is read, so a blob without content always fails with this
    // message, even when its sha256 is missing too. An empty text counts as missing.
    if (bytesText.isEmpty()) throw StateError(QStringLiteral("Attachment blob payload missing bytesBase64"));
    const auto thumbnailText = read.text("thumbnailBytesBase64");
    PulledAttachmentBlob pulled;
    pulled.blob.sha256 = read.requiredText("sha256");
    pulled.blob.byteLength = read.integer("byteLength", 0);
    // A value of the wrong kind, such as a number, is refused here with an error naming the
    // member, so that it cannot pass for a missing type. A missing key or null gets through to the
    // default type below.
    if (const Json& mime = jsonMember(payload, "mimeType"); !mime.is_null() && !mime.is_string())
        throw JsonError(
            QStringLiteral("mimeType"),
            QStringLiteral("\"mimeType\" must be a text, not %1").arg(QString::fromLatin1(mime.type_name())));
    pulled.blob.mimeType = read.text("mimeType", QStringLiteral("application/octet-stream"));
    pulled.blob.thumbnailSha256 = read.text("thumbnailSha256");
    pulled.blob.createdAt = read.time("createdAt");
    pulled.bytes = decodedBase64(bytesText, "bytesBase64");
    // The thumbnail is optional: a missing or empty text leaves its bytes unset. A text that is
    // there but malformed still fails the whole blob, the main bytes included.
    if (thumbnailText && !thumbnailText->isEmpty())
        pulled.thumbnailBytes = decodedBase64(*thumbnailText, "thumbnailBytesBase64");
    return pulled;
}

TransitTable decodePulledTransitTable(const Json& payload, const Clock& clock) {
    const PulledPayloadReader read(payload, clock);
    TransitTable table;
    // The ids and names of a table are lenient: a missing one becomes an empty text where the
    // decoders above would throw. A caller that needs an id has to check for an empty one itself.
    table.id = read.text("id", QString());
    table.classGroupId = read.text("classGroupId", QString());
    table.templateName = read.text("templateName", QString());
    table.topicName = read.text("topicName", QString());
    // Falls back to the topic name, so topicName must be read before this line. A payload with the
    // topic "Algebra" and no tableCode gets the table code "Algebra".
    table.tableCode = read.has("tableCode") ? *read.text("tableCode") : table.topicName;
    table.subjectName = read.text("subjectName", QString());
    table.description = read.text("description");
    table.codeColorValue = read.strictInteger("codeColorValue");
    table.exportTeacherName = read.text("exportTeacherName");
    table.exportSubjectName = read.text("exportSubjectName");
    table.exportClassName = read.text("exportClassName");
    table.isPinned = read.flag("isPinned", false);
    table.archived = read.flag("archived", false);
    table.formDetailsExpanded = read.flag("formDetailsExpanded", true);
    table.topicPages =
        mapItemsSkippingOthers<TransitTopicPage>(read.list("topicPages"), [&clock](const Json& item) {
            const PulledPayloadReader page(item, clock);
            return TransitTopicPage{page.text("id", QString()), page.text("title", QString()),
                                    page.integer("order", 0)};
        });
    table.subtopics =
        mapItemsSkippingOthers<TransitSubtopic>(read.list("subtopics"), [&clock](const Json& item) {
            const PulledPayloadReader subtopic(item, clock);
            return TransitSubtopic{subtopic.text("id", QString()), subtopic.text("label", QString()),
                                   subtopic.integer("order", 0), subtopic.text("tarikDate"),
                                   subtopic.text("pageId")};
        });
    const auto type = read.text("tableType");
    // The type and the language are optional names: a missing or unknown one takes the default
    // given here, so a table with a newer name still decodes.
    table.tableType =
        (type ? parseTransitTableTypeName(*type) : std::nullopt).value_or(TransitTableType::studentGrowth);
    const auto language = read.text("tableLanguage");
    table.tableLanguage = (language ? parseTransitTableLanguageName(*language) : std::nullopt)
                              .value_or(TransitTableLanguage::bahasaMelayu);
    table.subtopicStarChoiceSettings = read.map("subtopicStarChoiceSettings");
    table.tpStarChoiceSettings = read.map("tpStarChoiceSettings");
    table.createdAt = read.time("createdAt");
    table.updatedAt = read.time("updatedAt");
    table.schemaVersion = read.integer("schemaVersion", 1);
    table.deletedAt = read.deletionTime("deletedAt");
    return table;
}

TransitSheet decodePulledTransitSheet(const Json& payload, const Clock& clock) {
    const PulledPayloadReader read(payload, clock);
    TransitSheet sheet;
    sheet.id = read.text("id", QString());
    sheet.tableId = read.text("tableId", QString());
    // Kept in a named local because items() only refers to the map it walks; calling it on the
    // temporary result would leave the loop reading a destroyed object.
    const Json rows = read.map("rows");
    for (const auto& [studentId, value] : rows.items()) {
        // A row that is no map is read as an empty one, so the student keeps a row with empty
        // values instead of dropping out of the sheet. The local also stays alive as long as the
        // reader built on it.
        const Json rowJson = value.is_object() ? value : Json::object();
        const PulledPayloadReader row(rowJson, clock);
        TransitStudentRow decoded;
        decoded.subtopicValues = textFormMap(row.map("subtopicValues"));
        decoded.tpValue = row.text("tpValue", QString());
        decoded.tpValuesByPageId = textFormMap(row.map("tpValuesByPageId"));
        decoded.columnNotes = textFormMap(row.map("columnNotes"));
        decoded.rowUpdatedAt = row.time("rowUpdatedAt");
        // Rows are keyed by the student id, which is the member name in "rows"; the row itself is
        // not asked for an id.
        sheet.rows.insert(QString::fromStdString(studentId), decoded);
    }
    sheet.subtopicSharedFormValues = read.map("subtopicSharedFormValues");
    // The sheet's own time comes from "updatedAt", while each row above has its separate
    // "rowUpdatedAt".
    sheet.sheetUpdatedAt = read.time("updatedAt");
    sheet.schemaVersion = read.integer("schemaVersion", 3);
    return sheet;
}

// Nothing is required: a payload without imageSha256 gives a logo with no image and does not fail.
SchoolLogo decodePulledSchoolLogo(const Json& value, const Clock& clock) {
    const PulledPayloadReader read(value, clock);
    return SchoolLogo{read.text("imageSha256"), read.time("createdAt"), read.time("updatedAt")};
}

AccountProfilePhoto decodePulledAccountProfilePhoto(const Json& value, const Clock& clock) {
    const PulledPayloadReader read(value, clock);
    AccountProfilePhoto photo;
    photo.customImageSha256 = read.text("customImageSha256");
    photo.selectedImageSha256 = read.text("selectedImageSha256");
    // The selected source is handed on as an optional text, so the conversion also decides what a
    // missing source means.
    photo.source = accountProfilePhotoSourceFromStorageValue(read.text("selectedSource"));
    photo.createdAt = read.time("createdAt");
    photo.updatedAt = read.time("updatedAt");
    return photo;
}

}  // namespace sk
