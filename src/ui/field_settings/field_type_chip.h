#pragma once

#include "domain/entities/form_field_type.h"

#include <QAbstractButton>

#include <optional>

namespace sk {

// One type on the field type selector: an outlined chip with the type's icon (18 px; at half
// opacity when disabled) and its name in the active language. An enabled chip is chosen with a
// click, Space or Enter; a disabled one does nothing and, when its reason holds more than blanks,
// shows the reason (as given, as plain text) in its tooltip.
class FieldTypeChip final : public QAbstractButton {
    Q_OBJECT
public:
    FieldTypeChip(FormFieldType type, bool disabled, std::optional<QString> disabledReason, QWidget* parent = nullptr);

    FormFieldType type() const { return type_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    FormFieldType type_;
};

// The tooltip that shows `reason` as plain text, blanks kept; empty for a reason of only blanks.
QString fieldTypeReasonToolTip(const QString& reason);

}  // namespace sk
