/*
 * Edits a copy of the current overrides and passes it to setStateAndPersist(), which publishes the
 * copy and queues its saving. The constructor puts the load first in the same queue, so stored
 * overrides are read before a queued save can write over them. Saves read the state when they run,
 * so the state is the one source for both the box and the sync document.
 */
#include "state/settings/item_overrides_notifier.h"

#include "application/settings/settings_document_sync.h"
#include "core/logging/log.h"
#include "domain/common/json_fields.h"

namespace sk {
namespace {

const QString kItemOverridesNotifierLog = QStringLiteral("ItemOverrides");
const QString kItemOverridesDocumentKind = QStringLiteral("item_overrides");

// Takes `current` by value and edits that copy. The given value wins for a shared id: {a: X, b: Y}
// with {b: Z} gives {a: X, b: Z}.
OrderedMap<QString> mergedOver(OrderedMap<QString> current, const OrderedMap<QString>& given) {
    for (const auto& [id, value] : given) current.insert(id, value);
    return current;
}

OrderedMap<QString> without(const OrderedMap<QString>& map, const QString& itemId) {
    OrderedMap<QString> kept;
    for (const auto& [id, value] : map)
        if (id != itemId) kept.insert(id, value);
    return kept;
}

}  // namespace

ItemOverridesNotifier::ItemOverridesNotifier(AppSettingsStore& box, OnlineSyncOutboxService& outbox,
                                             const Clock& clock)
    : storage_(box), outbox_(outbox), clock_(clock) {
    writes_.enqueueNow([this] {
        ItemOverrides loaded = storage_.loadAll();
        if (loaded != state_) {
            state_ = std::move(loaded);
            Q_EMIT changed();
        }
        log(QStringLiteral("Loaded item overrides"), kItemOverridesNotifierLog);
    });
}

void ItemOverridesNotifier::applyBatch(const OrderedMap<QString>& avatarCodes, const OrderedMap<QString>& renames,
                                       const std::optional<QStringList>& softDeletedIds) {
    ItemOverrides next = state_;
    next.renames = mergedOver(next.renames, renames);
    next.avatarCodes = mergedOver(next.avatarCodes, avatarCodes);
    if (softDeletedIds) {
        // The check looks at the growing list, so an id given twice is also added once.
        for (const QString& id : *softDeletedIds)
            if (!next.softDeleted.contains(id)) next.softDeleted.append(id);
    }
    setStateAndPersist(std::move(next));
}

void ItemOverridesNotifier::clearOverrides(const QString& itemId) {
    ItemOverrides next = state_;
    next.renames = without(next.renames, itemId);
    next.avatarCodes = without(next.avatarCodes, itemId);
    next.softDeleted.removeAll(itemId);
    setStateAndPersist(std::move(next));
}

void ItemOverridesNotifier::clearAll() { setStateAndPersist(ItemOverrides{}); }

void ItemOverridesNotifier::setStateAndPersist(ItemOverrides next) {
    // Guards only the state and the signal; the write below is queued even when nothing changed.
    if (next != state_) {
        state_ = std::move(next);
        Q_EMIT changed();
    }
    // Captures no overrides: if two changes come before the first task runs, both tasks save the
    // second state.
    writes_.enqueueNow([this] {
        storage_.saveAll(state_);
        const Json body = {{"renames", orderedTextMapToJson(state_.renames)},
                           {"avatarCodes", orderedTextMapToJson(state_.avatarCodes)},
                           {"softDeleted", textListToJson(state_.softDeleted)}};
        enqueueSettingsDocument(outbox_, clock_, kSettingsDocumentEntityId, kItemOverridesDocumentKind, body, kItemOverridesNotifierLog);
    });
}

}  // namespace sk
