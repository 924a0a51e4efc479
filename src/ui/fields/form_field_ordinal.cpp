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
    : QLabel(formatFormFieldOrdinal(ordinal), parent), ordinal_(ordinal) {
    QFont badgeFont = font();
    badgeFont.setPixelSize(11);
    badgeFont.setWeight(QFont::Bold);
    badgeFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    setFont(badgeFont);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
}

void FormFieldOrdinalBadge::setOrdinal(int ordinal) {
    if (ordinal == ordinal_) return;
    ordinal_ = ordinal;
    setText(formatFormFieldOrdinal(ordinal));
}

// Painted rather than styled, so that the colour follows a later theme.
void FormFieldOrdinalBadge::paintEvent(QPaintEvent*) {
    QColor color = installedColorScheme().primary;
    color.setAlpha(150);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color);
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, text());
}

}  // namespace sk
