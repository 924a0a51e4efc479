/*
 * Turns a starter form's JSON object into a catalog entry in two stages. First the form is read
 * into a source entry, where required members, dates and fields are checked and a problem comes
 * back as a failed Result. Then the source's values are joined with the package's facts, and the
 * category, tags, highlights and first revision are derived from them. The second stage checks
 * nothing and consumes the source, so its fields must be counted and searched for labels before
 * they are moved.
 */
#include "application/catalog/template_catalog_source_entry.h"

#include "application/catalog/template_catalog_description.h"
#include "application/catalog/template_catalog_json_values.h"

#include <utility>

namespace sk {
namespace {

constexpr qsizetype kMaxCatalogHighlights = 3;

// Null members are passed over, so a null "updatedAt" gives way to "publishedAt". The result
// points into the form or at the static null, so the form must outlive its use.
const Json& firstPresentMember(const Json& form, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const Json& value = catalog_json::member(form, key);
        if (!value.is_null()) return value;
    }
    static const Json absent;
    return absent;
}

}  // namespace

Result<TemplateCatalogSourceEntry, TemplateCatalogFormatError> TemplateCatalogSourceEntry::fromRuntimeForm(
    const Json& form, const QString& id) {
    return fromRuntimeForm(form, catalog_json::SourceFieldReading::ofList(catalog_json::member(form, "fields")), id);
}

Result<TemplateCatalogSourceEntry, TemplateCatalogFormatError> TemplateCatalogSourceEntry::fromRuntimeForm(
    const Json& form, std::optional<std::vector<catalog_json::SourceFieldReading>> fields, const QString& id) {
    using namespace catalog_json;
    return readTemplateCatalogJson([&] {
        // An empty list passes. The check has to come first because the list is dereferenced
        // below.
        if (!fields) failFormat(QStringLiteral("Starter template form document is missing its fields list."));
        TemplateCatalogSourceEntry source;
        source.id = id;
        source.description = requiredText(form, "description");
        source.title = requiredText(form, "title");
        source.code = compactCode(form, "code");
        source.colorValue = number(form, "colorValue");
        // Any other text, or none, gives the basic tier.
        source.packTier = optionalText(form, "packTier") == QLatin1String("professional")
                              ? TemplateCatalogPackTier::professional
                              : TemplateCatalogPackTier::basic;
        source.iconName = deriveCatalogInitials(source.title);
        source.authorName = requiredText(form, "authorName");
        source.createdAt = requiredDate(form, "createdAt");
        // A present but unreadable value fails instead of falling back to the next key.
        // "createdAt" was already required above, so a value is found here.
        source.publishedAt = requiredDateValue(firstPresentMember(form, {"updatedAt", "publishedAt", "createdAt"}), "updatedAt");
        source.fields.reserve(qsizetype(fields->size()));
        for (SourceFieldReading& field : *fields) source.fields << std::move(field).finish();
        source.previewAssetPath = optionalText(form, "previewAssetPath");
        return source;
    });
}

QString TemplateCatalogSourceEntry::derivedSummary() const { return deriveCatalogSummary(description); }

QList<FormTemplateRevision> TemplateCatalogSourceEntry::initialRevisionHistory() const {
    FormTemplateRevision revision;
    revision.version = 1;
    revision.timestamp = publishedAt;
    revision.kind = FormTemplateRevisionKind::created;
    revision.summary = QStringLiteral("Created form");
    revision.authorName = authorName;
    return {revision};
}

TemplateCatalogEntry templateCatalogEntryFromSourceEntry(TemplateCatalogSourceEntry source,
                                                         const StarterPackageFacts& package) {
    QStringList labels;
    // A field without a label adds an empty text, so the labels match the fields one to one.
    for (const TemplateCatalogSourceField& field : source.fields) labels << field.label.value_or(QString());
    TemplateCatalogEntry entry;
    entry.id = source.id;
    entry.title = source.title;
    entry.code = source.code;
    entry.colorValue = source.colorValue;
    entry.description = source.derivedSummary();
    entry.assetPath = package.assetPath;
    entry.packTier = source.packTier;
    entry.category = deriveCatalogCategory(source.title, source.description, labels);
    entry.tags = catalogBracketTags(source.description);
    // Five highlights are cut to the first three; two stay two.
    entry.highlights = catalogHighlights(source.description).mid(0, kMaxCatalogHighlights);
    entry.iconName = source.iconName;
    entry.authorName = source.authorName;
    entry.createdAt = source.createdAt;
    entry.publishedAt = source.publishedAt;
    entry.revisionHistory = source.initialRevisionHistory();
    entry.fieldCount = source.fields.size();
    entry.templateCount = package.templateCount;
    entry.bundledFormTitles = package.bundledFormTitles.isEmpty() ? QStringList{source.title} : package.bundledFormTitles;
    entry.bundledGroupNames = package.bundledGroupNames;
    entry.archiveSha256 = package.archiveSha256;
    entry.primaryTemplateId = QStringLiteral("starter-template-") + source.id;
    // Moved, not shared: the entry's reader then checks its fields in place instead of copying them.
    entry.fields = std::move(source.fields);
    // A path read from the form reaches the entry only when the caller also put it in the package
    // facts.
    entry.previewAssetPath = package.previewAssetPath;
    return entry;
}

}  // namespace sk
