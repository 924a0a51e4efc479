/*
 * Paints the pictures inside attachment tiles: stored images, stored files and attachments still
 * being prepared. A setter hands hashes or bytes to a loader or decoder, whose signal leads to a
 * repaint, and paintEvent then chooses between picture, icon, mark and plain box from the state at
 * that moment. Spinners are child widgets that draw themselves, so they are created, centred and
 * deleted apart from the painting. All three widgets let mouse events through, so that presses
 * reach the tile they sit in.
 */
#include "ui/fields/attachments/attachment_pictures.h"

#include "ui/dialogs/picture_decode.h"
#include "ui/fields/attachments/attachment_field_texts.h"
#include "ui/fields/attachments/stored_picture_load.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace sk {
namespace {

// The faint grey of a picture that is loading or broken: black at alpha 0x11.
const QColor kFaintBox(0, 0, 0, 0x11);
constexpr int kLoadingSpinner = 22;
constexpr int kPendingSpinner = 24;
constexpr int kBadgeIcon = 34;
constexpr int kPageIcon = 24;
constexpr int kBrokenMark = 28;
constexpr qreal kPageCorner = 8;

QPainterPath roundedBox(const QRectF& box, qreal corner) {
    QPainterPath shape;
    shape.addRoundedRect(box, corner, corner);
    return shape;
}

// `picture` scaled to cover `box`, centred and clipped to its rounded shape; a document's page
// (whose thumbnail leaves the paper transparent) on white paper.
void paintCovered(QPainter& painter, const QRectF& box, const QImage& picture, qreal corner, bool onPaper = false) {
    // The saved state is restored before the outline is drawn, so the clip for the picture does
    // not cut into the line.
    painter.save();
    painter.setClipPath(roundedBox(box, corner));
    if (onPaper) painter.fillRect(box, Qt::white);
    // Scaling by expanding fills the box and lets the longer side run over: a 200 by 100 picture
    // in a 117 by 117 box becomes 234 by 117, and once centred loses 58.5 on the left and on the
    // right to the clip.
    QRectF target(QPointF(), QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding));
    target.moveCenter(box.center());
    painter.drawImage(target, picture);
    painter.restore();
    if (!onPaper) return;
    // White paper on a light card needs its edge.
    painter.setPen(QPen(installedColorScheme().outlineVariant, 1));
    painter.setBrush(Qt::NoBrush);
    // A pen 1 wide is centred on its path, so moving the path in by half a pixel keeps the whole
    // line inside the box.
    painter.drawPath(roundedBox(box.adjusted(0.5, 0.5, -0.5, -0.5), corner));
}

void paintCentredIcon(QPainter& painter, const QRectF& box, QStringView name, int size, const QColor& color) {
    QRectF icon(0, 0, size, size);
    icon.moveCenter(box.center());
    paintMaterialIcon(painter, name, icon, color);
}

// Converts to QRectF before taking the centre, because the centre of an integer QRect is rounded
// down. An area of 100 by 80 has its centre at (50, 40) here, not (49, 39), which puts the 42 by
// 56 page at (29, 12).
QRectF pageBox(const QRect& area) {
    QRectF page{QPointF(), QSizeF(FilePreviewBadge::kPageSize)};
    page.moveCenter(QRectF(area).center());
    return page;
}

void centre(QWidget* child, const QRect& area) {
    QRect placed(QPoint(), child->size());
    placed.moveCenter(area.center());
    child->move(placed.topLeft());
}

// Spinners run a frame timer, so one exists only while it shows.
void showSpinner(MediaProcessingLoadingIndicator*& spinner, bool shown, int size, QWidget* owner,
                 const AnimationSeams& animation) {
    // Acts only when the wanted state differs from the present one, so repeated refreshes leave a
    // running spinner undisturbed.
    if (shown == (spinner != nullptr)) return;
    if (!shown) {
        // The pointer is the owner's own member, taken by reference. Clearing it along with the
        // deletion matters because resize handlers and later calls test it for null.
        delete std::exchange(spinner, nullptr);
        return;
    }
    spinner = new MediaProcessingLoadingIndicator(size, installedColorScheme().primary,
                                                  AttachmentFieldTexts::processing(), owner, animation);
    centre(spinner, owner->rect());
    // A child made after its parent is already on screen stays hidden until it is shown
    // explicitly.
    spinner->show();
}

}  // namespace

// The first match wins. "application/pdf" gives the PDF icon whatever imagesApart says,
// "image/png" gives the image icon only with imagesApart set, and a missing type falls through to
// the general file icon.
QString attachmentFileIcon(const std::optional<QString>& mimeType, bool imagesApart) {
    if (mimeType && mimeType->contains(QStringLiteral("pdf"))) return QStringLiteral("picture_as_pdf");
    if (imagesApart && mimeType && mimeType->startsWith(QStringLiteral("image/"))) return QStringLiteral("image");
    return QStringLiteral("insert_drive_file");
}

AttachmentThumbnailImage::AttachmentThumbnailImage(const AttachmentService& attachments, qreal corner,
                                                   const AnimationSeams& animation, QWidget* parent)
    : QWidget(parent),
      load_(new StoredPictureLoad(attachments, StoredPictureLoad::Source::thumbnailThenBlob, this)),
      animation_(animation),
      corner_(corner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(load_, &StoredPictureLoad::changed, this, &AttachmentThumbnailImage::refresh);
}

// Refreshes straight after the load call, so the spinner matches the status that call leaves
// behind without waiting for a changed signal.
void AttachmentThumbnailImage::setAttachment(const AttachmentWithBlob& attachment) {
    load_->load(attachment.blob.sha256, attachment.blob.thumbnailSha256);
    refresh();
}

bool AttachmentThumbnailImage::isLoading() const { return load_->status() == StoredPictureLoad::Status::loading; }

bool AttachmentThumbnailImage::showsPicture() const { return load_->status() == StoredPictureLoad::Status::ready; }

bool AttachmentThumbnailImage::showsBrokenMark() const {
    return load_->status() == StoredPictureLoad::Status::missing;
}

// Single point where the spinner is brought in line with the load status; reached from
// setAttachment and from each change of the load.
void AttachmentThumbnailImage::refresh() {
    showSpinner(spinner_, isLoading(), kLoadingSpinner, this, animation_);
    update();
}

void AttachmentThumbnailImage::resizeEvent(QResizeEvent* event) {
    // The spinner is in no layout, so it has to be centred again by hand whenever the size
    // changes.
    if (spinner_) centre(spinner_, rect());
    QWidget::resizeEvent(event);
}

void AttachmentThumbnailImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    if (showsPicture()) return paintCovered(painter, box, load_->picture(), corner_);
    // Drawn for every state without a picture. While loading, the spinner lies on this box as a
    // child widget; only the broken mark is painted here.
    painter.fillPath(roundedBox(box, corner_), kFaintBox);
    if (showsBrokenMark())
        paintCentredIcon(painter, box, u"broken_image_outlined", kBrokenMark, installedColorScheme().onSurfaceVariant);
}

FilePreviewBadge::FilePreviewBadge(const AttachmentService& attachments, AttachmentPictureShape shape, qreal corner,
                                   QWidget* parent)
    : QWidget(parent),
      load_(new StoredPictureLoad(attachments, StoredPictureLoad::Source::thumbnailOnly, this)),
      shape_(shape),
      corner_(corner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // QWidget::update has several overloads; qOverload picks the one without arguments, which
    // repaints the whole widget.
    connect(load_, &StoredPictureLoad::changed, this, qOverload<>(&QWidget::update));
}

void FilePreviewBadge::setAttachment(const AttachmentBlob& blob, const QString& iconName) {
    // Remembered apart from the load's status, because a page tile must tell a file that has no
    // thumbnail from one whose thumbnail has not been read yet.
    hasThumbnail_ = blob.thumbnailSha256.has_value();
    if (icon_ != iconName) {
        icon_ = iconName;
        update();
    }
    load_->load(blob.sha256, blob.thumbnailSha256);
}

bool FilePreviewBadge::showsPicture() const { return load_->status() == StoredPictureLoad::Status::ready; }

void FilePreviewBadge::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Without a thumbnail no page is drawn at all, so this case leaves before any box is worked
    // out or filled.
    if (shape_ == AttachmentPictureShape::page && !hasThumbnail_)
        return paintCentredIcon(painter, QRectF(rect()), icon_, kPageIcon, scheme.primary);
    const QRectF box = shape_ == AttachmentPictureShape::page ? pageBox(rect()) : QRectF(rect());
    const qreal corner = shape_ == AttachmentPictureShape::page ? kPageCorner : corner_;
    // Passing true puts white paper and an outline under the thumbnail in both shapes.
    if (showsPicture()) return paintCovered(painter, box, load_->picture(), corner, true);
    painter.fillPath(roundedBox(box, corner), colorOr(scheme.surfaceContainerHighest, scheme.surface));
    paintCentredIcon(painter, box, icon_, shape_ == AttachmentPictureShape::page ? kPageIcon : kBadgeIcon,
                     scheme.primary);
}

PendingAttachmentPicture::PendingAttachmentPicture(AttachmentPictureShape shape, qreal corner,
                                                   const AnimationSeams& animation, QWidget* parent)
    : QWidget(parent),
      decode_(new PictureDecode(this)),
      animation_(animation),
      shape_(shape),
      corner_(corner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The finished picture is copied into preview_, and painting depends on that copy alone: a
    // null image there means no preview is drawn.
    connect(decode_, &PictureDecode::finished, this, [this] {
        preview_ = decode_->picture();
        refresh();
    });
    // There are no bytes yet, so this first refresh creates the spinner and the widget shows it
    // before any placeholder is set.
    refresh();
}

void PendingAttachmentPicture::setPlaceholder(const PendingFieldAttachment& placeholder) {
    // Set before the early return, so the kind is taken over even when the bytes are unchanged.
    onPaper_ = placeholder.kind == PendingFieldAttachmentKind::file;
    // Compares contents, so showing the same placeholder again does not start another decode. Two
    // absent previews are equal as well, and the spinner from the constructor stays.
    if (bytes_ == placeholder.thumbnailBytes) return;
    bytes_ = placeholder.thumbnailBytes;
    // Drops the previous preview at once, so that an old picture is not displayed while the new
    // bytes are being decoded.
    preview_ = QImage();
    if (bytes_) decode_->startBytes(*bytes_, StoredPictureLoad::kMaxDecodedEdge);
    refresh();
}

bool PendingAttachmentPicture::showsSpinner() const { return spinner_ != nullptr; }

QRectF PendingAttachmentPicture::pictureBox() const {
    return shape_ == AttachmentPictureShape::page ? pageBox(rect()) : QRectF(rect());
}

void PendingAttachmentPicture::refresh() {
    // A preview that is being decoded shows no spinner: it is a moment away.
    showSpinner(spinner_, !bytes_, kPendingSpinner, this, animation_);
    update();
}

void PendingAttachmentPicture::resizeEvent(QResizeEvent* event) {
    if (spinner_) centre(spinner_, rect());
    QWidget::resizeEvent(event);
}

// The spinner received its label when it was created, so an existing one must be renamed; one
// created later picks up the current language by itself.
void PendingAttachmentPicture::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && spinner_)
        spinner_->setAccessibleName(AttachmentFieldTexts::processing());
    QWidget::changeEvent(event);
}

void PendingAttachmentPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal corner = shape_ == AttachmentPictureShape::page ? kPageCorner : corner_;
    // The filling shape has its background in every state, under spinner and preview alike. The
    // page shape paints nothing of its own until a preview exists, and the tile shows through.
    if (shape_ == AttachmentPictureShape::fill) {
        const ColorScheme scheme = installedColorScheme();
        painter.fillPath(roundedBox(QRectF(rect()), corner), colorOr(scheme.surfaceContainerHighest, scheme.surface));
    }
    if (!preview_.isNull()) paintCovered(painter, pictureBox(), preview_, corner, onPaper_);
}

}  // namespace sk
