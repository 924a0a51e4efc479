/*
 * Paints a fixed-size square in one of three states, tested in this order: picture, loading ring,
 * placeholder icon. The setters only store values and ask for a repaint; paintEvent() works out
 * the layout from them each time, so nothing has to be kept in step with the font. Both states
 * that carry text wrap it with placeholderLines() and drop it when showsCompactPlaceholder() is
 * true.
 */
#include "ui/header_footer/header_image_square.h"

#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace sk {
namespace {

constexpr qreal kSquareCornerRadius = 14;

// The text in at most two lines of `width`, the second cut with an ellipsis.
QStringList placeholderLines(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QTextLayout layout(text);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == 1) {
            // Everything from the second line's start is passed on, not just that line, so an
            // ellipsis appears when the remaining text is too wide.
            lines << metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

}  // namespace

HeaderImageSquare::HeaderImageSquare(int side, QWidget* parent) : QWidget(parent) { setFixedSize(side, side); }

// Loading ends even for a null picture, so a load that yields nothing falls back to the
// placeholder instead of keeping the ring.
void HeaderImageSquare::showPicture(const QImage& picture) {
    picture_ = picture;
    loading_ = false;
    update();
}

void HeaderImageSquare::showLoading(const QString& text) {
    // paintEvent() tests the picture first, so an old one left here would hide the ring.
    picture_ = QImage();
    loadingText_ = text;
    loading_ = true;
    update();
}

void HeaderImageSquare::setPlaceholderText(const QString& text) {
    text_ = text;
    update();
}

bool HeaderImageSquare::showsCompactPlaceholder() const {
    return width() < kCompactBelow || height() < kCompactBelow;
}

void HeaderImageSquare::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), kSquareCornerRadius, kSquareCornerRadius);
    if (!picture_.isNull()) {
        painter.setClipPath(clip);
        // The picture fills the square and its overhang is split evenly, then cut by the clip: 400
        // x 200 in a 100 px square becomes 200 x 100, drawn from x = -50.
        const QSizeF covered = QSizeF(picture_.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target((width() - covered.width()) / 2, (height() - covered.height()) / 2, covered.width(),
                            covered.height());
        painter.drawImage(target, picture_);
        return;
    }
    painter.setPen(QPen(scheme.outlineVariant, 1));
    painter.setBrush(scheme.surfaceContainerHighest);
    // The half-pixel inset puts the 1 px pen on whole pixels and keeps it inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kSquareCornerRadius, kSquareCornerRadius);
    if (loading_) {
        const bool compact = showsCompactPlaceholder();
        QFont font = this->font();
        font.setPointSizeF(font.pointSizeF() * 0.85);
        const QFontMetrics metrics(font);
        const QStringList lines = compact ? QStringList() : placeholderLines(loadingText_, metrics, width() - 12);
        // Ring, 4 px gap and lines are centred as one block. In a 100 px square with two 14 px
        // lines this is 32, the ring starts at 26 and the text ends at 74.
        const int textHeight = lines.isEmpty() ? 0 : int(lines.size()) * metrics.height() + 4;
        const QRectF ring(width() / 2.0 - 8, (height() - 16 - textHeight) / 2.0, 16, 16);
        painter.setPen(QPen(scheme.primary, 2, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree; the negative span runs clockwise from the top and
        // leaves the upper left quarter open.
        painter.drawArc(ring.adjusted(1, 1, -1, -1), 90 * 16, -270 * 16);
        painter.setFont(font);
        painter.setPen(scheme.onSurfaceVariant);
        for (int i = 0; i < lines.size(); ++i) {
            painter.drawText(QRect(6, int(ring.bottom()) + 4 + i * metrics.height(), width() - 12, metrics.height()),
                             Qt::AlignHCenter | Qt::AlignVCenter, lines[i]);
        }
        return;
    }
    if (showsCompactPlaceholder()) {
        const QRectF icon(QPointF(0, 0), QSizeF(16, 16));
        paintMaterialIcon(painter, u"image", icon.translated(rect().center() - icon.center()), scheme.onSurfaceVariant);
        return;
    }
    const QRect inner = rect().adjusted(6, 6, -6, -6);
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    const QFontMetrics metrics(font);
    const QStringList lines = placeholderLines(text_, metrics, inner.width());
    const int textHeight = int(lines.size()) * metrics.height();
    // Centres the 18 px icon, 4 px gap and lines inside the 6 px margin. A 100 px square with two
    // 14 px lines gives top = 6 + (88 - 22 - 28) / 2 = 25, and the text starts at 47.
    const int top = inner.top() + (inner.height() - 18 - 4 - textHeight) / 2;
    paintMaterialIcon(painter, u"image", QRectF(inner.center().x() - 9, top, 18, 18), scheme.onSurfaceVariant);
    painter.setFont(font);
    painter.setPen(scheme.onSurfaceVariant);
    for (int i = 0; i < lines.size(); ++i) {
        painter.drawText(QRect(inner.left(), top + 22 + i * metrics.height(), inner.width(), metrics.height()),
                         Qt::AlignHCenter | Qt::AlignVCenter, lines[i]);
    }
}

}  // namespace sk
