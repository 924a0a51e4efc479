/*
 * Draws a card with a shadow and an optional arrow as a child of the anchor's window, and opens,
 * places and closes it. showPopover() prepares parent, filters and position before the widget
 * becomes visible; recalculatePosition() gets the geometry from placeAnchoredPopover() and runs
 * again on window resizes, inset changes and new size limits. The widget is larger than the card
 * by frameMargins(), and placing, painting and hit testing share those margins, so they have to
 * agree. Closing goes through hidePopover(), which returns the focus and emits popoverHidden().
 */
#include "ui/popover/anchored_popover.h"

#include "ui/colour/scheme_colors.h"
#include "ui/theme/color_blend.h"
#include "ui/views/shell_popover_viewport_padding.h"
#include "ui/widgets/decor/soft_shadow.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace sk {
namespace {

constexpr double cornerRadius = 16;
constexpr int arrowHeight = 8;
constexpr int arrowHalfWidth = 9;
constexpr int minimumListHeight = 56;

SoftShadow popoverShadow(const SchemeColors& scheme) {
    const QColor shadow = scheme.shadow.isValid() ? scheme.shadow : QColor(Qt::black);
    return {withOpacity(QColor(shadow.rgb()), 0.14), 10, 18};
}

}  // namespace

AnchoredPopover::AnchoredPopover(QWidget* anchor, QWidget* content, Options options, QWidget* measured)
    : QWidget(anchor->window()),
      anchor_(anchor),
      content_(content),
      measured_(measured ? measured : content),
      options_(options) {
    setAttribute(Qt::WA_TranslucentBackground);
    content_->setParent(this);
    // An explicit hide keeps Qt from showing this child along with its window when the window is
    // first shown.
    QWidget::hide();
    // This filter stays for the popover's whole life, while the one on qApp is there only while it
    // is open.
    anchor->installEventFilter(this);
}

AnchoredPopover::~AnchoredPopover() {
    // The popover may be destroyed while still open, and qApp is null once the application object
    // is gone.
    if (qApp) qApp->removeEventFilter(this);
}

QMargins AnchoredPopover::frameMargins() const {
    // The shadow's two sizes are fixed in popoverShadow(), so a default scheme will do here.
    QMargins margins = popoverShadow(SchemeColors{}).margins();
    if (options_.arrow) {
        // Both sides get room for the arrow, because placement may flip it from one to the other.
        // With a margin of exactly 8 the card's outline starts at 8.5 and the arrow's tip lies at
        // 0.5, still inside the widget.
        margins.setTop(std::max(margins.top(), arrowHeight));
        margins.setBottom(std::max(margins.bottom(), arrowHeight));
    }
    return margins;
}

QMargins AnchoredPopover::viewportInsets() const { return ShellPopoverViewportPadding::of(anchor_); }

// Runs at each opening, since the anchor may have moved under another padding. The old one is
// disconnected first, so that it no longer moves this popover.
void AnchoredPopover::followPadding() {
    ShellPopoverViewportPadding* nearest = ShellPopoverViewportPadding::nearest(anchor_);
    if (nearest == padding_) return;
    if (padding_) disconnect(padding_, nullptr, this, nullptr);
    padding_ = nearest;
    if (padding_) connect(padding_, &ShellPopoverViewportPadding::changed, this, &AnchoredPopover::recalculatePosition);
}

void AnchoredPopover::showPopover() {
    if (!anchor_ || isShowing()) return;
    // recalculatePosition() maps the anchor into the parent's coordinates, which needs the parent
    // to be the anchor's current window.
    if (parentWidget() != anchor_->window()) setParent(anchor_->window());
    if (window_ != parentWidget()) {
        if (window_) window_->removeEventFilter(this);
        window_ = parentWidget();
        window_->installEventFilter(this);
    }
    followPadding();
    qApp->installEventFilter(this);
    // Placed before it is shown, so that it doesn't appear at its previous position first.
    recalculatePosition();
    QWidget::show();
    raise();
    // The measured widget gets the focus rather than the content around it: a view from
    // makePopoverScrollView() has Qt::NoFocus.
    if (options_.takesFocus) (measured_ ? measured_.data() : content_)->setFocus(Qt::PopupFocusReason);
}

void AnchoredPopover::hidePopover() {
    // This check keeps popoverHidden() to one signal per closing, though several events may ask
    // for the same one.
    if (!isShowing()) return;
    qApp->removeEventFilter(this);
    // Read before hiding, because Qt moves the focus out of a widget that is being hidden. If the
    // focus was already elsewhere, it stays there.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    QWidget::hide();
    if (hadFocus && anchor_ && anchor_->isVisible()) anchor_->setFocus(Qt::PopupFocusReason);
    Q_EMIT popoverHidden();
}

void AnchoredPopover::togglePopover() {
    if (isShowing())
        hidePopover();
    else
        showPopover();
}

void AnchoredPopover::setPreferredWidth(int width) {
    if (width == options_.preferredWidth) return;
    options_.preferredWidth = width;
    // While closed, the new width is only stored; showPopover() places the popover anyway.
    if (isShowing()) recalculatePosition();
}

void AnchoredPopover::setMaxHeight(int height) {
    if (height == options_.maxHeight) return;
    options_.maxHeight = height;
    if (isShowing()) recalculatePosition();
}

void AnchoredPopover::recalculatePosition() {
    if (!anchor_ || !parentWidget()) return;
    QWidget* window = parentWidget();
    const QRect anchorRect(anchor_->mapTo(window, QPoint(0, 0)), anchor_->size());
    const QMargins insets = viewportInsets();
    const QRect viewport = window->rect().marginsRemoved(insets);
    const int width = clampAnchorPopoverWidth(insets, options_.preferredWidth, options_.minimumWidth, window->width());
    // In a window 300 high without insets, a limit of 320 becomes 252; at 90 high the 42 left over
    // is raised to 56. placeAnchoredPopover() may cut the height further to the room beside the
    // anchor.
    const int maxHeight =
        std::max(minimumListHeight, std::min(options_.maxHeight, window->height() - insets.top() - insets.bottom() - 48));
    const int height = std::min(measuredHeight(width), maxHeight);
    const PlacedPopover placed =
        placeAnchoredPopover(anchorRect, QSize(width, height), viewport, options_.placement, minimumListHeight);
    flipped_ = placed.flipped;
    const QMargins margins = frameMargins();
    // The placement is for the card alone; the margins are added around it for shadow and arrow,
    // and cardGeometry() takes them off again.
    setGeometry(placed.geometry.marginsAdded(margins));
    // Inside the card's outline.
    content_->setGeometry(QRect(QPoint(margins.left(), margins.top()), placed.geometry.size()).adjusted(1, 1, -1, -1));
    // The arrow depends on the anchor's position and on flipped_, which can change while the size
    // stays the same, so a repaint is asked for explicitly.
    update();
}

// The card's height for its content, which sits inside the card's outline (1 on each side):
// content whose height depends on its width (wrapped text) is measured at the width it gets.
int AnchoredPopover::measuredHeight(int cardWidth) const {
    if (!measured_) return 0;
    if (measured_->hasHeightForWidth()) return measured_->heightForWidth(cardWidth - 2) + 2;
    return measured_->sizeHint().height() + 2;
}

QRect AnchoredPopover::cardGeometry() const { return geometry().marginsRemoved(frameMargins()); }

void AnchoredPopover::paintEvent(QPaintEvent*) {
    const SchemeColors scheme = SchemeColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel puts the 1 wide outline on pixel centres, so it is drawn sharp.
    const QRectF card = QRectF(rect().marginsRemoved(frameMargins())).adjusted(0.5, 0.5, -0.5, -0.5);
    popoverShadow(scheme).paint(painter, card, cornerRadius);

    QPainterPath shape;
    shape.addRoundedRect(card, cornerRadius, cornerRadius);
    if (options_.arrow && anchor_) {
        // The anchor's centre goes from the window's coordinates to this widget's by subtracting
        // x().
        const double anchorCentre = anchor_->mapTo(parentWidget(), anchor_->rect().center()).x() - x() + 0.5;
        // The arrow's foot must stay on the straight part of the edge, clear of the rounded
        // corners: on a card 240 wide the tip stays between 25 and 214 from the outline's left
        // side.
        const double tip = std::clamp(anchorCentre, card.left() + cornerRadius + arrowHalfWidth,
                                      card.right() - cornerRadius - arrowHalfWidth);
        // The arrow points up when the card really is below the anchor: chosen below and not
        // flipped, or chosen above and flipped.
        const bool pointsUp = options_.placement.side == AnchoredPopoverPlacement::Side::below ? !flipped_ : flipped_;
        // The foot reaches 1 into the card so that the two shapes overlap and unite into one
        // outline with no line between them.
        const double base = pointsUp ? card.top() + 1 : card.bottom() - 1;
        const double apex = pointsUp ? card.top() - arrowHeight : card.bottom() + arrowHeight;
        QPainterPath arrow;
        arrow.moveTo(tip - arrowHalfWidth, base);
        arrow.quadTo(tip - 2, apex, tip, apex);
        arrow.quadTo(tip + 2, apex, tip + arrowHalfWidth, base);
        arrow.closeSubpath();
        shape = shape.united(arrow);
    }
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(scheme.surface);
    painter.drawPath(shape);
}

// Keys arrive here only while the focus is in the popover and the focused child has not accepted
// them. With takesFocus off they go to the anchor's side instead.
void AnchoredPopover::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hidePopover();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Presses on the shadow around the card count as outside it.
void AnchoredPopover::mousePressEvent(QMouseEvent* event) {
    if (!rect().marginsRemoved(frameMargins()).contains(event->position().toPoint())) hidePopover();
}

// Serves the anchor, the window and, while open, the whole application, so one event can come
// through twice; a second hidePopover() then returns at once. Presses are observed and not
// consumed, so the widget under the mouse still gets them.
bool AnchoredPopover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == anchor_ && (event->type() == QEvent::Hide || event->type() == QEvent::ParentChange)) {
        hidePopover();
    } else if (watched == window_ && event->type() == QEvent::Resize && isShowing()) {
        recalculatePosition();
    } else if (event->type() == QEvent::MouseButtonPress && isShowing()) {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const auto containsGlobal = [&global](const QWidget* widget) {
            return widget && QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(global);
        };
        // The anchor is left out because its own handler toggles the popover: closing here on the
        // press would make that handler open it again. The shadow counts as inside here and is
        // dealt with in mousePressEvent().
        if (!containsGlobal(this) && !containsGlobal(anchor_)) hidePopover();
    }
    return QWidget::eventFilter(watched, event);
}

AppSilkySingleChildScrollView* makePopoverScrollView(QWidget* content) {
    auto* scroll = new AppSilkySingleChildScrollView(content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // The popover paints the card; the scrolling column shows it through.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->widget()->setAutoFillBackground(false);
    return scroll;
}

}  // namespace sk
