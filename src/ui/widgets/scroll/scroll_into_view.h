#pragma once

#include "ui/widgets/scroll/frame_ticker.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointer>

#include <memory>

class QScrollArea;
class QWidget;

namespace sk {

// Brings a widget inside a scroll area into view with an eased glide of the vertical bar, as the
// form screens do for a new field or an outline jump. `alignment` places the widget: 0 puts its
// top at the top of the viewport, 1 its bottom at the bottom (as far as the content allows).
// A new request replaces the running one; the glide stops when the area or the widget goes.
class ScrollIntoView final : public QObject {
    Q_OBJECT
public:
    explicit ScrollIntoView(QScrollArea* area, const AnimationSeams& seams = AnimationSeams::system());

    void start(QWidget* target, double alignment, int durationMs,
               QEasingCurve curve = QEasingCurve(QEasingCurve::OutCubic));
    bool isRunning() const { return ticker_->isActive(); }

    // The bar value that shows `target` at `alignment`, within the bar's range.
    static int targetValue(const QScrollArea& area, const QWidget& target, double alignment);

signals:
    void finished();

private:
    void advance();

    QPointer<QScrollArea> area_;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    QPointer<QWidget> target_;
    QEasingCurve curve_;
    double alignment_ = 0;
    double durationMs_ = 0;
    double startMs_ = 0;
    int from_ = 0;
};

}  // namespace sk
