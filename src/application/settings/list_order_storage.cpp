/*
 * Keeps the custom order of each list as a JSON array of item ids, using the list key itself as
 * the key in the box. Since loadAll treats every key in the box as a list, nothing else may be
 * stored there.
 */
#include "application/settings/list_order_storage.h"

#include "application/settings/stored_json_setting.h"
#include "domain/common/json_fields.h"

namespace sk {
namespace {

const QString kListOrderStorageLog = QStringLiteral("ListOrder");

}  // namespace

ListOrderStorage::ListOrderStorage(AppSettingsStore& box) : box_(box) {}

QStringList ListOrderStorage::load(const QString& listKey) const {
    return loadStoredSetting(box_, listKey, QStringList(), textArrayOf, "Failed to load list order for " + listKey,
                             kListOrderStorageLog);
}

ListOrders ListOrderStorage::loadAll() const {
    ListOrders orders;
    const auto keys = box_.keys();
    // A failure to list the keys looks the same to the caller as a box without orders.
    if (keys.isFailure()) return orders;
    for (const QString& key : keys.value()) {
        QStringList ids = load(key);
        // An unreadable order loads as empty, so it is left out here just like a list that has
        // none.
        if (!ids.isEmpty()) orders.emplace_back(key, std::move(ids));
    }
    return orders;
}

void ListOrderStorage::save(const QString& listKey, const QStringList& ids) {
    saveStoredSetting(box_, listKey, textListToJson(ids), "Failed to save list order for " + listKey, kListOrderStorageLog);
}

void ListOrderStorage::remove(const QString& listKey) {
    const auto removed = box_.remove(listKey);
    if (removed.isFailure())
        log("Failed to save list order for " + listKey + ": " + toText(removed.error()), kListOrderStorageLog, LogLevel::severe);
}

Result<Unit, RepositoryError> ListOrderStorage::saveAll(const ListOrders& orders) {
    const auto cleared = clearAll();
    if (cleared.isFailure()) return cleared;
    // save reports no result, so a failed write is only logged and the other lists are still
    // tried. The success returned below speaks for the clearing alone.
    for (const auto& [listKey, ids] : orders) save(listKey, ids);
    return cleared;
}

Result<Unit, RepositoryError> ListOrderStorage::clearAll() { return removeEveryKey(box_); }

}  // namespace sk
