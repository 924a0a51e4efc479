/*
 * Paints one field type as an outlined chip and reports a choice through the clicked signal it
 * inherits from QAbstractButton. The constructor fixes the type, the enabled state, the cursor and
 * the tooltip; retranslate() fills in the name, at first and after each language change.
 * sizeHint() and paintEvent() share the same paddings, so a change to the layout must be made in
 * both.
 */
#include "ui/field_settings/field_type_chip.h"

#include "ui/field_settings/field_type_categories.h"
#include "ui/fields/field_type_glyph.h"
#include "ui/theme/theme_installer.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

constexpr int kChipHeight = 32;
constexpr int kChipIcon = 18;
constexpr int kChipStartPadding = 8;
constexpr int kChipIconGap = 8;
constexpr int kChipEndPadding = 12;
constexpr double kChipCorner = 8;

}  // namespace

// An empty result means no tooltip. The pre-wrap style keeps runs of blanks and line breaks that
// rich text would otherwise collapse.
QString fieldTypeReasonToolTip(const QString& reason) {
    if (reason.trimmed().isEmpty()) return {};
    // A tooltip reads markup: the reason is escaped so it shows exactly as written.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(reason.toHtmlEscaped());
}

FieldTypeChip::FieldTypeChip(FormFieldType type, bool disabled, std::optional<QString> disabledReason,
                             QWidget* parent)
    : QAbstractButton(parent), type_(type) {
    setEnabled(!disabled);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // Makes Qt repaint the chip when the pointer enters or leaves; the hover overlay depends on
    // that.
    setAttribute(Qt::WA_Hover);
    if (disabled && disabledReason) setToolTip(fieldTypeReasonToolTip(*disabledReason));
    retranslate();
}

// For a name 60 px wide this gives 8 + 18 + 8 + 60 + 12 = 106 by 32.
QSize FieldTypeChip::sizeHint() const {
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return {kChipStartPadding + kChipIcon + kChipIconGap + textWidth + kChipEndPadding, kChipHeight};
}

void FieldTypeChip::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the 1 px outline on whole pixels, so it stays sharp with
    // antialiasing.
    const QRectF chip = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(chip, kChipCorner, kChipCorner);
    if (isEnabled() && (isDown() || underMouse())) {
        QColor overlay = scheme.onSurface;
        overlay.setAlphaF(isDown() ? 0.12f : 0.08f);
        painter.fillPath(shape, overlay);
    }
    const bool focused = hasFocus();
    painter.setPen(QPen(focused ? scheme.primary : scheme.outlineVariant, focused ? 2 : 1));
    painter.drawPath(shape);

    const QRectF icon(kChipStartPadding, (height() - kChipIcon) / 2.0, kChipIcon, kChipIcon);
    // Restoring the painter keeps the icon's half opacity off the label, which has its own alpha
    // of 0.38; together they would give 0.19.
    painter.save();
    if (!isEnabled()) painter.setOpacity(0.5);
    paintFieldTypeGlyph(painter, type_, icon, scheme.primary);
    painter.restore();

    QColor label = scheme.onSurface;
    if (!isEnabled()) label.setAlphaF(0.38f);
    painter.setPen(label);
    painter.setFont(font());
    const QRect textRect = rect().adjusted(kChipStartPadding + kChipIcon + kChipIconGap, 0, -kChipEndPadding, 0);
    // Without the mnemonic flag the ampersand in "Date & Time" is drawn as it is.
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
}

void FieldTypeChip::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (isEnabled()) click();
        // The event stays accepted, so Enter does not travel on to the dialog around the chip.
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void FieldTypeChip::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void FieldTypeChip::retranslate() {
    setText(fieldTypeChipName(type_));
    setAccessibleName(text());
    // The width follows the name, so the layout has to ask for the size again.
    updateGeometry();
}

}  // namespace sk
