#include "ui/fields/attachments/attachment_tile_area.h"

#include <QLayout>
#include <QSet>

#include <algorithm>

namespace sk {
namespace {

// Hides and drops the tiles whose keys are no longer shown; later, since one of them may be the
// sender of the call that led here.
template <class Tile>
void dropGone(QHash<QString, Tile*>& tiles, const QSet<QString>& kept) {
    for (auto it = tiles.begin(); it != tiles.end();) {
        if (kept.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->hide();
        it.value()->deleteLater();
        it = tiles.erase(it);
    }
}

}  // namespace

AttachmentTileArea::AttachmentTileArea(QLayout* layout, StoredMaker makeStored, PendingMaker makePending,
                                       QWidget* parent)
    : QWidget(parent), layout_(layout), makeStored_(std::move(makeStored)), makePending_(std::move(makePending)) {
    setLayout(layout_);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

StoredAttachmentTile* AttachmentTileArea::storedTile(const QString& linkId) {
    if (StoredAttachmentTile* tile = stored_.value(linkId)) return tile;
    StoredAttachmentTile* tile = makeStored_(this);
    tile->setObjectName(QStringLiteral("attachment-tile-") + linkId);
    connect(tile, &StoredAttachmentTile::tapped, this, [this, linkId] { Q_EMIT tapped(linkId); });
    connect(tile, &StoredAttachmentTile::removeRequested, this, [this, linkId] { Q_EMIT removeRequested(linkId); });
    connect(tile, &StoredAttachmentTile::moveRequested, this,
            [this, linkId](int step) { Q_EMIT moveRequested(linkId, step); });
    stored_.insert(linkId, tile);
    return tile;
}

PendingAttachmentTile* AttachmentTileArea::pendingTile(const QString& placeholderId) {
    if (PendingAttachmentTile* tile = pending_.value(placeholderId)) return tile;
    PendingAttachmentTile* tile = makePending_(this);
    tile->setObjectName(QStringLiteral("attachment-placeholder-") + placeholderId);
    pending_.insert(placeholderId, tile);
    return tile;
}

void AttachmentTileArea::showTiles(const std::vector<StoredTileFacts>& stored,
                                   const QList<PendingFieldAttachment>& pending) {
    QList<QWidget*> order;
    QSet<QString> storedKept;
    for (const StoredTileFacts& facts : stored) {
        StoredAttachmentTile* tile = storedTile(facts.attachment.link.id);
        if (tile->facts() != facts) tile->showFacts(facts);
        storedKept.insert(facts.attachment.link.id);
        order << tile;
    }
    QSet<QString> pendingKept;
    for (const PendingFieldAttachment& placeholder : pending) {
        PendingAttachmentTile* tile = pendingTile(placeholder.id);
        tile->showPlaceholder(placeholder);
        pendingKept.insert(placeholder.id);
        order << tile;
    }
    dropGone(stored_, storedKept);
    dropGone(pending_, pendingKept);
    if (order != order_) arrange(order);
}

void AttachmentTileArea::arrange(const QList<QWidget*>& order) {
    while (QLayoutItem* item = layout_->takeAt(0)) delete item;
    for (QWidget* tile : order) {
        layout_->addWidget(tile);
        tile->show();
    }
    // The keyboard walks the tiles in the order they show.
    QWidget* previous = nullptr;
    for (QWidget* tile : order) {
        if (tile->focusPolicy() == Qt::NoFocus) continue;
        if (previous) setTabOrder(previous, tile);
        previous = tile;
    }
    order_ = order;
    updateGeometry();
}

QList<StoredAttachmentTile*> AttachmentTileArea::storedTiles() const {
    QList<StoredAttachmentTile*> tiles;
    for (QWidget* tile : order_) {
        if (auto* stored = qobject_cast<StoredAttachmentTile*>(tile)) tiles << stored;
    }
    return tiles;
}

QList<PendingAttachmentTile*> AttachmentTileArea::pendingTiles() const {
    QList<PendingAttachmentTile*> tiles;
    for (QWidget* tile : order_) {
        if (auto* pending = qobject_cast<PendingAttachmentTile*>(tile)) tiles << pending;
    }
    return tiles;
}

}  // namespace sk
