/*
 * Wraps a colour field and converts between its QColor and an optional ARGB value, with an invalid
 * QColor standing for no colour in both directions. Choices reach the owner through colorChanged,
 * except while setColor() runs. The desktop seam is held by reference for opening the dialog, so
 * it must outlive this widget.
 */
#include "ui/field_settings/class_selector/star_choice_color_picker.h"

#include "ui/widgets/colour/app_color_picker_dialog.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// A value of 0 is still a colour, fully transparent black; only a missing value gives the invalid
// one.
QColor shown(std::optional<std::uint32_t> color) { return color ? QColor::fromRgba(*color) : QColor(); }

}  // namespace

StarChoiceColorPicker::StarChoiceColorPicker(std::optional<std::uint32_t> color, DesktopSeam& desktop,
                                             std::function<void(std::optional<std::uint32_t>)> onChanged,
                                             QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)) {
    AppColorPickerField::Options options;
    // The title is a function so that it is translated when asked for, and retranslate() need not
    // touch it.
    options.title = [] { return tr("Choice Color"); };
    options.picker = [&desktop](QWidget* owner, const QColor& start, const std::function<QString()>& title) {
        AppColorPickerDialog picker(start, title(), owner);
        // Cancelling returns an invalid colour, not the start colour, so it can be told from
        // accepting the start colour unchanged.
        return desktop.runModal(picker) == QDialog::Accepted ? picker.pendingColor() : QColor();
    };
    field_ = new AppColorPickerField(shown(color), std::move(options), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(field_);
    connect(field_, &AppColorPickerField::colorChanged, this, [this](const QColor& chosen) {
        if (showing_ || !onChanged_) return;
        onChanged_(chosen.isValid() ? std::optional<std::uint32_t>(chosen.rgba()) : std::nullopt);
    });
    retranslate();
}

void StarChoiceColorPicker::setColor(std::optional<std::uint32_t> color) {
    // The flag silences only the report to the owner; other listeners of the field still hear its
    // signal. It relies on a direct connection, since a queued one would run after the flag is
    // cleared.
    showing_ = true;
    field_->setColor(shown(color));
    showing_ = false;
}

std::optional<std::uint32_t> StarChoiceColorPicker::color() const {
    return field_->color().isValid() ? std::optional<std::uint32_t>(field_->color().rgba()) : std::nullopt;
}

void StarChoiceColorPicker::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void StarChoiceColorPicker::retranslate() {
    field_->noneChip()->setText(tr("Clear"));
    field_->chooseButton()->setText(tr("Select Color"));
}

}  // namespace sk
