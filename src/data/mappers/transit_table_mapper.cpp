/*
 * Turns a transit table into its stored record and back. Plain columns are copied across, while
 * lists, settings and header overrides travel as JSON texts and enum values as names. Writing
 * resolves and normalises the settings and overrides first. Reading is strict about the shape of
 * each JSON text but lenient about names, which fall back to a default. The small readers at the
 * top each handle one kind of stored part, and `part` names it in the error.
 */
#include "data/mappers/transit_table_mapper.h"

#include "data/mappers/json_text.h"
#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/common/unicode_text.h"
#include "domain/entities/transit/transit_table_json.h"

namespace sk {

namespace {

// The stored list of `part`; anything but a list of objects fails.
template <class T, class Read>
QList<T> storedList(const QString& text, const char* part, Read read) {
    // The text must decode and be a list before `read` sees an item. Items keep their stored
    // order, and one that `read` rejects by throwing fails the whole list, so no shortened list is
    // returned.
    const Json list = decodeRequiredJsonText(text, part);
    if (!list.is_array()) throw storedJsonError(part, "is not a JSON list");
    QList<T> items;
    for (const Json& item : list) items.append(read(item));
    return items;
}

// Id, title and order are all required: a page lacking one of them is an error and gets no
// default.
TransitTopicPage topicPageFromJson(const Json& json) {
    const JsonReader page = JsonReader::strict(json, QStringLiteral("topic page"));
    return TransitTopicPage{page.requiredText("id"), page.requiredText("title"),
                            page.requiredInteger("order")};
}

// `tarikDate` and `pageId` are read as optional, so a subtopic without them still loads; id, label
// and order must be there.
TransitSubtopic subtopicFromJson(const Json& json) {
    const JsonReader subtopic = JsonReader::strict(json, QStringLiteral("subtopic"));
    return TransitSubtopic{subtopic.requiredText("id"), subtopic.requiredText("label"),
                           subtopic.requiredInteger("order"), subtopic.text("tarikDate"),
                           subtopic.text("pageId")};
}

// Checks only the outer shape. The star-choice settings are taken over as they come from here,
// with no look at their members.
Json storedObject(const QString& text, const char* part) {
    Json value = decodeRequiredJsonText(text, part);
    if (!value.is_object()) throw storedJsonError(part, "is not a JSON object");
    return value;
}

// The retired type name "borangTransit" and any unknown name read as the one type there is.
TransitTableType tableTypeFromName(const QString& name) {
    return parseTransitTableTypeName(name).value_or(TransitTableType::studentGrowth);
}

}  // namespace

std::shared_ptr<TransitTableModel> TransitTableEntityMapper::toModel(const TransitTable& table) {
    auto model = std::make_shared<TransitTableModel>();
    model->id = table.id;
    model->classGroupId = table.classGroupId;
    model->templateName = table.templateName;
    model->tableCode = table.tableCode;
    model->subjectName = table.subjectName;
    model->topicName = table.topicName;
    // The page and subtopic objects written here are what `topicPageFromJson` and
    // `subtopicFromJson` read back, so a key renamed on one side must be renamed on the other.
    model->topicPagesJson = encodeJsonText(listToJson(table.topicPages, transitTopicPageToJson));
    model->description = table.description;
    model->codeColorValue = table.codeColorValue;
    model->subtopicsJson = encodeJsonText(listToJson(table.subtopics, transitSubtopicToJson));
    model->tableType = transitTableTypeName(table.tableType);
    model->tableLanguage = transitTableLanguageName(table.tableLanguage);
    // The resolved settings are stored, not the raw ones, so a table written with an empty map
    // reads back with the defaults spelled out in it.
    model->subtopicStarChoiceSettingsJson = encodeJsonText(table.resolvedSubtopicStarChoiceSettings());
    model->tpStarChoiceSettingsJson = encodeJsonText(table.resolvedTpStarChoiceSettings());
    // Normalising happens only on this side; `toEntity` takes the stored overrides as they are.
    model->headerOverridesJson =
        encodeJsonText(textMapToJson(normalizeTransitHeaderOverrides(table.headerOverrides)));
    model->createdAt = table.createdAt;
    model->updatedAt = table.updatedAt;
    model->schemaVersion = table.schemaVersion;
    model->deletedAt = table.deletedAt;
    model->exportTeacherName = table.exportTeacherName;
    model->exportSubjectName = table.exportSubjectName;
    model->exportClassName = table.exportClassName;
    model->isPinned = table.isPinned;
    model->archived = table.archived;
    model->formDetailsExpanded = table.formDetailsExpanded;
    return model;
}

TransitTable TransitTableModelMapper::toEntity(const TransitTableModel& model) {
    TransitTable table;
    table.id = model.id;
    table.classGroupId = model.classGroupId;
    table.templateName = model.templateName;
    // The stored record is not changed by this fallback. For example, a blank code with the topic
    // "Cells" gives an entity whose code is "Cells", and the next `toModel` of that entity stores
    // it as the code.
    table.tableCode = isBlank(model.tableCode) ? model.topicName : model.tableCode;
    table.subjectName = model.subjectName;
    table.topicName = model.topicName;
    table.description = model.description;
    table.codeColorValue = model.codeColorValue;
    table.exportTeacherName = model.exportTeacherName;
    table.exportSubjectName = model.exportSubjectName;
    table.exportClassName = model.exportClassName;
    table.isPinned = model.isPinned;
    table.archived = model.archived;
    table.formDetailsExpanded = model.formDetailsExpanded;
    // From here on a bad JSON text throws, and the half-filled local table is dropped, so a caller
    // gets a whole table or an exception.
    table.topicPages = storedList<TransitTopicPage>(model.topicPagesJson, "topic pages", topicPageFromJson);
    table.subtopics = storedList<TransitSubtopic>(model.subtopicsJson, "subtopics", subtopicFromJson);
    table.tableType = tableTypeFromName(model.tableType);
    table.tableLanguage =
        parseTransitTableLanguageName(model.tableLanguage).value_or(TransitTableLanguage::bahasaMelayu);
    table.subtopicStarChoiceSettings =
        storedObject(model.subtopicStarChoiceSettingsJson, "subtopic star-choice settings");
    table.tpStarChoiceSettings = storedObject(model.tpStarChoiceSettingsJson, "TP star-choice settings");
    // Two checks in a row: `storedObject` turns away lists and bare values, then the strict reader
    // takes the object itself, not one of its members, as the text map.
    const Json headerOverrides = storedObject(model.headerOverridesJson, "header overrides");
    table.headerOverrides = JsonReader::strict(headerOverrides, QStringLiteral("header overrides")).textMap();
    table.createdAt = model.createdAt;
    table.updatedAt = model.updatedAt;
    table.schemaVersion = model.schemaVersion;
    table.deletedAt = model.deletedAt;
    return table;
}

}  // namespace sk
