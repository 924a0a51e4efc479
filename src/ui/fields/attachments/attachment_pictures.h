#pragma once

#include "domain/entities/attachment.h"
#include "state/attachments/pending_field_attachments.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QImage>
#include <QString>
#include <QWidget>

namespace sk {

class AttachmentService;
class MediaProcessingLoadingIndicator;
class PictureDecode;
class StoredPictureLoad;

// How a picture sits in its tile: filling the tile's picture box, or as a 42 by 56 page in the
// middle of it (the file tiles).
enum class AttachmentPictureShape { fill, page };

// The picture of a stored image attachment: its thumbnail, else its full bytes, covering the box
// with rounded corners. While it loads, a faint grey box with a spinner; when nothing can be read
// or decoded, the faint box with a broken-image mark. Showing another attachment reads again only
// when its blob or thumbnail hash differs.
class AttachmentThumbnailImage final : public QWidget {
    Q_OBJECT
public:
    AttachmentThumbnailImage(const AttachmentService& attachments, qreal corner, const AnimationSeams& animation,
                             QWidget* parent = nullptr);

    void setAttachment(const AttachmentWithBlob& attachment);

    bool isLoading() const;
    bool showsPicture() const;
    bool showsBrokenMark() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    StoredPictureLoad* load_;
    AnimationSeams animation_;
    MediaProcessingLoadingIndicator* spinner_ = nullptr;
    qreal corner_;
};

// A stored file's preview: its thumbnail when it has one that reads, else the file's icon in the
// primary colour. Filling its box, the icon (34 px) sits on the highest surface colour; as a page,
// a file without a thumbnail shows the icon alone, one with a thumbnail a rounded page that holds
// the picture, or the icon on the highest surface colour until it reads. The thumbnail is read
// once per hash.
class FilePreviewBadge final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kPageSize{42, 56};

    FilePreviewBadge(const AttachmentService& attachments, AttachmentPictureShape shape, qreal corner,
                     QWidget* parent = nullptr);

    void setAttachment(const AttachmentBlob& blob, const QString& iconName);

    bool showsPicture() const;
    const QString& iconName() const { return icon_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StoredPictureLoad* load_;
    AttachmentPictureShape shape_;
    qreal corner_;
    QString icon_;
    bool hasThumbnail_ = false;
};

// The picture of an attachment still being prepared: its prepared preview once there is one,
// covering the box (filling) or as a rounded page; until then a spinner labelled "Processing...",
// on the highest surface colour when filling.
class PendingAttachmentPicture final : public QWidget {
    Q_OBJECT
public:
    PendingAttachmentPicture(AttachmentPictureShape shape, qreal corner, const AnimationSeams& animation,
                             QWidget* parent = nullptr);

    void setPlaceholder(const PendingFieldAttachment& placeholder);

    bool showsPreview() const { return !preview_.isNull(); }
    bool showsSpinner() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRectF pictureBox() const;
    void refresh();

    PictureDecode* decode_;
    AnimationSeams animation_;
    MediaProcessingLoadingIndicator* spinner_ = nullptr;
    AttachmentPictureShape shape_;
    qreal corner_;
    std::optional<QByteArray> bytes_;
    QImage preview_;
    bool onPaper_ = false;  // a file's first page
};

// The icon of an attachment's MIME type: "picture_as_pdf" when it holds "pdf", "image" when it
// begins with "image/" (only where images are told apart), else "insert_drive_file".
QString attachmentFileIcon(const std::optional<QString>& mimeType, bool imagesApart);

}  // namespace sk
