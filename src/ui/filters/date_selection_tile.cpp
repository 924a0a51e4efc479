/*
 * Paints a button-like tile with a calendar glyph, a label over a subtitle and a chevron, and
 * places a real child button for clearing on top. A press on the tile emits the usual clicked
 * signal, while the child emits clearRequested instead. All positions are counted from the tile's
 * edges, and resizeEvent and paintEvent must use the same distances for the clear button and the
 * text to stay apart.
 */
#include "ui/filters/date_selection_tile.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

namespace sk {
namespace {

constexpr int kHeight = 60;
constexpr int kClearSize = 32;

}  // namespace

DateSelectionTile::DateSelectionTile(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    clear_ = new QToolButton(this);
    clear_->setAutoRaise(true);
    clear_->setFixedSize(kClearSize, kClearSize);
    clear_->setIcon(lineGlyphIcon(LineGlyph::close, 18, installedColorScheme().onSurfaceVariant));
    clear_->hide();
    connect(clear_, &QToolButton::clicked, this, &DateSelectionTile::clearRequested);
}

void DateSelectionTile::setLabel(const QString& label) {
    label_ = label;
    setAccessibleName(label);
    // The sheet sets the labels again on a change of language.
    clear_->setToolTip(tr("Clear"));
    update();
}

void DateSelectionTile::setValue(const std::optional<QString>& value) {
    value_ = value;
    // Screen readers get the same subtitle text that the tile paints.
    setAccessibleDescription(subtitle());
    update();
}

void DateSelectionTile::setClearable(bool clearable) { clear_->setVisible(clearable); }

QSize DateSelectionTile::sizeHint() const { return {320, kHeight}; }

void DateSelectionTile::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // Sits left of the chevron with 8 px between them: in a 320 px tile the chevron starts at 284
    // and the button covers 244 to 276.
    clear_->move(width() - 16 - 20 - 8 - kClearSize, (height() - kClearSize) / 2);
}

void DateSelectionTile::keyPressEvent(QKeyEvent* event) {
    // Enter clicks at once and goes no further; other keys, Space among them, are left to
    // QAbstractButton.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void DateSelectionTile::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor panel = colorOr(scheme.surfaceContainerHighest, scheme.surface);
    if (isDown()) panel = blendOver(scheme.onSurface, 0.1, panel);
    painter.setPen(hasFocus() ? QPen(scheme.primary, 2) : QPen(Qt::NoPen));
    painter.setBrush(panel);
    // The 2 px focus pen is centred on the edge, so an inset of 1 keeps it from being cut off by
    // the widget's border.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);

    paintLineGlyph(painter, LineGlyph::calendar, QRectF(16, (height() - 24) / 2.0, 24, 24), scheme.onSurfaceVariant);
    paintLineGlyph(painter, LineGlyph::chevronRight, QRectF(width() - 16 - 20, (height() - 20) / 2.0, 20, 20),
                   scheme.onSurfaceVariant);
    const int textLeft = 16 + 24 + 16;
    // At 320 px the text ends at 276, or at 240 while the clear button shows, 4 px before it.
    const int textRight = width() - 16 - 20 - 8 - (clear_->isVisible() ? kClearSize + 4 : 0);
    auto line = [&](const QString& text, int pixelSize, const QColor& color, const QRect& box) {
        QFont lineFont = font();
        lineFont.setPixelSize(pixelSize);
        painter.setFont(lineFont);
        painter.setPen(color);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(lineFont).elidedText(text, Qt::ElideRight, box.width()));
    };
    // The two boxes meet at y 31 and leave 9 px above and below in the 60 px tile; a change of
    // kHeight needs new numbers here.
    line(label_, 16, scheme.onSurface, QRect(textLeft, 9, textRight - textLeft, 22));
    line(subtitle(), 14, scheme.onSurfaceVariant, QRect(textLeft, 31, textRight - textLeft, 20));
}

}  // namespace sk
