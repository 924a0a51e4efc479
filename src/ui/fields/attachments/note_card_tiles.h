#pragma once

#include "ui/fields/attachments/attachment_tile.h"
#include "ui/widgets/scroll/frame_ticker.h"

class QLabel;

namespace sk {

class AttachmentDragHandle;
class AttachmentService;
class AttachmentThumbnailImage;
class CentredElidedLabel;
class FilePreviewBadge;
class PendingAttachmentPicture;

// A stored image of an image field: its thumbnail, the remove button while it may be removed,
// its size and the grip.
class ImageAttachmentTile final : public StoredAttachmentTile {
    Q_OBJECT
public:
    ImageAttachmentTile(const AttachmentService& attachments, const AnimationSeams& animation,
                        QWidget* parent = nullptr);

    void showFacts(const StoredTileFacts& facts) override;

    AttachmentThumbnailImage* picture() const { return picture_; }
    AttachmentDragHandle* handle() const override { return handle_; }
    QString footerText() const;

protected:
    QRect highlightArea() const override;
    qreal highlightCorner() const override;

private:
    AttachmentThumbnailImage* picture_;
    CentredElidedLabel* footer_;
    AttachmentDragHandle* handle_;
};

// A stored attachment of a file-and-images field: an image's thumbnail or a file's preview, the
// remove button while it may be removed, its size, and on the right a pin for a default, a
// comment mark for a caption that is not blank, and the grip. Its tooltip is the file's name.
class MixedAttachmentTile final : public StoredAttachmentTile {
    Q_OBJECT
public:
    MixedAttachmentTile(const AttachmentService& attachments, const AnimationSeams& animation,
                        QWidget* parent = nullptr);

    void showFacts(const StoredTileFacts& facts) override;

    AttachmentThumbnailImage* picture() const { return picture_; }
    FilePreviewBadge* badge() const { return badge_; }
    bool showsPin() const;
    bool showsCommentMark() const;
    AttachmentDragHandle* handle() const override { return handle_; }

protected:
    QRect highlightArea() const override;
    qreal highlightCorner() const override;

private:
    QWidget* pictureBox_;
    AttachmentThumbnailImage* picture_;
    FilePreviewBadge* badge_;
    CentredElidedLabel* footer_;
    QLabel* pin_;
    QLabel* comment_;
    AttachmentDragHandle* handle_;
};

// An image or file still being prepared, in the same card: its prepared preview or a spinner,
// and its size once known, else "Processing...". In a file-and-images field it carries the
// file's name as its tooltip and the icon of its type on the right.
class PendingNoteCardTile final : public PendingAttachmentTile {
    Q_OBJECT
public:
    PendingNoteCardTile(bool showsTypeIcon, const AnimationSeams& animation, QWidget* parent = nullptr);

    void showPlaceholder(const PendingFieldAttachment& placeholder) override;

    PendingAttachmentPicture* picture() const { return picture_; }
    QString footerText() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    PendingAttachmentPicture* picture_;
    CentredElidedLabel* footer_;
    QLabel* typeIcon_ = nullptr;
    PendingFieldAttachment placeholder_;
};

}  // namespace sk
