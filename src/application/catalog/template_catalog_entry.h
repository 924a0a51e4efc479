#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/entities/form_template_revision.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sk {

// The two packs of the template catalog. Entries sort by this order: basic first.
enum class TemplateCatalogPackTier {
    basic,         // the built-in starter pack
    professional,  // the downloadable professional catalog
};

// "basic" or "professional": the word the catalog's JSON writes.
QString templateCatalogPackTierName(TemplateCatalogPackTier tier);

// One field of a template's primary form as the catalog previews it, in the keys of a field of the
// forms package. JSON-valued members are kept as the package gave them.
struct TemplateCatalogSourceField {
    QString id;
    QString type;  // the field type's storage word
    std::int64_t order = 0;
    bool required = false;
    std::optional<QString> requiredness;
    Json options = Json::object();
    std::optional<QString> label;
    std::optional<QString> description;
    std::optional<QString> moreInfo;
    std::optional<Json> defaultValue;  // never a JSON null
    std::optional<QString> conditionalFieldId;
    std::optional<Json> conditionalValue;  // never a JSON null

    bool operator==(const TemplateCatalogSourceField&) const = default;
};

// One installable template package as the catalog shows it: a starter package among the
// program's assets, or a package of the professional catalog.
struct TemplateCatalogEntry {
    QString id;  // the entry's identity within the catalog
    QString title;
    std::optional<QString> code;          // upper case
    std::optional<std::int64_t> colorValue;  // 32-bit ARGB
    QString description;                  // for a starter entry: the summary of its form's description
    // Where the package bytes are: a starter package's asset path; in a downloaded manifest the
    // path under the catalog worker's address; in the cached professional manifest the stored
    // copy's path under the data folder, with "/" separators.
    QString assetPath;
    TemplateCatalogPackTier packTier = TemplateCatalogPackTier::basic;
    QString category;
    QStringList tags;
    QStringList highlights;
    QString iconName;  // a starter entry's upper-case initials of its title
    QString authorName;
    Timestamp createdAt;    // UTC
    Timestamp publishedAt;  // UTC
    QList<FormTemplateRevision> revisionHistory;
    std::int64_t fieldCount = 0;     // fields of the primary form
    std::int64_t templateCount = 1;  // form templates in the package
    QStringList bundledFormTitles;
    QStringList bundledGroupNames;
    QString archiveSha256;  // of the package bytes, 64 lower-case hexadecimal digits
    QString primaryTemplateId;
    QList<TemplateCatalogSourceField> fields;  // the primary form's, for the preview
    std::optional<QString> previewAssetPath;

    // The last "/"-separated segment of the asset path (the whole path without a "/").
    QString assetFilename() const;

    bool operator==(const TemplateCatalogEntry&) const = default;
};

// The order of every sorted catalog list: by pack (basic first), then by creation time (earlier
// first), then by title compared by UTF-16 code units (upper case before lower case). Negative,
// zero or positive.
int compareTemplateCatalogEntries(const TemplateCatalogEntry& a, const TemplateCatalogEntry& b);
// compareTemplateCatalogEntries(a, b) < 0, for the standard sorts.
bool templateCatalogEntryComesFirst(const TemplateCatalogEntry& a, const TemplateCatalogEntry& b);

// A catalog: its version, when it was produced, and its entries, sorted by
// compareTemplateCatalogEntries whenever the catalog code reads or assembles one.
struct TemplateCatalogManifest {
    std::int64_t catalogVersion = 1;
    Timestamp generatedAt;  // UTC
    QList<TemplateCatalogEntry> entries;

    // Version 1 at 1970-01-01T00:00:00.000Z without entries: the catalog where none is available.
    static TemplateCatalogManifest empty() { return {}; }

    // The entries of that pack, in their current order.
    QList<TemplateCatalogEntry> entriesFor(TemplateCatalogPackTier tier) const;

    bool operator==(const TemplateCatalogManifest&) const = default;
};

// Why installing a catalog entry failed. Nothing stores these values.
enum class TemplateCatalogInstallError { invalidArchive, storageError, linkIdLimitReached };

}  // namespace sk
