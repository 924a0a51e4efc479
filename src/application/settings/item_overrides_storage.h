#pragma once

#include "data/repositories/app_settings_store.h"
#include "domain/common/json.h"
#include "domain/common/ordered_map.h"

#include <QString>
#include <QStringList>

namespace sk {

// Display overrides of list items, by item id.
struct ItemOverrides {
    OrderedMap<QString> renames;      // item id → name shown instead
    OrderedMap<QString> avatarCodes;  // item id → avatar code
    QStringList softDeleted;          // hidden item ids, each once

    bool operator==(const ItemOverrides&) const = default;
};

// A JSON object of the texts, in the map's order.
Json orderedTextMapToJson(const OrderedMap<QString>& map);

// The item overrides in their own box ("item_overrides") under three keys, each a JSON text:
// "renames" and "avatar_codes" (objects of texts) and "soft_deleted" (an array of texts). Bad data
// and failed writes never reach the caller: they are logged under "ItemOverrides" ("Failed to
// load item overrides (<key>): …", "Failed to save item overrides: …"). Main thread only.
class ItemOverridesStorage {
public:
    explicit ItemOverridesStorage(AppSettingsStore& box);

    // Each part as stored; a part that is missing or cannot be read is empty.
    ItemOverrides loadAll() const;
    // Stores "renames", "avatar_codes" and "soft_deleted" in this order; after a failed write the
    // parts already written stay and the rest are not tried.
    void saveAll(const ItemOverrides& overrides);
    Result<Unit, RepositoryError> clearAll();

private:
    AppSettingsStore& box_;
};

}  // namespace sk
