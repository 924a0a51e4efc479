#pragma once

#include "ui/fields/attachments/attachment_tile.h"
#include "ui/widgets/scroll/frame_ticker.h"

class QLabel;

namespace sk {

class AttachmentDragHandle;
class AttachmentService;
class ElidedTextLabel;
class FilePreviewBadge;
class PendingAttachmentPicture;

// A stored PDF of a file field, as a rounded card on the lowest surface colour: its preview, its
// name (or "Attachment") on at most two lines, the remove button while it may be removed, its size,
// its MIME type when it has one, and at the foot a pin for a default and the grip.
class FileAttachmentTile final : public StoredAttachmentTile {
    Q_OBJECT
public:
    explicit FileAttachmentTile(const AttachmentService& attachments, QWidget* parent = nullptr);

    void showFacts(const StoredTileFacts& facts) override;

    FilePreviewBadge* badge() const { return badge_; }
    ElidedTextLabel* nameLabel() const { return name_; }
    QLabel* sizeLabel() const { return size_; }
    QLabel* mimeTypeLabel() const { return mimeType_; }
    bool showsPin() const;
    AttachmentDragHandle* handle() const override { return handle_; }

protected:
    qreal highlightCorner() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    FilePreviewBadge* badge_;
    ElidedTextLabel* name_;
    QLabel* size_;
    QLabel* mimeType_;
    QLabel* pin_;
    AttachmentDragHandle* handle_;
};

// A PDF still being prepared, in the same card: its first page once prepared, else a spinner;
// its name, the PDF icon, its size once known (else "Processing...") and its MIME type.
class PendingFileAttachmentTile final : public PendingAttachmentTile {
    Q_OBJECT
public:
    explicit PendingFileAttachmentTile(const AnimationSeams& animation, QWidget* parent = nullptr);

    void showPlaceholder(const PendingFieldAttachment& placeholder) override;

    PendingAttachmentPicture* picture() const { return picture_; }
    QLabel* sizeLabel() const { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    PendingAttachmentPicture* picture_;
    ElidedTextLabel* name_;
    QLabel* icon_;
    QLabel* size_;
    QLabel* mimeType_;
    PendingFieldAttachment placeholder_;
};

}  // namespace sk
