/*
 * Covers a child widget with an overlay that paints shimmering placeholders where the child's
 * labels, buttons and leaf widgets lie. The child stays laid out underneath, because the shapes
 * are read from its widgets' current geometry at each paint. Enabling notes the start time, raises
 * the overlay and starts the ticker; each tick repaints the overlay, whose gradient position
 * follows from the time elapsed since that start. Going from enabled to disabled stops the ticker
 * and hides the overlay.
 */
#include "ui/loading/app_skeletonizer.h"

#include "core/time/clock.h"
#include "ui/loading/skeleton_shimmer.h"
#include "ui/theme/theme_installer.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace sk {
namespace {

// The width of each line of text in each font, measured once: a skeleton repeats the same few
// placeholder words in many tiles, and measuring a line shapes it.
class LineWidths {
public:
    // A linear search through the widths found so far, matching on both text and font; only a miss
    // measures the line.
    double of(const QFont& font, const QFontMetricsF& metrics, const QString& line) {
        for (const Measured& measured : measured_)
            if (measured.line == line && measured.font == font) return measured.width;
        measured_.push_back({font, line, metrics.horizontalAdvance(line)});
        return measured_.back().width;
    }

private:
    struct Measured {
        QFont font;
        QString line;
        double width;
    };
    std::vector<Measured> measured_;
};

// The lines a label's text takes, at its alignment, each as wide as its own text.
void addTextLines(const QLabel& label, const QPoint& origin, LineWidths& widths, QList<QRectF>& shapes) {
    const QFontMetricsF metrics(label.font());
    const QRectF room = QRectF(label.contentsRect()).translated(origin);
    const QStringList lines = label.text().split(QLatin1Char('\n'));
    double y = room.top();
    for (const QString& line : lines) {
        // A line is never wider than the label's room, and an empty or very short one still shows
        // a bar of 12, if that fits. In a room of 200, a text of 340 gives 200 and an empty line
        // gives 12.
        const double width = std::min(room.width(), std::max(12.0, widths.of(label.font(), metrics, line)));
        double x = room.left();
        if (label.alignment() & Qt::AlignHCenter) x = room.center().x() - width / 2;
        if (label.alignment() & Qt::AlignRight) x = room.right() - width;
        shapes.append(QRectF(x, y + metrics.height() * 0.15, width, metrics.height() * 0.7));
        y += metrics.lineSpacing();
    }
}

}  // namespace

class AppSkeletonizer::Overlay final : public QWidget {
public:
    // The attribute is set here once because PaletteChange only reports later changes.
    explicit Overlay(AppSkeletonizer& owner) : QWidget(&owner), owner_(owner) { followOpacity(); }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::PaletteChange) followOpacity();
        QWidget::changeEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        const ColorScheme scheme = installedColorScheme();
        const SkeletonShimmer shimmer = SkeletonShimmer::of(scheme);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // This fill comes first and is what hides the child; the placeholders go on top.
        painter.fillRect(rect(), owner_.palette().color(QPalette::Window));
        QPainterPath shapes;
        for (const QRectF& shape : owner_.placeholderShapes()) shapes.addRoundedRect(shape, 4, 4);
        // All the shapes share one path and one gradient spanning the whole overlay, so the
        // shimmer crosses them as a single band instead of starting over in each.
        painter.fillPath(shapes, shimmer.gradient(QRectF(rect()), owner_.sweep()));
    }

private:
    // The overlay fills itself with the owner's window colour: when that is opaque, nothing under
    // it shows, and the child is not drawn beneath it at every frame of the shimmer.
    void followOpacity() {
        setAttribute(Qt::WA_OpaquePaintEvent, owner_.palette().color(QPalette::Window).alpha() == 255);
    }

    AppSkeletonizer& owner_;
};

AppSkeletonizer::AppSkeletonizer(QWidget* child, bool enabled, QWidget* parent, const AnimationSeams& seams)
    : QWidget(parent), child_(child), clock_(seams.clock), ticker_(seams.makeTicker()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child_);
    overlay_ = new Overlay(*this);
    // QWidget::update has several overloads; the empty qOverload picks the one without arguments.
    connect(ticker_.get(), &FrameTicker::frame, overlay_, qOverload<>(&QWidget::update));
    setSkeletonEnabled(enabled);
}

AppSkeletonizer::~AppSkeletonizer() = default;

void AppSkeletonizer::setSkeletonEnabled(bool enabled) {
    if (enabled == enabled_ && overlay_->isVisible() == enabled) return;
    enabled_ = enabled;
    child_->setEnabled(!enabled);
    overlay_->setVisible(enabled);
    if (enabled) {
        // Each enabling starts the sweep from its beginning.
        startMicros_ = clock_->now().microsecondsSinceEpoch();
        overlay_->raise();
        ticker_->start();
    } else {
        ticker_->stop();
    }
}

double AppSkeletonizer::sweep() const {
    // Microseconds become milliseconds: 1,250,000 elapsed passes 1250 to sweepAt().
    return SkeletonShimmer::sweepAt((clock_->now().microsecondsSinceEpoch() - startMicros_) / 1000);
}

QList<QRectF> AppSkeletonizer::placeholderShapes() const {
    QList<QRectF> shapes;
    // Filled afresh for each call, so it cannot grow from one frame to the next.
    LineWidths widths;
    for (const QWidget* widget : child_->findChildren<QWidget*>()) {
        // Asks whether the widget would show if this one did, so the shapes can be had before the
        // skeleton itself is on screen.
        if (!widget->isVisibleTo(this)) continue;
        const QPoint origin = widget->mapTo(this, QPoint(0, 0));
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (!label->text().isEmpty()) addTextLines(*label, origin, widths, shapes);
            else if (!label->pixmap().isNull()) shapes.append(QRectF(QRect(origin, label->size())));
            // Labels end here, so an empty one adds nothing and is not mistaken for a leaf control
            // below.
            continue;
        }
        // Apart from buttons, a widget with children or a layout counts as a container: it gets no
        // shape of its own, and its contents are visited in their own turn.
        const bool leaf = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
        if (qobject_cast<const QAbstractButton*>(widget) || (leaf && !widget->layout()))
            shapes.append(QRectF(QRect(origin, widget->size())));
    }
    return shapes;
}

void AppSkeletonizer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The overlay is not in the layout, so nothing else keeps it the size of this widget.
    overlay_->setGeometry(rect());
}

}  // namespace sk
