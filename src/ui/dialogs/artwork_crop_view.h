#pragma once

#include "ui/dialogs/artwork_crop_frame.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace sk {

// The crop dialog's picture on a rounded panel: the whole turned picture scaled to fit, the area
// outside the frame dimmed, the frame in white with its corner handles and rule-of-thirds lines.
// Dragging within 36 pixels of a corner resizes the frame (down to 48 pixels wide on screen),
// dragging anywhere else moves it; the arrow keys move it too.
class ArtworkCropView final : public QWidget {
    Q_OBJECT
public:
    // `frame` must outlive the view; `picture` is the unturned picture.
    ArtworkCropView(QImage picture, ArtworkCropFrame& frame, QWidget* parent = nullptr);

    // Where the turned picture is drawn, and the frame on screen.
    QRectF pictureRect() const;
    QRectF frameRect() const;
    // After a turn of the frame.
    void showTurn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double scale() const;
    QPointF toPicture(QPointF point) const;

    QImage picture_;
    QImage turned_;
    ArtworkCropFrame& frame_;
    std::optional<Qt::Corner> draggedCorner_;
    std::optional<QPointF> moveFrom_;
};

}  // namespace sk
