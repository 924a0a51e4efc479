/*
 * Works on bare ids and flags for the list templates, which sort by the band chosen here and lay a
 * reordered view back into the draft.
 */
#include "state/lists/modular_list_rules.h"

namespace sk {

ListBand listBandOf(const ItemMetadata& metadata) {
    if (metadata.isDeleted) return ListBand::deleted;
    if (metadata.isPinned) return ListBand::pinned;
    if (metadata.isInactive) return ListBand::inactive;
    return ListBand::normal;
}

QStringList mergeVisibleOrderIntoDraft(const QStringList& draftOrder, const QStringList& newDisplayedIds,
                                       const QStringList& displayedIds) {
    const QSet<QString> displayed(displayedIds.begin(), displayedIds.end());
    QStringList merged;
    merged.reserve(std::max(draftOrder.size(), newDisplayedIds.size()));
    qsizetype next = 0;
    for (const QString& id : draftOrder) {
        // With draft a, x, b, displayed a, b and new order b, a, the slots of a and b take b and a
        // while x stays: b, x, a.
        if (!displayed.contains(id)) {
            merged.push_back(id);
        } else if (next < newDisplayedIds.size()) {
            merged.push_back(newDisplayedIds[next++]);
        }
    }
    while (next < newDisplayedIds.size()) merged.push_back(newDisplayedIds[next++]);
    return merged;
}

QStringList orderedRemovedIds(const QStringList& draftOrder, const QSet<QString>& removed) {
    QStringList ordered;
    QSet<QString> placed;
    for (const QString& id : draftOrder) {
        // `placed` keeps an id the draft names twice from being handed on twice, and tells the
        // second loop what to skip.
        if (removed.contains(id) && !placed.contains(id)) {
            ordered.push_back(id);
            placed.insert(id);
        }
    }
    QStringList others;
    for (const QString& id : removed)
        if (!placed.contains(id)) others.push_back(id);
    others.sort();
    return ordered + others;
}

}  // namespace sk
