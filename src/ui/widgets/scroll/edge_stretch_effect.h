#pragma once

#include "ui/widgets/scroll/edge_stretch.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QGraphicsEffect>

#include <memory>

namespace sk {

// Draws a scroll area's viewport stretched away from the edge that wheel input ran into, on
// either axis, and lets it spring back. It installs itself on the viewport, which owns it. At
// rest it is disabled, so the viewport paints directly and costs nothing extra.
class EdgeStretchEffect final : public QGraphicsEffect {
    Q_OBJECT
public:
    EdgeStretchEffect(QWidget* viewport, const AnimationSeams& seams);

    // `excess` pixels of input did not fit: negative past the start, positive past the end.
    void pull(Qt::Orientation axis, double excess);

    // The current stretch along the axis as a signed share of the viewport's size.
    double amount(Qt::Orientation axis) const;

protected:
    void draw(QPainter* painter) override;

private:
    void frame();
    double nowMs() const;
    double extent(Qt::Orientation axis) const;

    QWidget* viewport_;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    EdgeStretch horizontal_;
    EdgeStretch vertical_;
};

}  // namespace sk
