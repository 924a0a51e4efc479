/*
 * Turns a field's position into a short number text and paints it as a badge. The text set by the
 * constructor or setOrdinal() feeds both the painting and sizeHint(), which keeps its measurement
 * until the digit count or the font changes.
 */
#include "ui/fields/form_field_ordinal.h"

#include "ui/theme/theme_installer.h"

#include <QEvent>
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
    // Taken before text_ changes, because sizeHint() measures text_. Going from 9 ("09") to 10
    // keeps two digits and the size; going from 99 to 100 needs a new layout.
    const QSize before = sizeHint();
    ordinal_ = ordinal;
    text_ = formatFormFieldOrdinal(ordinal);
    if (sizeHint() != before) updateGeometry();
    update();
}

QSize FormFieldOrdinalBadge::sizeHint() const {
    if (measuredDigits_ != text_.size()) {
        // As wide as the widest number of as many digits: the digits' widths differ by a pixel.
        measuredSize_ = {};
        for (char16_t digit = u'0'; digit <= u'9'; ++digit)
            measuredSize_ = measuredSize_.expandedTo(
                fontMetrics().size(Qt::TextSingleLine, QString(text_.size(), QChar(digit))));
        measuredDigits_ = text_.size();
    }
    // The margins are added outside the kept size, so changing them needs no new measuring.
    const QMargins margins = contentsMargins();
    return measuredSize_ + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FormFieldOrdinalBadge::minimumSizeHint() const { return sizeHint(); }

void FormFieldOrdinalBadge::changeEvent(QEvent* event) {
    // The kept size belongs to the old font. -1 equals no text length, so the next sizeHint()
    // measures again; it is set before the base class handles the event, which may ask for a new
    // layout.
    if (event->type() == QEvent::FontChange) measuredDigits_ = -1;
    QWidget::changeEvent(event);
}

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
