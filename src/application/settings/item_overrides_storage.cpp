/*
 * Loads and saves the renames, avatar codes and hidden ids of list items as three separate JSON
 * settings in one box. Each part has a check that accepts its JSON whole or not at all, and a
 * rejected part falls back to empty without touching the other two. Saving goes key by key and
 * stops at the first failed write, so the box can then hold new and old parts side by side.
 */
#include "application/settings/item_overrides_storage.h"

#include "application/settings/stored_json_setting.h"
#include "domain/common/json_fields.h"

namespace sk {
namespace {

const QString kItemOverridesStorageLog = QStringLiteral("ItemOverrides");
// These three names are the keys in the box. Changing one would leave the data already stored
// under the old name unread.
const QString kRenamesKey = QStringLiteral("renames");
const QString kAvatarCodesKey = QStringLiteral("avatar_codes");
const QString kSoftDeletedKey = QStringLiteral("soft_deleted");

// An object whose values are all texts; none for anything else.
std::optional<OrderedMap<QString>> textMapOf(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    OrderedMap<QString> map;
    for (const auto& [key, value] : json.items()) {
        const auto text = jsonString(value);
        // One value that is not a text rejects the whole map: {"a": "x", "b": 3} gives none, not a
        // map with only "a".
        if (!text) return std::nullopt;
        map.insert(QString::fromStdString(key), *text);
    }
    return map;
}

// An array of texts, each kept once at its first place; none for anything else.
std::optional<QStringList> textSetOf(const Json& json) {
    auto texts = textArrayOf(json);
    // Keeps the promise that each hidden id appears once: ["a", "b", "a"] becomes ["a", "b"].
    if (texts) texts->removeDuplicates();
    return texts;
}

QString loadFailure(const QString& key) { return "Failed to load item overrides (" + key + ")"; }

}  // namespace

Json orderedTextMapToJson(const OrderedMap<QString>& map) {
    Json json = Json::object();
    for (const auto& [key, value] : map) json[key.toStdString()] = toJson(value);
    return json;
}

ItemOverridesStorage::ItemOverridesStorage(AppSettingsStore& box) : box_(box) {}

ItemOverrides ItemOverridesStorage::loadAll() const {
    ItemOverrides overrides;
    overrides.renames = loadStoredSetting(box_, kRenamesKey, OrderedMap<QString>(), textMapOf,
                                          loadFailure(kRenamesKey), kItemOverridesStorageLog);
    overrides.avatarCodes = loadStoredSetting(box_, kAvatarCodesKey, OrderedMap<QString>(), textMapOf,
                                              loadFailure(kAvatarCodesKey), kItemOverridesStorageLog);
    overrides.softDeleted =
        loadStoredSetting(box_, kSoftDeletedKey, QStringList(), textSetOf, loadFailure(kSoftDeletedKey), kItemOverridesStorageLog);
    return overrides;
}

void ItemOverridesStorage::saveAll(const ItemOverrides& overrides) {
    const QString failure = QStringLiteral("Failed to save item overrides");
    // A false result means the write failed, and the remaining parts are then skipped. The message
    // is the same for all three parts, so it does not tell which one failed.
    if (!saveStoredSetting(box_, kRenamesKey, orderedTextMapToJson(overrides.renames), failure, kItemOverridesStorageLog)) return;
    if (!saveStoredSetting(box_, kAvatarCodesKey, orderedTextMapToJson(overrides.avatarCodes), failure, kItemOverridesStorageLog))
        return;
    // Written as given, without removing duplicates; the next load does that. The result is not
    // needed, as no write follows.
    saveStoredSetting(box_, kSoftDeletedKey, textListToJson(overrides.softDeleted), failure, kItemOverridesStorageLog);
}

// Works on the box as a whole, not on the three keys by name, so the box must hold nothing but
// these overrides.
Result<Unit, RepositoryError> ItemOverridesStorage::clearAll() { return removeEveryKey(box_); }

}  // namespace sk
