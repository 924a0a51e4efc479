/*
 * Keeps a slider, its count text and its tooltip in step, and passes moves on to a callback. A
 * move arrives through valueChanged, which refreshes the count and then calls the callback; a
 * value set from code blocks that signal and refreshes the count by itself.
 */
#include "ui/field_settings/class_selector/settings_count_slider.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/class_selector/class_selector_settings_texts.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace sk {

SettingsCountSlider::SettingsCountSlider(int min, int max, std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent),
      onChanged_(std::move(onChanged)),
      caption_(dialogText({}, DialogTextStyle::body, this)),
      slider_(new QSlider(Qt::Horizontal, this)),
      count_(dialogText({}, DialogTextStyle::small, this)) {
    slider_->setRange(min, max);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setTickInterval(1);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setFocusPolicy(Qt::StrongFocus);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(caption_);
    column->addWidget(slider_);
    column->addWidget(count_);
    // The callback may be empty; the slider then only updates its own count.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        showCount();
        if (onChanged_) onChanged_(value);
    });
    // setRange() may have moved the value from 0 to min before the connection existed, so the
    // first count is filled in here.
    showCount();
}

void SettingsCountSlider::setCaption(const QString& caption) {
    caption_->setText(caption);
    slider_->setAccessibleName(caption);
}

void SettingsCountSlider::setValue(int value) {
    // Blocking the signal also silences the lambda that refreshes the count, hence the call below.
    // The slider clamps to its range: with 1 to 10, a 12 shows as 10.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(value);
    showCount();
}

void SettingsCountSlider::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showCount();
    QWidget::changeEvent(event);
}

void SettingsCountSlider::showCount() {
    count_->setText(ClassSelectorSettingsTexts::selectedCount(slider_->value()));
    slider_->setToolTip(QString::number(slider_->value()));
}

}  // namespace sk
