#pragma once

#include "ui/widgets/scroll/frame_ticker.h"

#include <QRectF>
#include <QWidget>

#include <memory>

namespace sk {

// Shows its child as a skeleton while enabled: every text, icon and control of the child is
// drawn as a flat rounded placeholder with the shimmer sweeping across, and the child takes no
// pointer or keyboard input. Disabled, the child shows as it is.
class AppSkeletonizer final : public QWidget {
    Q_OBJECT
public:
    explicit AppSkeletonizer(QWidget* child, bool enabled = true, QWidget* parent = nullptr,
                             const AnimationSeams& seams = AnimationSeams::system());
    ~AppSkeletonizer() override;

    void setSkeletonEnabled(bool enabled);
    bool isSkeletonEnabled() const { return enabled_; }
    QWidget* child() const { return child_; }

    // The placeholder shapes, in this widget's coordinates: one per line of text, one per
    // control or picture.
    QList<QRectF> placeholderShapes() const;
    double sweep() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Overlay;

    QWidget* child_;
    Overlay* overlay_;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    std::int64_t startMicros_ = 0;
    bool enabled_ = false;
};

}  // namespace sk
