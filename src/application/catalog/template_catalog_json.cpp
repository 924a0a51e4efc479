#include "application/catalog/template_catalog_json.h"

#include "application/catalog/template_catalog_json_values.h"
#include "domain/common/json_fields.h"
#include "domain/common/json_error.h"
#include "domain/common/text_form.h"
#include "domain/entities/form_template_revision_json.h"

#include <algorithm>

namespace sk::catalog_json {

namespace {

FormTemplateRevision readRevision(const Json& json, const Clock& clock) {
    try {
        return formTemplateRevisionFromJson(json, clock);
    } catch (const JsonError& error) {
        throw TemplateCatalogReadFailure{TemplateCatalogFormatError::type(error.message)};
    }
}

TemplateCatalogSourceField sourceFieldAsRead(TemplateCatalogSourceField field) {
    field.id = requiredTrimmed(field.id, "id");
    field.type = requiredTrimmed(field.type, "type");
    field.requiredness = optionalTrimmed(field.requiredness);
    if (!field.options.is_object()) field.options = Json::object();
    field.label = optionalTrimmed(field.label);
    field.description = optionalTrimmed(field.description);
    field.moreInfo = optionalTrimmed(field.moreInfo);
    if (field.defaultValue && field.defaultValue->is_null()) field.defaultValue.reset();
    field.conditionalFieldId = optionalTrimmed(field.conditionalFieldId);
    if (field.conditionalValue && field.conditionalValue->is_null()) field.conditionalValue.reset();
    return field;
}

}  // namespace

TemplateCatalogSourceField readSourceField(const Json& json) {
    TemplateCatalogSourceField field;
    field.id = requiredText(json, "id");
    field.type = requiredText(json, "type");
    field.order = number(json, "order").value_or(0);
    field.required = flag(json, "required").value_or(false);
    field.requiredness = optionalText(json, "requiredness");
    const Json& options = member(json, "options");
    if (options.is_object()) field.options = options;
    field.label = optionalText(json, "label");
    field.description = optionalText(json, "description");
    field.moreInfo = optionalText(json, "moreInfo");
    if (const Json& value = member(json, "defaultValue"); !value.is_null()) field.defaultValue = value;
    field.conditionalFieldId = optionalText(json, "conditionalFieldId");
    if (const Json& value = member(json, "conditionalValue"); !value.is_null()) field.conditionalValue = value;
    return field;
}

TemplateCatalogEntry readEntry(const Json& json, const Clock& clock) {
    TemplateCatalogEntry entry;
    entry.id = requiredText(json, "id");
    entry.title = requiredText(json, "title");
    entry.code = compactCode(json, "code");
    entry.colorValue = number(json, "colorValue");
    entry.description = requiredText(json, "description");
    entry.assetPath = requiredText(json, "assetPath");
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
    if (const Json& revisions = member(json, "revisionHistory"); revisions.is_array()) {
        for (const Json& revision : revisions) {
            if (revision.is_object()) entry.revisionHistory << readRevision(revision, clock);
        }
    }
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
    for (TemplateCatalogSourceField& field : entry.fields) field = sourceFieldAsRead(std::move(field));
    entry.previewAssetPath = optionalTrimmed(entry.previewAssetPath);
    return entry;
}

}  // namespace

}  // namespace sk::catalog_json

namespace sk {

Json templateCatalogSourceFieldToJson(const TemplateCatalogSourceField& field) {
    Json json = Json::object();
    json["id"] = toJson(field.id);
    json["type"] = toJson(field.type);
    json["requiredness"] = field.requiredness ? toJson(*field.requiredness) : Json();
    putOptional(json, "label", field.label);
    putOptional(json, "description", field.description);
    putOptional(json, "moreInfo", field.moreInfo);
    json["required"] = field.required;
    if (field.defaultValue) json["defaultValue"] = *field.defaultValue;
    json["options"] = field.options;
    json["order"] = field.order;
    putOptional(json, "conditionalFieldId", field.conditionalFieldId);
    if (field.conditionalValue) json["conditionalValue"] = *field.conditionalValue;
    return json;
}

Json templateCatalogEntryToJson(const TemplateCatalogEntry& entry) {
    Json json = Json::object();
    json["id"] = toJson(entry.id);
    json["title"] = toJson(entry.title);
    putOptional(json, "code", entry.code);
    putOptional(json, "colorValue", entry.colorValue);
    json["description"] = toJson(entry.description);
    json["assetPath"] = toJson(entry.assetPath);
    json["packTier"] = toJson(templateCatalogPackTierName(entry.packTier));
    json["category"] = toJson(entry.category);
    json["tags"] = textListToJson(entry.tags);
    json["highlights"] = textListToJson(entry.highlights);
    json["iconName"] = toJson(entry.iconName);
    json["authorName"] = toJson(entry.authorName);
    json["createdAt"] = timeToJson(entry.createdAt);
    json["publishedAt"] = timeToJson(entry.publishedAt);
    json["revisionHistory"] = listToJson(entry.revisionHistory, formTemplateRevisionToJson);
    json["fieldCount"] = entry.fieldCount;
    json["templateCount"] = entry.templateCount;
    json["bundledFormTitles"] = textListToJson(entry.bundledFormTitles);
    json["bundledGroupNames"] = textListToJson(entry.bundledGroupNames);
    json["archiveSha256"] = toJson(entry.archiveSha256);
    json["primaryTemplateId"] = toJson(entry.primaryTemplateId);
    json["fields"] = listToJson(entry.fields, templateCatalogSourceFieldToJson);
    putOptional(json, "previewAssetPath", entry.previewAssetPath);
    return json;
}

Json templateCatalogManifestToJson(const TemplateCatalogManifest& manifest) {
    Json json = Json::object();
    json["catalogVersion"] = manifest.catalogVersion;
    json["generatedAt"] = timeToJson(manifest.generatedAt);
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
    return catalog_json::readTemplateCatalogJson([&] { return catalog_json::entryAsRead(std::move(entry), clock); });
}

Result<TemplateCatalogManifest, TemplateCatalogFormatError> templateCatalogManifestFromJson(const Json& json,
                                                                                          const Clock& clock) {
    using namespace catalog_json;
    return readTemplateCatalogJson([&] {
        TemplateCatalogManifest manifest;
        manifest.catalogVersion = number(json, "catalogVersion").value_or(1);
        manifest.generatedAt = requiredDate(json, "generatedAt");
        const Json& entries = member(json, "entries");
        if (!entries.is_array()) failFormat(QStringLiteral("Template catalog manifest is missing its entries list."));
        for (const Json& entry : entries) {
            if (!entry.is_object()) failFormat(QStringLiteral("Template catalog entries must be JSON objects."));
            manifest.entries << readEntry(entry, clock);
        }
        std::sort(manifest.entries.begin(), manifest.entries.end(), templateCatalogEntryComesFirst);
        return manifest;
    });
}

}  // namespace sk
