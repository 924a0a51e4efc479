#pragma once

#include "data/repositories/app_settings_store.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace sk {

// Custom orders of list items, by the list key the owning screen chose.
using ListOrders = std::vector<std::pair<QString, QStringList>>;

// Custom list orders in their own box ("list_orders"): under each list key the JSON text of the
// array of item ids. Bad data and failed writes never reach the caller: they are logged under
// "ListOrder" ("Failed to load list order for <key>: …", "Failed to save list order for <key>: …")
// and reads fall back to no order. Main thread only.
class ListOrderStorage {
public:
    explicit ListOrderStorage(AppSettingsStore& box);

    // The stored ids in their order; empty when nothing (or nothing readable) is stored.
    QStringList load(const QString& listKey) const;
    // Every list with a non-empty order, in the box's key order.
    ListOrders loadAll() const;
    void save(const QString& listKey, const QStringList& ids);
    // Forgets the list's order; a failure is logged like a failed save.
    void remove(const QString& listKey);
    // Empties the box, then saves each order. Fails, writing nothing, only when the box cannot
    // be emptied.
    Result<Unit, RepositoryError> saveAll(const ListOrders& orders);
    Result<Unit, RepositoryError> clearAll();

private:
    AppSettingsStore& box_;
};

}  // namespace sk
