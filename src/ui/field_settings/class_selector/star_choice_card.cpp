/*
 * Draws one star choice as a rounded card and turns clicks, keys and the menu into two signals,
 * one to edit and one to remove. The card does not change the choice itself; that is left to
 * whoever listens. The constructor builds the children and ends with retranslate(), which fills in
 * the texts and menu entries and runs again on a language change. The frame takes its colours from
 * the installed scheme at each paint, the icons when they are made.
 */
#include "ui/field_settings/class_selector/star_choice_card.h"

#include "ui/class_selector/star_choice_texts.h"
#include "ui/field_settings/class_selector/star_choice_preview_box.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kDragHandleSize = 18;
constexpr double kDimmedHandleOpacity = 0.45;

// The stored value is ARGB and keeps its alpha: 0x80FF0000 is a half-transparent red.
std::optional<QColor> outlineOf(const ClassSelectorStarChoiceOption& option) {
    if (!option.outlineColorValue) return std::nullopt;
    return QColor::fromRgba(*option.outlineColorValue);
}

}  // namespace

StarChoiceCard::StarChoiceCard(const ClassSelectorStarChoiceOption& option, bool allowDelete, bool reorderable,
                               QWidget* parent)
    : QWidget(parent),
      option_(option),
      reorderable_(reorderable),
      box_(new StarChoicePreviewBox(40, 18, 0.82, this)),
      value_(new ElidedTextLabel(StarChoiceTexts::displayValue(option.value), 3, QPalette::WindowText, this)),
      handle_(new QLabel(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMaximumWidth(kMaxWidth);
    setAccessibleName(StarChoiceTexts::displayValue(option.value));
    box_->setOption(option.symbol, outlineOf(option));
    QFont small = value_->textFont();
    small.setPixelSize(12);
    value_->setTextFont(small);

    const ColorScheme scheme = installedColorScheme();
    handle_->setPixmap(materialIcon(u"drag_indicator", scheme.onSurfaceVariant).pixmap(kDragHandleSize, kDragHandleSize));
    handle_->setFixedSize(kDragHandleSize, kDragHandleSize);
    if (!reorderable_) {
        // Only the look changes here. The card does not handle dragging; it tells others through
        // handleActive() whether the handle is live.
        auto* faded = new QGraphicsOpacityEffect(handle_);
        faded->setOpacity(kDimmedHandleOpacity);
        handle_->setGraphicsEffect(faded);
    }

    auto* end = new QVBoxLayout;
    end->setContentsMargins(0, 0, 0, 0);
    end->setSpacing(2);
    if (allowDelete) {
        auto* trigger = new QToolButton;
        trigger->setAutoRaise(true);
        trigger->setFocusPolicy(Qt::StrongFocus);
        trigger->setIconSize(QSize(18, 18));
        trigger->setIcon(materialIcon(u"more_vert", scheme.onSurfaceVariant));
        menu_ = new AppAnchorMenuButton(trigger, {}, 200, this);
        // The menu has a single entry, so any selection means removal; a second entry would need
        // its id checked here.
        connect(menu_, &AppAnchorMenuButton::selected, this, [this] { Q_EMIT removeChosen(); });
        end->addWidget(menu_, 0, Qt::AlignHCenter);
    }
    // The stretch keeps the handle at the bottom, also in a card without a menu.
    end->addStretch(1);
    end->addWidget(handle_, 0, Qt::AlignHCenter);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 4, 8);
    row->setSpacing(8);
    row->addWidget(box_, 0, Qt::AlignVCenter);
    row->addWidget(value_, 1, Qt::AlignVCenter);
    row->addLayout(end);
    retranslate();
}

QSize StarChoiceCard::sizeHint() const {
    // As high as the value needs at the card's own width, which may take it to a third line.
    const QSize natural = QWidget::sizeHint();
    // A natural width of 300 is cut to 220, and the height is then asked for 220, where the value
    // may wrap onto more lines. The larger height wins, so the wrapped text is not cut off.
    const int width = std::min(natural.width(), kMaxWidth);
    const int height = layout()->hasHeightForWidth() ? std::max(natural.height(), layout()->totalHeightForWidth(width))
                                                     : natural.height();
    return {width, height};
}

void StarChoiceCard::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(hasFocus() ? scheme.primary : scheme.outlineVariant, hasFocus() ? 2 : 1));
    painter.setBrush(scheme.surface);
    // The focused pen is 2 wide and reaches 1 px outside the path, so the rectangle is inset by 1
    // to keep the frame within the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
}

void StarChoiceCard::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the card cancels the click. The base class still runs after the signal, so
    // a slot must not destroy the card at once; deleteLater() is fine.
    if (rect().contains(event->position().toPoint()) && event->button() == Qt::LeftButton) Q_EMIT editRequested();
    QWidget::mouseReleaseEvent(event);
}

void StarChoiceCard::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Returning without the base class keeps the key accepted, so it does not travel on to the
    // parent as well.
    case Qt::Key_Space: Q_EMIT editRequested(); return;
    default: QWidget::keyPressEvent(event);
    }
}

void StarChoiceCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void StarChoiceCard::focusInEvent(QFocusEvent* event) {
    // The frame's colour and width depend on the focus, so gaining and losing it both ask for a
    // repaint.
    update();
    QWidget::focusInEvent(event);
}

void StarChoiceCard::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void StarChoiceCard::retranslate() {
    value_->setText(StarChoiceTexts::displayValue(option_.value));
    setAccessibleName(value_->text());
    // Without allowDelete there is no menu, and the value and accessible name are all there is to
    // translate.
    if (!menu_) return;
    const QColor error = installedColorScheme().error;
    menu_->trigger()->setToolTip(tr("More options"));
    menu_->trigger()->setAccessibleName(tr("More options"));
    menu_->setEntries({{QStringLiteral("remove"), tr("Remove Option"), materialIcon(u"delete", error), true, false, true}});
}

}  // namespace sk
