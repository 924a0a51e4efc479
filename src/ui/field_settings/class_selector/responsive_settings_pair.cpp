/*
 * Puts two widgets into one box layout and flips its direction by the width of the top-level
 * window, not of the pair itself. Showing the pair finds that window and starts watching its
 * resizes; each show and each resize then choose the direction again.
 */
#include "ui/field_settings/class_selector/responsive_settings_pair.h"

#include <QBoxLayout>
#include <QEvent>

namespace sk {

ResponsiveSettingsPair::ResponsiveSettingsPair(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), layout_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(8);
    layout_->addWidget(first, 1);
    layout_->addWidget(second, 1);
}

bool ResponsiveSettingsPair::sideBySide() const { return layout_->direction() == QBoxLayout::LeftToRight; }

bool ResponsiveSettingsPair::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) follow();
    return QWidget::eventFilter(watched, event);
}

void ResponsiveSettingsPair::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The pair may have moved to another window since the last show, so the filter moves along;
    // the QPointer is null if the old window is gone.
    if (window() != window_) {
        if (window_) window_->removeEventFilter(this);
        window_ = window();
        window_->installEventFilter(this);
    }
    follow();
}

void ResponsiveSettingsPair::follow() {
    // At 640 the two still sit side by side; at 639 they stack.
    const bool wide = !window_ || window_->width() >= kSideBySideWidth;
    layout_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

}  // namespace sk
