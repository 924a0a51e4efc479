#pragma once

#include "ui/cards/staggered_entry.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QGraphicsEffect>
#include <QPointer>

#include <memory>

namespace sk {

// Plays a widget's staggered entry once, on the frames and time of the animation seams: from
// `start` on the widget shows as StaggeredEntry::frameAt gives it (faded, moved down, scaled
// about its centre); once settled it shows plainly and the widget drops the effect after the
// frame. The widget owns the effect.
class StaggeredEntryAnimation final : public QGraphicsEffect {
    Q_OBJECT
public:
    // Sets itself as the widget's graphics effect and starts at once.
    static StaggeredEntryAnimation* play(QWidget& widget, const StaggeredEntry& entry, int position,
                                         const AnimationSeams& seams);

    StaggeredEntry::Frame currentFrame() const { return frame_; }

protected:
    void draw(QPainter* painter) override;

private:
    StaggeredEntryAnimation(QWidget& widget, const StaggeredEntry& entry, int position, const AnimationSeams& seams);
    void step();

    QPointer<QWidget> widget_;
    StaggeredEntry entry_;
    int position_;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    qint64 startMicros_ = 0;
    StaggeredEntry::Frame frame_;
};

}  // namespace sk
