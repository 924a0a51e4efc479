#pragma once

#include "ui/fields/attachments/attachment_tile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLayout;

namespace sk {

// The tiles of an attachment input: the stored attachments in order, then the placeholders. A
// tile is kept while its attachment (its link id) or placeholder stays, so that it keeps what it
// has read and the focus, and moves with it; new ones are made by the makers, gone ones go.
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

signals:
    void tapped(const QString& linkId);
    void removeRequested(const QString& linkId);
    void moveRequested(const QString& linkId, int step);

private:
    StoredAttachmentTile* storedTile(const QString& linkId);
    PendingAttachmentTile* pendingTile(const QString& placeholderId);
    void arrange(const QList<QWidget*>& order);

    QLayout* layout_;
    StoredMaker makeStored_;
    PendingMaker makePending_;
    QHash<QString, StoredAttachmentTile*> stored_;
    QHash<QString, PendingAttachmentTile*> pending_;
    QList<QWidget*> order_;
};

}  // namespace sk
