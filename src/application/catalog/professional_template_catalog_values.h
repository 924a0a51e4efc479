#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// The status of the cached Pro Shop as the shop shows it: when it was last refreshed, when the
// worker produced that catalog, the SHA-256 of the manifest it came in, and how many entries it
// holds. The empty value has no dates, no hash and 0 entries.
struct ProfessionalTemplateCatalogCacheInfo {
    std::optional<Timestamp> lastRefreshedAt;     // UTC
    std::optional<Timestamp> catalogGeneratedAt;  // UTC
    std::optional<QString> manifestSha256;
    std::int64_t entryCount = 0;

    bool operator==(const ProfessionalTemplateCatalogCacheInfo&) const = default;
};

// "lastRefreshedAt", "catalogGeneratedAt", "manifestSha256" (each only when set), "entryCount".
Json professionalTemplateCatalogCacheInfoToJson(const ProfessionalTemplateCatalogCacheInfo& info);
// Dates that do not read are none, a blank hash none, a missing or non-numeric count 0.
ProfessionalTemplateCatalogCacheInfo professionalTemplateCatalogCacheInfoFromJson(const Json& json);

// The counts of one refresh of the Pro Shop: entries new to the cache and downloaded, entries
// downloaded again (their package changed or its stored copy was missing or damaged), and cached
// entries the worker no longer lists.
struct ProfessionalTemplateCatalogRefreshOutcome {
    int addedCount = 0;
    int updatedCount = 0;
    int removedCount = 0;

    // "Pro Shop is up-to-date!" or "Pro Shop refreshed: 2 added, 1 removed." (the non-zero
    // counts, in the order added, updated, removed).
    QString successMessage() const;

    bool operator==(const ProfessionalTemplateCatalogRefreshOutcome&) const = default;
};

// Why the Pro Shop could not be refreshed or a cached package read: the sentence to show. The
// kinds tell the worker's refusals and unusable setup (`state`), a document or package that does
// not check out (`format`), the network (`network`) and this device's files or settings
// (`storage`) apart.
struct ProfessionalTemplateCatalogError {
    enum class Kind { state, format, network, storage };

    Kind kind = Kind::state;
    QString message;

    bool operator==(const ProfessionalTemplateCatalogError&) const = default;
};

inline QString toText(const ProfessionalTemplateCatalogError& error) { return error.message; }

}  // namespace sk
