#pragma once

#include "ui/dialogs/image_view_placement.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QPixmap>
#include <QWidget>

#include <deque>
#include <memory>
#include <optional>

class QNativeGestureEvent;

namespace sk {

class PictureDecode;

// The image viewer's picture on a black box with corners of 20: the whole picture fitted and
// centred, zoomed by the mouse wheel about the pointer, by a touchpad pinch (and Ctrl with the
// touchpad's scrolling) and by zoomIn()/zoomOut(); panned by dragging (a release at 400 px/s or
// faster glides 100 px further), by a touchpad's scrolling and by the arrow keys; a double click
// and resetZoom() go back to scale 1, centred. While a gesture runs the scale stays within 0.8..5;
// when it ends it glides back into 0.9..4. The placement of each picture is kept in an
// ImageViewMemory and restored when the same source is shown again. Animations run on the
// injected clock. A source that cannot be decoded leaves the box black.
class ZoomableImageView final : public QWidget {
    Q_OBJECT
public:
    // Pictures are decoded no longer than this on either side: 4 times the largest box, sharp at
    // the highest zoom on most screens.
    static constexpr int kMaxDecodedEdge = 4096;

    // `memory` must outlive the view.
    ZoomableImageView(ImageViewMemory& memory, const AnimationSeams& seams, QWidget* parent = nullptr);
    ~ZoomableImageView() override;

    // Decodes the source in the background and shows it once ready.
    void showBytes(const QByteArray& bytes);
    void showFile(const QString& path);

    bool isDecoding() const;
    bool hasPicture() const { return !picture_.isNull(); }
    QString sourceKey() const { return sourceKey_; }
    const ImageViewPlacement& placement() const { return placement_; }
    // Where the picture is drawn now, in the view's coordinates.
    QRectF pictureRect() const;
    bool isAnimating() const { return ticker_->isActive(); }

    // The keyboard's zoom: a step of 1.25 about the middle, within 0.9..4.
    void zoomIn();
    void zoomOut();
    void resetZoom();

signals:
    void pictureShown();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Sample {
        double ms;
        QPointF position;
    };
    ImageViewGeometry viewGeometry() const;
    void startSource(const QString& key);
    void onDecoded();
    void pinch(const QNativeGestureEvent& event);
    void zoomAboutTheMiddle(double factor);
    void place(const ImageViewPlacement& placement);
    void animateTo(const ImageViewPlacement& target, int durationMs);
    void advance();
    void stopAnimation();
    QPointF releaseVelocity(double releaseMs) const;
    double nowMs() const;

    ImageViewMemory& memory_;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    PictureDecode* decode_;
    QString sourceKey_;
    QPixmap picture_;
    ImageViewPlacement placement_;
    ImageViewPlacement animationFrom_;
    ImageViewPlacement animationTo_;
    double animationStartMs_ = 0;
    int animationMs_ = 0;
    bool pinching_ = false;
    QPointF pinchPoint_;
    std::optional<QPointF> dragFrom_;
    std::deque<Sample> dragSamples_;
};

}  // namespace sk
