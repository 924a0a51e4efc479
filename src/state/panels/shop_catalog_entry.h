#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// One starter form of the template catalog, as the shop panel lists it.
struct ShopCatalogEntry {
    QString id;
    QString title;
    std::optional<QString> code;
    std::optional<std::int64_t> colorValue;  // ARGB32
    QString packTier;                        // "professional" ...
    QString primaryTemplateId;

    bool operator==(const ShopCatalogEntry&) const = default;
};

inline const QString kProfessionalPackTier = QStringLiteral("professional");

}  // namespace sk
