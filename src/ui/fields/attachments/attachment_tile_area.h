#pragma once

#include "ui/fields/attachments/attachment_tile.h"
#include "ui/widgets/reorder/compact_reorder_drag.h"
#include "ui/widgets/reorder/compact_reorder_gesture.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QLayout;

namespace sk {

// The tiles of an attachment input: the stored attachments in order, then the placeholders. A
// tile is kept while its attachment (its link id) or placeholder stays, so that it keeps what it
// has read and the focus, and moves with it; new ones are made by the makers, gone ones go.
//
// While every stored tile may be reordered and there are two or more, the stored tiles are
// dragged by their grips as the compact reorder views drag their items (CompactReorderView):
// a press lifts the tile, a bar shows the gap it would land in, a release commits the last gap
// shown and Escape puts it back. The area moves nothing itself: a finished drag is reported as
// `moveRequested` with the places it moves on (back when negative), as Alt with an arrow reports
// it. Placeholders take no part and stay last.
class AttachmentTileArea final : public QWidget {
    Q_OBJECT
public:
    using StoredMaker = std::function<StoredAttachmentTile*(QWidget* parent)>;
    using PendingMaker = std::function<PendingAttachmentTile*(QWidget* parent)>;

    // Lays the tiles out with `layout`, which the area takes.
    AttachmentTileArea(QLayout* layout, StoredMaker makeStored, PendingMaker makePending, QWidget* parent = nullptr);

    void showTiles(const std::vector<StoredTileFacts>& stored, const QList<PendingFieldAttachment>& pending);

    // In the order shown.
    QList<StoredAttachmentTile*> storedTiles() const;
    QList<PendingAttachmentTile*> pendingTiles() const;

    bool canReorder() const;
    const CompactReorderDrag& drag() const { return gesture_->drag(); }
    // Where the insertion bar stands now (area coordinates); empty when none shows.
    QRect insertionBarRect() const;

    // The drag as the pointer would make it, by the stored tile's index and global positions.
    void pressHandle(int index, QPoint global);
    void movePointer(QPoint global);
    void releasePointer();
    void cancelDrag();

signals:
    void tapped(const QString& linkId);
    void removeRequested(const QString& linkId);
    void moveRequested(const QString& linkId, int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    StoredAttachmentTile* storedTile(const QString& linkId);
    PendingAttachmentTile* pendingTile(const QString& placeholderId);
    void arrange(const QList<QWidget*>& order);
    // Whether the stored tiles flow across (side by side) rather than down.
    bool flowsAcross() const;
    void endDrag(bool commit);

    QLayout* layout_;
    StoredMaker makeStored_;
    PendingMaker makePending_;
    QHash<QString, StoredAttachmentTile*> stored_;
    QHash<QString, PendingAttachmentTile*> pending_;
    QList<QWidget*> order_;
    QStringList storedIds_;
    bool reorderable_ = false;
    CompactReorderGesture* gesture_;
};

}  // namespace sk
