#include "ui/fields/form_field_ordinal.h"

#include "ui/theme/theme_installer.h"

#include <QPainter>

namespace sk {

QString formatFormFieldOrdinal(int ordinal) {
    if (ordinal >= 10) return QString::number(ordinal);
    return QStringLiteral("0") + QString::number(ordinal);
}

QHash<QString, int> buildFormFieldOrdinalMap(const QList<FormField>& fields) {
    QHash<QString, int> ordinals;
    ordinals.reserve(fields.size());
    for (int i = 0; i < fields.size(); ++i) ordinals.insert(fields[i].id, i + 1);
    return ordinals;
}

FormFieldOrdinalBadge::FormFieldOrdinalBadge(int ordinal, QWidget* parent)
    : QWidget(parent), ordinal_(ordinal), text_(formatFormFieldOrdinal(ordinal)) {
    QFont badgeFont = font();
    badgeFont.setPixelSize(11);
    badgeFont.setWeight(QFont::Bold);
    badgeFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    setFont(badgeFont);
}

void FormFieldOrdinalBadge::setOrdinal(int ordinal) {
    if (ordinal == ordinal_) return;
    const QSize before = sizeHint();
    ordinal_ = ordinal;
    text_ = formatFormFieldOrdinal(ordinal);
    if (sizeHint() != before) updateGeometry();
    update();
}

QSize FormFieldOrdinalBadge::sizeHint() const {
    const QMargins margins = contentsMargins();
    return fontMetrics().size(Qt::TextSingleLine, text_) +
           QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FormFieldOrdinalBadge::minimumSizeHint() const { return sizeHint(); }

// Painted rather than styled, so that the colour follows a later theme.
void FormFieldOrdinalBadge::paintEvent(QPaintEvent*) {
    QColor color = installedColorScheme().primary;
    color.setAlpha(150);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color);
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
}

}  // namespace sk
