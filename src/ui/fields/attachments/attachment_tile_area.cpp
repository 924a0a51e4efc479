/*
 * Keeps one widget per attachment or placeholder across calls and turns drags of the grips into
 * move requests. showTiles finds or makes a tile for each key, drops the tiles whose key is gone,
 * and calls arrange when the row of widgets differs from order_. The stored tiles' indices, used
 * by the gesture and the event filter, are places among the stored tiles in order_. A drag runs
 * from pressHandle through movePointer to releasePointer or cancelDrag, which both finish in
 * endDrag. Nothing is reordered here after a drag: the new order has to come back through
 * showTiles.
 */
#include "ui/fields/attachments/attachment_tile_area.h"

#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace sk {
namespace {

// Hides and drops the tiles whose keys are no longer shown; later, since one of them may be the
// sender of the call that led here.
template <class Tile>
void dropGone(QHash<QString, Tile*>& tiles, const QSet<QString>& kept) {
    // The iterator moves on in one place per round: by hand for a kept tile, through erase for a
    // dropped one. Advancing in the loop head as well would skip the tile after each erased one.
    for (auto it = tiles.begin(); it != tiles.end();) {
        if (kept.contains(it.key())) {
            ++it;
            continue;
        }
        // Deletion waits for the event loop, so the tile is hidden now to leave the view at once.
        it.value()->hide();
        it.value()->deleteLater();
        it = tiles.erase(it);
    }
}

}  // namespace

AttachmentTileArea::AttachmentTileArea(QLayout* layout, StoredMaker makeStored, PendingMaker makePending,
                                       QWidget* parent)
    : QWidget(parent),
      layout_(layout),
      makeStored_(std::move(makeStored)),
      makePending_(std::move(makePending)),
      gesture_(new CompactReorderGesture(
          *this, [this](int index) -> QWidget* { return storedTiles().value(index); }, [this] { return flowsAcross(); })) {
    // gesture_ is the last member declared, so order_, which both of its callbacks read through
    // storedTiles, is built before it. An index out of range yields a null widget from value().
    connect(gesture_, &CompactReorderGesture::escaped, this, &AttachmentTileArea::cancelDrag);
    setLayout(layout_);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

StoredAttachmentTile* AttachmentTileArea::storedTile(const QString& linkId) {
    // An existing tile is returned before the connects below, so each tile is wired once however
    // often it is shown again.
    if (StoredAttachmentTile* tile = stored_.value(linkId)) return tile;
    StoredAttachmentTile* tile = makeStored_(this);
    tile->setObjectName(QStringLiteral("attachment-tile-") + linkId);
    // The link id is captured by value: the signals go on naming the same attachment when the tile
    // changes its place.
    connect(tile, &StoredAttachmentTile::tapped, this, [this, linkId] { Q_EMIT tapped(linkId); });
    connect(tile, &StoredAttachmentTile::removeRequested, this, [this, linkId] { Q_EMIT removeRequested(linkId); });
    connect(tile, &StoredAttachmentTile::moveRequested, this,
            [this, linkId](int step) { Q_EMIT moveRequested(linkId, step); });
    // Presses on the grip reach this area through eventFilter; a tile without a grip has nothing
    // to watch.
    if (AttachmentDragHandle* handle = tile->handle()) handle->installEventFilter(this);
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
    QStringList ids;
    // An empty list starts as false, since the loop would otherwise leave "all are reorderable"
    // true for no tiles. One tile that may not be reordered turns it off for the whole list.
    bool reorderable = !stored.empty();
    for (const StoredTileFacts& facts : stored) {
        ids << facts.attachment.link.id;
        reorderable = reorderable && facts.reorderable;
    }
    // A drag runs over the list it began on: a list that changes under it puts the tile back.
    if (drag().isDragging() && (ids != storedIds_ || !reorderable)) endDrag(false);
    // Replaced only after the comparison above, which needs the list the drag began on. endDrag
    // uses it to turn a starting index into a link id, so it must list the stored tiles in the
    // order they are shown.
    storedIds_ = ids;
    reorderable_ = reorderable;
    gesture_->drag().setCount(int(ids.size()));

    QList<QWidget*> order;
    QSet<QString> storedKept;
    for (const StoredTileFacts& facts : stored) {
        StoredAttachmentTile* tile = storedTile(facts.attachment.link.id);
        // Unchanged facts are not shown again; placeholders have no such check and are refreshed
        // on each call.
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
    // The lists compare by widget, so changed facts alone leave the layout as it is. With A, B and
    // placeholder P shown, P giving way to stored C turns [A, B, P] into [A, B, C] and arranges
    // anew. A dropped tile also makes the lists differ, so order_ does not keep it.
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
        // Tiles that take no focus are passed over, and the chain links the focusable ones on
        // either side of them.
        if (tile->focusPolicy() == Qt::NoFocus) continue;
        if (previous) setTabOrder(previous, tile);
        previous = tile;
    }
    order_ = order;
    updateGeometry();
}

// order_ mixes both kinds of tile; the cast gives null for a placeholder, which leaves it out and
// the indices counting stored tiles only.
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

bool AttachmentTileArea::canReorder() const { return drag().canReorder(reorderable_ && isEnabled()); }

// Compares the left edges of the first two tiles: 0 and 120 mean side by side, 0 and 0 mean one
// below the other. Fewer than two tiles count as flowing across. The answer rests on the positions
// the layout last gave.
bool AttachmentTileArea::flowsAcross() const {
    const QList<StoredAttachmentTile*> tiles = storedTiles();
    return tiles.size() < 2 || tiles[1]->x() != tiles[0]->x();
}

void AttachmentTileArea::pressHandle(int index, QPoint global) {
    if (!canReorder()) return;
    StoredAttachmentTile* tile = storedTiles().value(index);
    if (!tile) return;
    gesture_->lift(index, global);
    tile->setFocus(Qt::MouseFocusReason);
}

void AttachmentTileArea::movePointer(QPoint global) { gesture_->follow(global); }

void AttachmentTileArea::releasePointer() { endDrag(true); }

void AttachmentTileArea::cancelDrag() { endDrag(false); }

// Both ways of ending come here, and a signal goes out only if the gesture returns a move. The
// step is the target less the start: from index 3 to index 1 it is -2, reported with the link id
// at index 3.
void AttachmentTileArea::endDrag(bool commit) {
    if (const std::optional<std::pair<int, int>> move = gesture_->end(commit))
        Q_EMIT moveRequested(storedIds_.value(move->first), move->second - move->first);
}

QRect AttachmentTileArea::insertionBarRect() const { return gesture_->insertionBarRect(); }

void AttachmentTileArea::paintEvent(QPaintEvent*) { gesture_->paintInsertionBar(); }

bool AttachmentTileArea::eventFilter(QObject* watched, QEvent* event) {
    const QList<StoredAttachmentTile*> tiles = storedTiles();
    const auto owner = std::find_if(tiles.begin(), tiles.end(),
                                    [watched](StoredAttachmentTile* tile) { return tile->handle() == watched; });
    // Events of other objects, and of grips while reordering is off, take their usual way.
    if (owner == tiles.end() || !canReorder()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        // The distance from the start of the list is the stored tile's index, as pressHandle
        // expects it.
        pressHandle(int(owner - tiles.begin()), mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove:
        if (!drag().isDragging()) break;
        movePointer(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        // Letting go of another button does not end the drag.
        if (!drag().isDragging() || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
        releasePointer();
        return true;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace sk
