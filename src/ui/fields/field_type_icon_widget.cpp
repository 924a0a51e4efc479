/*
 * A fixed-size widget that shows one field type's icon. The setters only store a value and ask for
 * a repaint; paintEvent then reads type, colour and enabled state afresh.
 */
#include "ui/fields/field_type_icon_widget.h"

#include "ui/fields/field_type_glyph.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>

namespace sk {

FieldTypeIconWidget::FieldTypeIconWidget(FormFieldType type, int size, QColor color, QWidget* parent)
    : QWidget(parent), type_(type), size_(size), color_(std::move(color)) {
    setFixedSize(size_, size_);
}

void FieldTypeIconWidget::setType(FormFieldType type) {
    // Setting the same type again costs no repaint.
    if (type == type_) return;
    type_ = type;
    update();
}

void FieldTypeIconWidget::setColor(const QColor& color) {
    color_ = color;
    update();
}

void FieldTypeIconWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!isEnabled()) painter.setOpacity(0.5);
    paintFieldTypeGlyph(painter, type_, QRectF(rect()), color_.isValid() ? color_ : installedColorScheme().primary);
}

}  // namespace sk
