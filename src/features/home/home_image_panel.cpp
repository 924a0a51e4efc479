/*
 * Fills the image panel with the active timetable image, else a wallpaper, else an empty state,
 * and reports the picture's width to height. showContent() picks the page and starts the
 * measuring: bytes are measured in a worker, a built-in picture's known size is reported on a
 * later turn of the event loop. Both ways share one generation counter, so a newer request
 * silences an older one. The wallpaper view decodes and paints on its own, and asks the panel to
 * open the viewer.
 */
#include "features/home/home_image_panel.h"

#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "features/home/home_texts.h"
#include "features/home/home_tiles.h"
#include "features/home/widgets/home_image_preview.h"
#include "ui/cards/content_card_decoration.h"
#include "ui/dialogs/picture_decode.h"
#include "ui/theme/theme_installer.h"

#include <QBuffer>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace sk {
namespace {

// Wallpapers are decoded no longer than this on either side.
constexpr int kWallpaperMaxEdge = 1920;

// Runs on a worker thread and so touches nothing but its argument and locals. Reading the size
// does not decode the pixels; bytes that cannot be read give an invalid size, which the receiver
// drops.
QSize headerSizeOf(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.size();
}

}  // namespace

HomePictureRatio::HomePictureRatio(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFutureWatcher<QSize>::finished, this, [this] {
        // The generations differ when measureSize() was called after the last measure(): measure()
        // leaves both at 1, measureSize() then moves generation_ to 2, and the worker's late
        // answer is dropped.
        if (watcher_.isCanceled() || watchedGeneration_ != generation_) return;
        const QSize size = watcher_.future().result();
        if (size.width() > 0 && size.height() > 0) Q_EMIT measured(double(size.width()) / double(size.height()));
    });
}

// A second call replaces the watched future, so the earlier one no longer reports. The worker
// captures the bytes by value and does not depend on the caller keeping them.
void HomePictureRatio::measure(const QByteArray& bytes) {
    watchedGeneration_ = ++generation_;
    watcher_.setFuture(QtConcurrent::run([bytes] { return headerSizeOf(bytes); }));
}

void HomePictureRatio::measureSize(const QSizeF& size) {
    const int generation = ++generation_;
    // Waiting for the event loop keeps the signal from firing inside the caller, which may still
    // be switching pages. With this object as context, the call is dropped if the object is
    // destroyed first. The negated comparisons also turn away NaN.
    QTimer::singleShot(0, this, [this, generation, size] {
        if (generation != generation_ || !(size.width() > 0) || !(size.height() > 0)) return;
        Q_EMIT measured(size.width() / size.height());
    });
}

HomeWallpaperView::HomeWallpaperView(QWidget* parent) : QWidget(parent), decode_(new PictureDecode(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The viewer's title too: the same word in both languages.
    setAccessibleName(QStringLiteral("Wallpaper"));
    // A failed decode ends here too, with a null picture. The focus policy follows the result, so
    // that Tab does not stop at a blank box.
    connect(decode_, &PictureDecode::finished, this, [this] {
        picture_ = decode_->picture();
        setFocusPolicy(hasPicture() ? Qt::StrongFocus : Qt::NoFocus);
        update();
        Q_EMIT decoded();
    });
}

// Forgetting the bytes matters as much as dropping the picture: showBytes() skips bytes it already
// holds, and would otherwise leave the box blank when the same ones return. A path without a
// resource leaves no picture and no focus.
void HomeWallpaperView::showAsset(const QString& assetPath) {
    bytes_.clear();
    picture_ = QImage();
    const std::optional<QString> resource = secondaryPanelWallpaperResource(assetPath);
    asset_ = resource ? ProgramPicture::load(*resource) : ProgramPicture();
    setFocusPolicy(hasPicture() ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

// The built-in picture goes first because it takes precedence in painting and measuring. Equal
// bytes then return early, so repeated calls start no second decode.
void HomeWallpaperView::showBytes(const QByteArray& bytes) {
    asset_ = {};
    if (bytes == bytes_) return;
    bytes_ = bytes;
    decode_->startBytes(bytes, kWallpaperMaxEdge);
}

void HomeWallpaperView::clear() {
    asset_ = {};
    // Cleared so that the same bytes, shown again later, are decoded again.
    bytes_.clear();
    picture_ = QImage();
    setFocusPolicy(Qt::NoFocus);
    update();
}

bool HomeWallpaperView::hasPicture() const { return !asset_.isNull() || !picture_.isNull(); }

QSizeF HomeWallpaperView::pictureSize() const { return asset_.isNull() ? QSizeF(picture_.size()) : asset_.size(); }

// The teacher's own wallpaper is handed over as its original bytes, not the reduced picture on
// screen. A built-in one has no bytes here, so it is rendered and saved as PNG. Empty without a
// picture.
QByteArray HomeWallpaperView::pictureBytes() const {
    if (asset_.isNull()) return picture_.isNull() ? QByteArray() : bytes_;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    asset_.render(asset_.size().toSize()).save(&buffer, "PNG");
    return png;
}

void HomeWallpaperView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF own = pictureSize();
    // Without a size there is nothing to scale, and no focus outline is drawn either.
    if (own.isEmpty()) return;
    // Scaled to cover: a 1600 by 900 picture in a 400 by 300 box becomes about 533 by 300, and
    // centring it cuts about 67 from each side.
    QRectF target(QPointF(), own.scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding));
    target.moveCenter(QRectF(rect()).center());
    // Within the card's rounded corners.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kContentCardRadius, kContentCardRadius);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(shape);
    if (!asset_.isNull()) {
        asset_.paint(painter, target);
    } else {
        painter.drawImage(target, picture_);
    }
    if (hasFocus()) {
        // The clip is still set, so only the inner half of the 3 wide outline shows.
        painter.setPen(QPen(installedColorScheme().primary, 3));
        painter.drawPath(shape);
    }
}

// Only a left click on a picture is taken; the rest goes on to QWidget, which leaves it for the
// parent.
void HomeWallpaperView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && hasPicture()) {
        event->accept();
        Q_EMIT opened();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void HomeWallpaperView::keyPressEvent(QKeyEvent* event) {
    if (hasPicture() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Q_EMIT opened();
        return;
    }
    QWidget::keyPressEvent(event);
}

HomeImagePanel::HomeImagePanel(HomeImagePanelSeams seams, QWidget* parent)
    : QWidget(parent), seams_(std::move(seams)), ratio_(new HomePictureRatio(this)) {
    preview_ = new HomeImagePreview(seams_.pictures, {}, false, HomeImageFit::shrinkToFit, 0);
    wallpaper_ = new HomeWallpaperView;
    empty_ = new HomePanelEmptyState;
    pages_ = new QStackedWidget;
    QWidget* emptyPage = homeEmptyStatePage(empty_);
    // The picture reaches the card's edges; the empty state keeps the card's inset.
    emptyPage->layout()->setContentsMargins(14, 14, 14, 14);
    // The empty page has to be first, because showContent() selects it by index 0.
    pages_->addWidget(emptyPage);
    pages_->addWidget(preview_);
    pages_->addWidget(wallpaper_);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(pages_);
    connect(ratio_, &HomePictureRatio::measured, this, &HomeImagePanel::ratioMeasured);
    // The preview may report a change again with the same bytes, so only a ready picture whose
    // bytes differ from the last measured is sent on.
    connect(preview_, &HomeImagePreview::changed, this, [this] {
        const HomeImagePicture& picture = preview_->picture();
        if (picture.status() != HomeImagePicture::Status::ready || measuredBytes_ == picture.bytes()) return;
        measuredBytes_ = picture.bytes();
        ratio_->measure(picture.bytes());
    });
    connect(wallpaper_, &HomeWallpaperView::opened, this, &HomeImagePanel::openWallpaper);
}

// Whatever is neither the preview nor the wallpaper counts as empty. The wallpaper page counts as
// wallpaper even while its box is blank.
HomeImagePanel::Shows HomeImagePanel::shows() const {
    if (pages_->currentWidget() == preview_) return Shows::image;
    return pages_->currentWidget() == wallpaper_ ? Shows::wallpaper : Shows::empty;
}

// Unchanged content returns early, except for a wallpaper known by its hash, whose bytes are asked
// for again. built_ lets the first call through even when its content equals the default shown_;
// without it the empty state would never get its texts.
void HomeImagePanel::showContent(const HomeImagePanelContent& content) {
    if (built_ && content == shown_) {
        // A wallpaper whose bytes were still loading may have come since.
        if (!content.wallpaperSha256) return;
    }
    built_ = true;
    shown_ = content;
    if (content.activeImage) {
        preview_->setImage(*content.activeImage, false);
        pages_->setCurrentWidget(preview_);
        return;
    }
    if (content.wallpaperAsset) {
        wallpaper_->showAsset(*content.wallpaperAsset);
        pages_->setCurrentWidget(wallpaper_);
        if (wallpaper_->hasPicture()) ratio_->measureSize(wallpaper_->pictureSize());
        return;
    }
    if (content.wallpaperSha256) {
        // Without the function the answer counts as loaded with no bytes, so the view is cleared
        // and does not wait.
        const auto bytes = seams_.wallpaperBytes ? seams_.wallpaperBytes(*content.wallpaperSha256)
                                                 : AsyncValue<std::optional<QByteArray>>::data(std::nullopt);
        if (bytes.hasData() && bytes.data() && !bytes.data()->isEmpty()) {
            if (measuredBytes_ != *bytes.data()) {
                measuredBytes_ = *bytes.data();
                ratio_->measure(*bytes.data());
            }
            wallpaper_->showBytes(*bytes.data());
        } else if (!bytes.isLoading()) {
            // Reached only once loading has ended without usable bytes; while it goes on, the view
            // keeps what it has.
            wallpaper_->clear();
        }
        pages_->setCurrentWidget(wallpaper_);
        return;
    }
    empty_->show(QStringLiteral("photo_library"), HomeTexts::noImageTitle(), HomeTexts::noImageMessage());
    pages_->setCurrentWidget(pages_->widget(0));
}

// Does nothing without bytes or without a viewer function, both of which may be absent.
void HomeImagePanel::openWallpaper() {
    const QByteArray bytes = wallpaper_->pictureBytes();
    if (bytes.isEmpty() || !seams_.pictures.openViewer) return;
    seams_.pictures.openViewer(window(), bytes, QStringLiteral("Wallpaper"));
}

}  // namespace sk
