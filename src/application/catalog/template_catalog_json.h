#pragma once

#include "application/catalog/template_catalog_entry.h"
#include "application/catalog/template_catalog_format_error.h"
#include "domain/common/json.h"
#include "domain/common/result.h"

#include <string>

namespace sk {

class Clock;

// The catalog's JSON: the downloaded professional manifest, the two manifests kept in the
// settings box and the starter entries handed back by the background reader all use it. The
// writers put the keys in a fixed order; the readers take a JSON null as absent, trim texts, read
// dates into UTC, and fail with the callers' sentences:
// - "Template catalog manifest is missing its entries list.",
// - "Template catalog entries must be JSON objects.",
// - "Expected a non-empty string for <key>." and "Expected a valid ISO-8601 date for <key>.",
// or with a type error where a number (or a field's "required" flag) is of another JSON kind.
// One bad entry fails the whole manifest. Pure: any thread.

// "catalogVersion", "generatedAt", "entries".
Json templateCatalogManifestToJson(const TemplateCatalogManifest& manifest);
// A missing version is 1; the entries come out sorted by compareTemplateCatalogEntries. `clock`
// dates a revision that has no time of its own.
Result<TemplateCatalogManifest, TemplateCatalogFormatError> templateCatalogManifestFromJson(const Json& json,
                                                                                          const Clock& clock);

// "id", "title", "code" (when set), "colorValue" (when set), "description", "assetPath",
// "packTier", "category", "tags", "highlights", "iconName", "authorName", "createdAt",
// "publishedAt", "revisionHistory", "fieldCount", "templateCount", "bundledFormTitles",
// "bundledGroupNames", "archiveSha256", "primaryTemplateId", "fields", "previewAssetPath" (when
// set).
Json templateCatalogEntryToJson(const TemplateCatalogEntry& entry);
// The compact UTF-8 text dumpJson gives of templateCatalogEntryToJson's value, written straight
// from the entry without building the value (the starter reader's text for the kept manifest).
std::string templateCatalogEntryJsonText(const TemplateCatalogEntry& entry);
// "packTier" other than exactly "professional" reads basic; a missing "fieldCount" is 0 and a
// missing "templateCount" 1; elements of "revisionHistory" and "fields" that are no objects are
// passed over.
Result<TemplateCatalogEntry, TemplateCatalogFormatError> templateCatalogEntryFromJson(const Json& json,
                                                                                    const Clock& clock);
// The entry templateCatalogEntryFromJson gives back from the entry's JSON, or its failure, without
// writing or reading the JSON.
Result<TemplateCatalogEntry, TemplateCatalogFormatError> templateCatalogEntryAsRead(TemplateCatalogEntry entry,
                                                                                   const Clock& clock);

// "id", "type", "requiredness" (null when unset), "label", "description", "moreInfo" (each when
// set), "required", "defaultValue" (when set), "options", "order", "conditionalFieldId",
// "conditionalValue" (each when set).
Json templateCatalogSourceFieldToJson(const TemplateCatalogSourceField& field);
// "id" and "type" are required; "options" that is no object reads as an empty one.
Result<TemplateCatalogSourceField, TemplateCatalogFormatError> templateCatalogSourceFieldFromJson(const Json& json);

}  // namespace sk
