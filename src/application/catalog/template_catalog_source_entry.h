#pragma once

#include "application/catalog/template_catalog_entry.h"
#include "application/catalog/template_catalog_format_error.h"
#include "application/catalog/template_catalog_source_field_reading.h"
#include "domain/common/json.h"
#include "domain/common/result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace sk {

// A starter template as the first form of its package gives it, before the catalog's texts are
// derived from its description.
struct TemplateCatalogSourceEntry {
    QString id;
    QString title;
    std::optional<QString> code;
    std::optional<std::int64_t> colorValue;
    QString description;  // the form's whole description
    TemplateCatalogPackTier packTier = TemplateCatalogPackTier::basic;
    QString iconName;
    QString authorName;
    Timestamp createdAt;    // UTC
    Timestamp publishedAt;  // UTC
    QList<TemplateCatalogSourceField> fields;
    std::optional<QString> previewAssetPath;

    // The form object of a package (after the starter reader's normalisation) under the starter
    // id: "title", "description", "authorName" and "createdAt" are required, "publishedAt" is the
    // first present of "updatedAt", "publishedAt" and "createdAt" (a failure names "updatedAt"),
    // the icon is the title's initials; a form without a "fields" list fails with "Starter
    // template form document is missing its fields list.".
    static Result<TemplateCatalogSourceEntry, TemplateCatalogFormatError> fromRuntimeForm(const Json& form,
                                                                                        const QString& id);
    // The same of a form whose fields were read apart from it (none: its "fields" is no list);
    // the form's own "fields" is not looked at.
    static Result<TemplateCatalogSourceEntry, TemplateCatalogFormatError> fromRuntimeForm(
        const Json& form, std::optional<std::vector<catalog_json::SourceFieldReading>> fields, const QString& id);

    // The summary of the description (deriveCatalogSummary).
    QString derivedSummary() const;
    // Version 1 at publishedAt, created, "Created form", by the author, without device or user.
    QList<FormTemplateRevision> initialRevisionHistory() const;

    bool operator==(const TemplateCatalogSourceEntry&) const = default;
};

// What the starter reader knows of a package beyond its first form.
struct StarterPackageFacts {
    QString archiveSha256;
    QString assetPath;
    QStringList bundledFormTitles;
    QStringList bundledGroupNames;
    std::optional<QString> previewAssetPath;
    std::int64_t templateCount = 1;
};

// The catalog entry of a starter template: the source's values, its summary as description, the
// category, tags and at most 3 highlights derived from it, its initial revision, the number of
// its fields, "starter-template-" + id as primary template id, and the package's facts (its own
// title alone when the package lists no form titles).
TemplateCatalogEntry templateCatalogEntryFromSourceEntry(TemplateCatalogSourceEntry source,
                                                         const StarterPackageFacts& package);

}  // namespace sk
