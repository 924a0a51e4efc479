/*
 * Converts the professional catalog's cache info to and from JSON and words the outcome of a
 * refresh. Reading is lenient field by field: a date that doesn't parse is left unset while the
 * others are kept. Dates are converted to UTC both ways.
 */
#include "application/catalog/professional_template_catalog_values.h"

#include "application/catalog/template_catalog_json_values.h"

#include <QStringList>

namespace sk {
namespace {

std::optional<Timestamp> cacheInfoDate(const Json& json, const char* key) {
    const std::optional<QString> text = catalog_json::optionalText(json, key);
    if (!text) return std::nullopt;
    const std::optional<Timestamp> time = Timestamp::parseIso8601(*text);
    return time ? std::optional(time->toUtc()) : std::nullopt;
}

}  // namespace

Json professionalTemplateCatalogCacheInfoToJson(const ProfessionalTemplateCatalogCacheInfo& info) {
    Json json = Json::object();
    // Unset values leave their key out instead of writing null; the entry count is written even
    // when 0.
    if (info.lastRefreshedAt) json["lastRefreshedAt"] = toJson(info.lastRefreshedAt->toUtc().toIso8601());
    if (info.catalogGeneratedAt) json["catalogGeneratedAt"] = toJson(info.catalogGeneratedAt->toUtc().toIso8601());
    if (info.manifestSha256) json["manifestSha256"] = toJson(*info.manifestSha256);
    json["entryCount"] = info.entryCount;
    return json;
}

ProfessionalTemplateCatalogCacheInfo professionalTemplateCatalogCacheInfoFromJson(const Json& json) {
    ProfessionalTemplateCatalogCacheInfo info;
    info.lastRefreshedAt = cacheInfoDate(json, "lastRefreshedAt");
    info.catalogGeneratedAt = cacheInfoDate(json, "catalogGeneratedAt");
    info.manifestSha256 = catalog_json::optionalText(json, "manifestSha256");
    const Json& count = catalog_json::member(json, "entryCount");
    // A fractional count is cut to a whole number, 12.9 to 12; a value that is no number leaves
    // the default in place.
    if (count.is_number()) info.entryCount = count.is_number_float() ? std::int64_t(count.get<double>()) : count.get<std::int64_t>();
    return info;
}

// Counts of zero are left out: 2 added, 0 updated and 1 removed gives "Pro Shop refreshed: 2
// added, 1 removed."
QString ProfessionalTemplateCatalogRefreshOutcome::successMessage() const {
    QStringList parts;
    if (addedCount != 0) parts << QStringLiteral("%1 added").arg(addedCount);
    if (updatedCount != 0) parts << QStringLiteral("%1 updated").arg(updatedCount);
    if (removedCount != 0) parts << QStringLiteral("%1 removed").arg(removedCount);
    if (parts.isEmpty()) return QStringLiteral("Pro Shop is up-to-date!");
    return QStringLiteral("Pro Shop refreshed: %1.").arg(parts.join(QStringLiteral(", ")));
}

}  // namespace sk
