#pragma once

#include "domain/entities/form_field_type.h"

#include <QColor>
#include <QWidget>

namespace sk {

// The icon of a field type (paintFieldTypeGlyph), `size` across: 20 on the common field card,
// 18 in the outline and the field type selector, 16 on the builder's card header and in the
// templates list. An invalid colour draws in the theme's primary colour, read at each paint so
// that it follows a later theme. A disabled icon is drawn at half opacity.
class FieldTypeIconWidget final : public QWidget {
    Q_OBJECT
public:
    FieldTypeIconWidget(FormFieldType type, int size, QColor color = {}, QWidget* parent = nullptr);

    FormFieldType type() const { return type_; }
    void setType(FormFieldType type);
    void setColor(const QColor& color);

    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FormFieldType type_;
    int size_;
    QColor color_;
};

}  // namespace sk
