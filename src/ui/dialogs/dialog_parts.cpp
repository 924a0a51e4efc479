/*
 * Builds the shared pieces of the dialogs, so that text sizes, margins, button roles and colours
 * are set in one place. The functions create ordinary Qt labels, layouts and buttons under the
 * parent they are given and hand back plain pointers. The small widget classes paint their own
 * backgrounds and look up those colours at each paint, whereas the colours of label texts and of
 * the warning glyph are chosen once, when they are built.
 */
#include "ui/dialogs/dialog_parts.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

QLabel* dialogText(const QString& text, DialogTextStyle style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Without this QLabel would guess the format, and a caller's text holding something like "<b>"
    // could be rendered as markup instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    switch (style) {
    case DialogTextStyle::title: font.setPixelSize(18), font.setWeight(QFont::Medium); break;
    case DialogTextStyle::emphasis: font.setPixelSize(16), font.setWeight(QFont::Medium); break;
    case DialogTextStyle::body: font.setPixelSize(14); break;
    case DialogTextStyle::small: font.setPixelSize(12); break;
    case DialogTextStyle::entryTitle: font.setPixelSize(14), font.setWeight(QFont::DemiBold); break;
    case DialogTextStyle::error: font.setPixelSize(12); break;
    }
    label->setFont(font);
    // The other styles set no colour and keep the palette the label already has.
    if (style == DialogTextStyle::small || style == DialogTextStyle::error) {
        QPalette palette = label->palette();
        const ColorScheme scheme = installedColorScheme();
        palette.setColor(QPalette::WindowText, style == DialogTextStyle::error ? scheme.error : scheme.onSurfaceVariant);
        label->setPalette(palette);
    }
    return label;
}

// The layout is installed on the dialog as it is constructed, and a widget can have only one, so
// call this once per dialog.
QVBoxLayout* dialogColumn(QWidget& dialog, int spacing) {
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(spacing);
    return layout;
}

// The row belongs to no layout yet, so the caller has to add it to the dialog's own; the buttons
// are children of the dialog from the start.
DialogFootButtons dialogFootButtons(QDialog& dialog) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new QPushButton(&dialog);
    applyButtonRole(*cancel, ButtonRole::text);
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    row->addWidget(cancel);
    row->addSpacing(8);
    auto* confirm = new QPushButton(&dialog);
    applyButtonRole(*confirm, ButtonRole::filled);
    confirm->setDefault(true);
    row->addWidget(confirm);
    return {row, cancel, confirm};
}

DialogNoticeBox::DialogNoticeBox(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    auto* icon = new QLabel(this);
    icon->setPixmap(lineGlyphIcon(LineGlyph::warningTriangle, 20, installedColorScheme().error).pixmap(20, 20));
    icon->setFixedSize(20, 20);
    row->addWidget(icon, 0, Qt::AlignTop);
    text_ = dialogText({}, DialogTextStyle::small, this);
    // Replaces the dimmer colour that the small style has just set, so it has to follow
    // dialogText().
    QPalette palette = text_->palette();
    palette.setColor(QPalette::WindowText, installedColorScheme().onSurface);
    text_->setPalette(palette);
    row->addWidget(text_, 1);
}

void DialogNoticeBox::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = colorOr(scheme.errorContainer, scheme.error);
    fill.setAlpha(51);
    QColor border = scheme.error;
    border.setAlpha(77);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // A 1 px pen is centred on the outline, so the rectangle is drawn in by half a pixel on each
    // side; at the full rectangle the outer half of the line would be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

DialogPanel::DialogPanel(int cornerRadius, QWidget* parent) : QWidget(parent), cornerRadius_(cornerRadius) {}

void DialogPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
    // The colour comes from the widget's palette and not from the scheme, so a palette set on the
    // panel or inherited from its parent shows here.
    painter.fillPath(shape, palette().color(QPalette::Window));
}

DialogPill::DialogPill(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setContentsMargins(8, 4, 8, 4);
    QFont font = this->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    setFont(font);
    // Fixed both ways, so a layout keeps the pill at the size its text needs and does not stretch
    // it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DialogPill::paintEvent(QPaintEvent* event) {
    const ColorScheme scheme = installedColorScheme();
    {
        // The inner block ends this painter before QLabel opens its own, as a widget can have only
        // one active painter at a time. The fill also has to come first, or it would cover the
        // text.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorOr(scheme.surfaceContainerHighest, scheme.surface));
        // A radius of half the height makes the ends half circles: a pill 22 px high gets a radius
        // of 11.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
    QLabel::paintEvent(event);
}

}  // namespace sk
