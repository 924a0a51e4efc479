/*
 * Shows a HomeImagePicture as a widget that can be clicked or reached by keyboard once the picture
 * is ready. Each change of the picture updates the focus policy, the cursor and the painting, and
 * is passed on as this widget's own changed(). Mouse and keys both end in openViewer(), which
 * holds the checks.
 */
#include "features/home/widgets/home_image_preview.h"

#include "ui/theme/theme_installer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace sk {

HomeImagePreview::HomeImagePreview(HomeImagePictureSeams seams, const HomeDashboardImage& image, bool preview,
                                   HomeImageFit fit, int radius, QWidget* parent)
    : QWidget(parent), openViewer_(std::move(seams.openViewer)),
      picture_(new HomeImagePicture(std::move(seams.bytes), kMaxDecodedEdge, this)), fit_(fit), radius_(radius) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Connected before setImage(), since load() can report loading or broken before it returns.
    connect(picture_, &HomeImagePicture::changed, this, [this] {
        setFocusPolicy(tappable() ? Qt::StrongFocus : Qt::NoFocus);
        setCursor(tappable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
        Q_EMIT changed();
    });
    setImage(image, preview);
}

void HomeImagePreview::setImage(const HomeDashboardImage& image, bool preview) {
    picture_->load(image, preview);
    setAccessibleName(image.displayName);
    // load() may go back to loading without a signal, so the repaint is asked for here.
    update();
}

bool HomeImagePreview::tappable() const { return picture_->status() == HomeImagePicture::Status::ready; }

void HomeImagePreview::openViewer() {
    if (!tappable() || !openViewer_) return;
    // Without the full bytes nothing opens; the preview's bytes are not used in their place.
    const std::optional<QByteArray> bytes = picture_->fullBytes();
    if (!bytes) return;
    openViewer_(window(), *bytes, picture_->image().displayName);
}

void HomeImagePreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintHomeImage(painter, rect(), *picture_, fit_, radius_);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(installedColorScheme().primary, 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its line, so an inset of 1 keeps the whole ring inside
        // the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius_, radius_);
    }
}

void HomeImagePreview::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // dragging off the picture cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        openViewer();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void HomeImagePreview::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key is consumed even when nothing can open; other keys go on to the base class.
        openViewer();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace sk
