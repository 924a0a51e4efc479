/*
 * Changes the orders in memory first, then queues a task that stores the one list touched and
 * queues a document of all lists. syncWithItems() works out a merged order and goes through
 * setOrder(), so it saves in the same way. The constructor's load is the queue's first task, ahead
 * of the saves.
 */
#include "state/settings/list_order_notifier.h"

#include "application/settings/settings_document_sync.h"
#include "core/logging/log.h"
#include "domain/common/json_fields.h"

namespace sk {
namespace {

const QString kListOrderNotifierLog = QStringLiteral("ListOrder");
const QString kListOrdersDocumentKind = QStringLiteral("list_orders");

}  // namespace

ListOrderNotifier::ListOrderNotifier(AppSettingsStore& box, OnlineSyncOutboxService& outbox, const Clock& clock)
    : storage_(box), outbox_(outbox), clock_(clock) {
    writes_.enqueueNow([this] {
        ListOrderState loaded;
        for (auto& [listKey, ids] : storage_.loadAll()) loaded.orders[listKey] = std::move(ids);
        setState(std::move(loaded));
        log(QStringLiteral("Loaded all list orders"), kListOrderNotifierLog);
    });
}

void ListOrderNotifier::setOrder(const QString& listKey, const QStringList& ids) {
    ListOrderState next = state_;
    next.orders[listKey] = ids;
    setState(std::move(next));
    // The list's ids are captured by value, so each task stores the order of its own change. The
    // document is built from the state instead and may already hold later changes.
    writes_.enqueueNow([this, listKey, ids] {
        storage_.save(listKey, ids);
        queueDocument();
    });
}

void ListOrderNotifier::syncWithItems(const QString& listKey, const QStringList& currentIds) {
    const QSet<QString> current(currentIds.begin(), currentIds.end());
    // Kept ids come first in their custom order, then new ones: a stored c, a, b with current ids
    // a, c, d gives c, a, d.
    QStringList order;
    for (const QString& id : state_.getOrder(listKey))
        if (current.contains(id)) order.append(id);
    for (const QString& id : currentIds)
        if (!order.contains(id)) order.append(id);
    setOrder(listKey, order);
}

void ListOrderNotifier::clearOrder(const QString& listKey) {
    ListOrderState next = state_;
    // Erased rather than set to an empty list, so that the key also leaves the document.
    next.orders.erase(listKey);
    setState(std::move(next));
    writes_.enqueueNow([this, listKey] {
        storage_.remove(listKey);
        queueDocument();
    });
}

void ListOrderNotifier::setState(ListOrderState next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

void ListOrderNotifier::queueDocument() {
    Json orders = Json::object();
    for (const auto& [listKey, ids] : state_.orders) orders[listKey.toStdString()] = textListToJson(ids);
    enqueueSettingsDocument(outbox_, clock_, kSettingsDocumentEntityId, kListOrdersDocumentKind, Json{{"orders", orders}},
                            kListOrderNotifierLog);
}

}  // namespace sk
