/*
 * Paints a row of page tabs with an add tab behind them and turns mouse, wheel and keys into
 * signals. State comes in through setTabs(), and layOut() then fits the scroll range and the title
 * editor to it. Painting, hit tests and dragging work from tabRect(), which adds up tabWidth() and
 * subtracts scrollOffset(), so what is drawn and what is hit agree. One press runs through press,
 * long-press timer, move and release, sharing pressedIndex_, dragging_ and dragX_.
 */
#include "features/transit/transit_topic_tab_strip.h"

#include "core/time/timer_source.h"
#include "features/transit/transit_texts.h"
#include "ui/colour/scheme_colors.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/scroll/smooth_scroll_axis.h"
#include "ui/widgets/scroll/wheel_input.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace sk {
namespace {

constexpr int kLabelPadding = 28;  // beside a tab's label
// The 120 of the editor plus the 28 of label padding.
constexpr int kEditedTabWidth = 148;
constexpr int kScrollRoom = 24;
constexpr int kCloseMark = 16;
constexpr int kCloseMarkRoom = 20;
constexpr int kCorner = 10;
constexpr int kTabTop = 4;

}  // namespace

TransitTopicTabStrip::TransitTopicTabStrip(TimerSource& timers, const AnimationSeams& animation, QWidget* parent)
    : QWidget(parent), timers_(timers) {
    setFixedHeight(kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("topic tabs"));
    // Stays hidden: it stores the offset, clamps it to the range and gives the wheel glide
    // something to move.
    offset_ = new QScrollBar(Qt::Horizontal, this);
    offset_->hide();
    connect(offset_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    // The title editor is a child widget and must follow its tab when the offset changes. layOut()
    // may change the offset itself by narrowing the range; the nested call then sets the same
    // range and the recursion ends.
    connect(offset_, &QScrollBar::valueChanged, this, &TransitTopicTabStrip::layOut);
    wheel_ = new SmoothScrollAxis(offset_, animation, this);
    editor_ = new QLineEdit(this);
    editor_->setFrame(false);
    editor_->setFixedWidth(kEditorWidth);
    editor_->setFont(labelFont(true));
    editor_->hide();
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::returnPressed, this, &TransitTopicTabStrip::commitEditor);
    // Return raises both signals, loss of focus just this one. If the first commit has led to a
    // setTabs() without an edited tab, commitEditor() drops the second.
    connect(editor_, &QLineEdit::editingFinished, this, &TransitTopicTabStrip::commitEditor);
}

TransitTopicTabStrip::~TransitTopicTabStrip() = default;

void TransitTopicTabStrip::setTabs(const QList<Tab>& tabs, const QString& selectedId,
                                   const std::optional<QString>& editingId) {
    // Compared before editingId_ is overwritten. A repeated call for the same tab is no opening,
    // so it leaves the text being typed, the cursor and the selection alone.
    const bool opening = editingId && editingId != editingId_;
    tabs_ = tabs;
    selectedId_ = selectedId;
    editingId_ = editingId;
    if (opening) {
        const auto found = std::find_if(tabs_.cbegin(), tabs_.cend(), [&](const Tab& tab) { return tab.id == *editingId; });
        editor_->setText(found == tabs_.cend() ? QString() : found->title);
    }
    layOut();
    if (opening) {
        editor_->setFocus(Qt::OtherFocusReason);
        editor_->selectAll();
    }
    update();
}

QFont TransitTopicTabStrip::labelFont(bool selected) const {
    return sizedFont(font(), 14, selected ? QFont::Bold : QFont::Medium);
}

int TransitTopicTabStrip::tabWidth(int index) const {
    const Tab& tab = tabs_[index];
    if (editingId_ == tab.id) return kEditedTabWidth;
    // Measured in bold even for unselected tabs, which are drawn lighter, so selecting a tab does
    // not change the room for its label. A label 60 wide gives 88, or 108 when selected among
    // several tabs.
    int width = QFontMetrics(labelFont(true)).horizontalAdvance(tab.label) + kLabelPadding;
    if (tab.id == selectedId_ && tabs_.size() > 1) width += kCloseMarkRoom;
    return width;
}

int TransitTopicTabStrip::estimatedWidth() const {
    int width = 0;
    for (int index = 0; index < tabs_.size(); ++index) width += tabWidth(index);
    return width;
}

// With tabs of 500 in all, the limit is 500 + 56 + 24 = 580: a strip 579 wide scrolls, one of 580
// does not.
bool TransitTopicTabStrip::scrolls() const { return width() < estimatedWidth() + kAddTabWidth + kScrollRoom; }

int TransitTopicTabStrip::tabsAreaWidth() const {
    return scrolls() ? width() - kAddTabWidth : estimatedWidth();
}

int TransitTopicTabStrip::scrollOffset() const { return scrolls() ? offset_->value() : 0; }

QRect TransitTopicTabStrip::tabRect(int index) const {
    int x = -scrollOffset();
    for (int before = 0; before < index; ++before) x += tabWidth(before);
    return QRect(x, kTabTop, tabWidth(index), kHeight - kTabTop - 1);
}

QRect TransitTopicTabStrip::addTabRect() const {
    return QRect(std::min(tabsAreaWidth(), width() - kAddTabWidth), kTabTop, kAddTabWidth, kHeight - kTabTop - 1);
}

QRect TransitTopicTabStrip::closeMarkRect() const {
    if (tabs_.size() < 2) return {};
    for (int index = 0; index < tabs_.size(); ++index) {
        if (tabs_[index].id != selectedId_ || editingId_ == selectedId_) continue;
        const QRect tab = tabRect(index);
        // right() is the last pixel inside: a tab at 0, 108 wide, has 107, so the mark covers 83
        // to 98, clear of the label's box, which ends at 72.
        return QRect(tab.right() - kCloseMarkRoom - 4, tab.center().y() - kCloseMark / 2 + 1, kCloseMark, kCloseMark);
    }
    return {};
}

void TransitTopicTabStrip::layOut() {
    // Tabs of 500 in a strip 300 wide leave an area of 244 and a range up to 256, where the last
    // tab ends at the add tab. When the tabs fit, the range is 0 and the offset falls back to it.
    offset_->setRange(0, std::max(0, estimatedWidth() - tabsAreaWidth()));
    offset_->setPageStep(std::max(1, tabsAreaWidth()));
    const auto editing = std::find_if(tabs_.cbegin(), tabs_.cend(), [&](const Tab& tab) { return tab.id == editingId_; });
    if (editing == tabs_.cend()) {
        editor_->hide();
        return;
    }
    const QRect tab = tabRect(static_cast<int>(editing - tabs_.cbegin()));
    editor_->setGeometry(tab.x() + kLabelPadding / 2, tab.center().y() - 12, kEditorWidth, 24);
    editor_->show();
}

void TransitTopicTabStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void TransitTopicTabStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const SchemeColors colours = SchemeColors::of(this);
    painter.fillRect(rect(), colours.surface);
    painter.setClipRect(QRect(0, 0, tabsAreaWidth(), height()));
    const auto tabShape = [](const QRectF& box) {
        QPainterPath path;
        path.moveTo(box.bottomLeft());
        path.lineTo(box.left(), box.top() + kCorner);
        path.quadTo(box.topLeft(), QPointF(box.left() + kCorner, box.top()));
        path.lineTo(box.right() - kCorner, box.top());
        path.quadTo(box.topRight(), QPointF(box.right(), box.top() + kCorner));
        path.lineTo(box.bottomRight());
        path.closeSubpath();
        return path;
    };
    for (int index = 0; index < tabs_.size(); ++index) {
        const Tab& tab = tabs_[index];
        const bool selected = tab.id == selectedId_;
        const QRect box = tabRect(index).adjusted(1, 0, -1, 0);
        painter.fillPath(tabShape(box), selected ? colours.primary : colours.surface);
        if (!selected) {
            painter.setPen(QPen(colours.outlineVariant, 1));
            painter.drawPath(tabShape(QRectF(box).adjusted(0.5, 0.5, -0.5, 0)));
        }
        if (hasFocus() && selected) {
            painter.setPen(QPen(selected ? colours.onPrimary : colours.primary, 1, Qt::DotLine));
            painter.drawRoundedRect(QRectF(box).adjusted(3, 3, -3, -3), 4, 4);
        }
        if (editingId_ == tab.id) continue;
        painter.setFont(labelFont(selected));
        painter.setPen(selected ? colours.onPrimary : colours.onSurface);
        QRect text = box.adjusted(kLabelPadding / 2, 0, -kLabelPadding / 2, 0);
        if (selected && tabs_.size() > 1) text.setRight(text.right() - kCloseMarkRoom);
        painter.drawText(text, Qt::AlignCenter, tab.label);
    }
    if (const QRect mark = closeMarkRect(); !mark.isEmpty())
        materialIcon(u"close", colours.onPrimary).paint(&painter, mark);
    if (dragging_) {
        const int drop = dropIndexAt(dragX_);
        const int x = drop < tabs_.size() ? tabRect(drop).left() : tabRect(static_cast<int>(tabs_.size()) - 1).right();
        painter.fillRect(QRect(x - 1, kTabTop, 3, height() - kTabTop), colours.primary);
    }
    painter.setClipping(false);
    const QRect add = addTabRect().adjusted(1, 0, -1, 0);
    painter.fillPath(tabShape(add), colours.primary);
    materialIcon(u"add", colours.onPrimary).paint(&painter, QRect(add.center() - QPoint(10, 10), QSize(20, 20)));
    painter.fillRect(QRect(0, height() - 1, width(), 1), colours.outlineVariant);
}

int TransitTopicTabStrip::indexAt(const QPoint& point) const {
    // A scrolled tab's rectangle can reach under the add tab; points there must not hit it.
    if (point.x() >= tabsAreaWidth()) return -1;
    for (int index = 0; index < tabs_.size(); ++index)
        if (tabRect(index).contains(point)) return index;
    return -1;
}

// Counts the tabs whose centre lies left of x. Three tabs of 100 from 0 have centres 49, 149 and
// 249: x 160 gives 2, x 300 gives 3, the place after the last.
int TransitTopicTabStrip::dropIndexAt(int x) const {
    int index = 0;
    while (index < tabs_.size() && tabRect(index).center().x() < x) ++index;
    return index;
}

void TransitTopicTabStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    if (addTabRect().contains(at)) {
        Q_EMIT addRequested();
        return;
    }
    // Tested before the tabs because the mark lies inside the selected one. pressedIndex_ stays -1
    // here, so the release that follows does nothing more.
    if (closeMarkRect().contains(at)) {
        Q_EMIT deleteRequested(selectedId_);
        return;
    }
    pressedIndex_ = indexAt(at);
    if (pressedIndex_ < 0) return;
    dragX_ = at.x();
    // pressedIndex_ is read when the time is up: after a release it is -1 and no drag begins. A
    // lone tab cannot be dragged, having nowhere to go.
    longPress_ = timers_.callAfter(std::chrono::milliseconds(kLongPressMs), [this] {
        dragging_ = pressedIndex_ >= 0 && tabs_.size() > 1;
        update();
    });
}

void TransitTopicTabStrip::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return QWidget::mouseMoveEvent(event);
    dragX_ = static_cast<int>(event->position().x());
    update();
}

void TransitTopicTabStrip::mouseReleaseEvent(QMouseEvent* event) {
    longPress_.reset();
    // The press is over before a signal goes out, so a slot that calls setTabs() meets no old drag
    // state.
    const int pressed = std::exchange(pressedIndex_, -1);
    if (std::exchange(dragging_, false)) {
        update();
        const int drop = dropIndexAt(static_cast<int>(event->position().x()));
        // For tab 1, drops at 1 and 2 both mean where it already is; a drop at 3 emits (1, 3),
        // which puts it at index 2 once it is taken out.
        if (drop != pressed && drop != pressed + 1) Q_EMIT moveRequested(pressed, drop);
        return;
    }
    if (pressed >= 0 && indexAt(event->position().toPoint()) == pressed) Q_EMIT tabActivated(tabs_[pressed].id);
}

// Does not pass on to QWidget, which would treat it as a further press; pressedIndex_ stays -1 and
// the second release activates nothing.
void TransitTopicTabStrip::mouseDoubleClickEvent(QMouseEvent* event) {
    const int index = indexAt(event->position().toPoint());
    if (index >= 0 && tabs_[index].id == selectedId_) Q_EMIT renameRequested(selectedId_);
}

void TransitTopicTabStrip::wheelEvent(QWheelEvent* event) {
    if (!scrolls()) return QWidget::wheelEvent(event);
    // Every wheel movement, vertical ones too, moves the tabs sideways.
    const QPointF delta = wheelPixelDelta(*event);
    wheel_->scrollBy(std::abs(delta.y()) > std::abs(delta.x()) ? delta.y() : delta.x());
    event->accept();
}

void TransitTopicTabStrip::keyPressEvent(QKeyEvent* event) {
    const auto selected = std::find_if(tabs_.cbegin(), tabs_.cend(), [&](const Tab& tab) { return tab.id == selectedId_; });
    // With no selected tab found, index 0 stands in: Left does nothing and Right opens the second
    // tab.
    const int index = selected == tabs_.cend() ? 0 : static_cast<int>(selected - tabs_.cbegin());
    switch (event->key()) {
        case Qt::Key_Left:
            if (index > 0) Q_EMIT tabActivated(tabs_[index - 1].id);
            return;
        case Qt::Key_Right:
            if (index + 1 < tabs_.size()) Q_EMIT tabActivated(tabs_[index + 1].id);
            return;
        case Qt::Key_F2: Q_EMIT renameRequested(selectedId_); return;
        case Qt::Key_Delete:
            if (tabs_.size() > 1) Q_EMIT deleteRequested(selectedId_);
            return;
        case Qt::Key_Insert: Q_EMIT addRequested(); return;
        default: QWidget::keyPressEvent(event);
    }
}

bool TransitTopicTabStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Just reports: the editor stays open until setTabs() comes without an edited id.
        // Returning true keeps Escape from the line edit and from a surrounding dialog.
        Q_EMIT titleEditCancelled();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TransitTopicTabStrip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) update();
    QWidget::changeEvent(event);
}

bool TransitTopicTabStrip::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (addTabRect().contains(help->pos())) QToolTip::showText(help->globalPos(), TransitTexts::addTopicTab(), this);
        else QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void TransitTopicTabStrip::commitEditor() {
    // setTabs() replaces editingId_ before layOut() hides the editor, so when an edit is closed,
    // the focus loss caused by hiding commits nothing.
    if (editingId_ && editor_->isVisible()) Q_EMIT titleCommitted(*editingId_, editor_->text());
}

}  // namespace sk
