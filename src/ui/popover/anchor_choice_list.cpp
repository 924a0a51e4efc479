/*
 * Lays out, paints and handles a column of choosable rows. Geometry comes from one chain, row
 * height to row rectangle, which painting and hit testing both use, so a click lands on what is
 * drawn. Keys and pointer both move the highlight through setCurrentRow(), which refuses dividers
 * and inactive rows. Choosing only emits a signal; the list neither changes the selected row nor
 * closes anything.
 */
#include "ui/popover/anchor_choice_list.h"

#include "ui/colour/scheme_colors.h"
#include "ui/theme/color_blend.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace sk {
namespace {

constexpr int listPadding = 8;
constexpr int iconSize = 18;
constexpr int dividerHeight = 10;

// Measuring and painting both take their font from here; with different fonts labels would be cut
// or rows too low.
QFont bodyFont(QFont font, AnchorChoiceList::Look look) {
    font.setPixelSize(look == AnchorChoiceList::Look::menu ? 14 : 16);
    return font;
}

}  // namespace

AnchorChoiceList::AnchorChoiceList(Look look, QWidget* parent) : QWidget(parent), look_(look) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events would come only while a button is held, and the highlight
    // would not follow the pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void AnchorChoiceList::setRows(std::vector<AnchorChoiceRow> rows) {
    rows_ = std::move(rows);
    // The old index may not fit the new rows. No signal is sent for this reset.
    current_ = -1;
    updateGeometry();
    update();
}

void AnchorChoiceList::setCurrentRow(int row) {
    // Callers may pass any index: -1 from rowAt() or an end position from step() leaves the
    // highlight as it was.
    if (row < 0 || row >= static_cast<int>(rows_.size()) || rows_[row].divider || !rows_[row].active) return;
    if (row == current_) return;
    current_ = row;
    update();
    Q_EMIT currentRowChanged(row);
}

void AnchorChoiceList::resetCurrentRow() {
    // Cleared first, so that setCurrentRow() signals even when the same row is highlighted again.
    current_ = -1;
    const auto selected = std::find_if(rows_.begin(), rows_.end(), [](const AnchorChoiceRow& row) {
        return row.selected && row.active && !row.divider;
    });
    setCurrentRow(selected != rows_.end() ? static_cast<int>(selected - rows_.begin()) : step(-1, +1));
    // When no row can be chosen setCurrentRow() returns early, and this repaint removes the old
    // highlight.
    update();
}

int AnchorChoiceList::rowHeight(const AnchorChoiceRow& row) const {
    if (row.divider) return dividerHeight;
    // With a font no taller than the icon a row is 10 + 18 + 10 = 38 high.
    return 10 + std::max(iconSize, QFontMetrics(bodyFont(font(), look_)).height()) + 10;
}

// `row` must be a valid index. With rows of 38 and a divider of 10 in second place, the third row
// starts at 8 + 38 + 10 = 56.
QRect AnchorChoiceList::rowRect(int row) const {
    int y = listPadding;
    for (int i = 0; i < row; ++i) y += rowHeight(rows_[i]);
    return {listPadding, y, width() - 2 * listPadding, rowHeight(rows_[row])};
}

// Dividers and inactive rows are found too; callers filter them. The padding gives -1.
int AnchorChoiceList::rowAt(QPoint position) const {
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (rowRect(i).contains(position)) return i;
    return -1;
}

// The next row that can be chosen from `from` in `direction`; `from` itself when there is none.
int AnchorChoiceList::step(int from, int direction) const {
    for (int i = from + direction; i >= 0 && i < static_cast<int>(rows_.size()); i += direction)
        if (!rows_[i].divider && rows_[i].active) return i;
    // May be -1 or the row count when the search began outside the rows.
    return from;
}

QSize AnchorChoiceList::sizeHint() const {
    int height = 2 * listPadding;
    int width = 0;
    const QFontMetrics metrics(bodyFont(font(), look_));
    for (const AnchorChoiceRow& row : rows_) {
        height += rowHeight(row);
        width = std::max(width, metrics.horizontalAdvance(row.label));
    }
    // The 80 covers what surrounds the label. In a dropdown that is 12 + 18 + 10 before it and 8 +
    // 18 + 12 after it, 78 in all, so the longest label is not elided at this width.
    return {width + 2 * listPadding + 80, height};
}

void AnchorChoiceList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Down: setCurrentRow(step(current_, +1)); break;
    // With no current row the search starts past the end, so Up goes to the last row that can be
    // chosen.
    case Qt::Key_Up: setCurrentRow(step(current_ < 0 ? static_cast<int>(rows_.size()) : current_, -1)); break;
    case Qt::Key_Home: setCurrentRow(step(-1, +1)); break;
    case Qt::Key_End: setCurrentRow(step(static_cast<int>(rows_.size()), -1)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current_ >= 0) Q_EMIT activated(current_);
        break;
    // Returns before accept(), so the key goes on to the parent.
    default: event->ignore(); return;
    }
    event->accept();
}

void AnchorChoiceList::mouseMoveEvent(QMouseEvent* event) { setCurrentRow(rowAt(event->position().toPoint())); }

void AnchorChoiceList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int row = rowAt(event->position().toPoint());
    // Tests the row under the pointer itself, as the highlight may still be on another row.
    if (row >= 0 && !rows_[row].divider && rows_[row].active) Q_EMIT activated(row);
}

void AnchorChoiceList::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    update();
}

void AnchorChoiceList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) paintRow(painter, rows_[i], rowRect(i), i == current_);
}

void AnchorChoiceList::paintRow(QPainter& painter, const AnchorChoiceRow& row, const QRect& box,
                                bool highlighted) const {
    const SchemeColors scheme = SchemeColors::of(this);
    // Dividers return before save(), so each save() still meets its restore().
    if (row.divider) {
        const QColor line = scheme.outlineVariant.isValid() ? scheme.outlineVariant : scheme.onSurface;
        painter.setPen(QPen(line, 1));
        const double y = box.center().y() + 0.5;
        painter.drawLine(QPointF(box.left() + 4, y), QPointF(box.right() - 4, y));
        return;
    }
    painter.save();
    // The opacity would carry over to the following rows without the restore() at the end.
    if (!row.active) painter.setOpacity(0.5);
    if (highlighted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(scheme.onSurface, hasFocus() ? 0.1 : 0.06));
        painter.drawRoundedRect(box, 12, 12);
    }
    const int across = look_ == Look::menu ? 10 : 12;
    const QColor ink = row.destructive ? scheme.error : scheme.onSurface;
    int left = box.left() + across;
    const int iconTop = box.top() + (box.height() - iconSize) / 2;
    if (!row.icon.isNull()) {
        QPixmap icon = row.icon.pixmap(iconSize, iconSize);
        if (row.destructive) {
            QPainter tint(&icon);
            // SourceIn keeps the icon's shape and replaces its colour. The painter works on a
            // local pixmap and ends with this block, before the pixmap is drawn.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(icon.rect(), ink);
        }
        painter.drawPixmap(QRect(left, iconTop, iconSize, iconSize), icon);
        // Only an icon moves the label; without one the label starts in the icon's place.
        left += iconSize + 10;
    }
    // QRect::right() is the last pixel inside, hence the + 1.
    const int trailingLeft = box.right() + 1 - across - iconSize;
    const QFont body = bodyFont(font(), look_);
    painter.setFont(body);
    painter.setPen(ink);
    // In a very narrow list the width would turn negative, so it stops at 0.
    const QRect text(left, box.top(), std::max(0, trailingLeft - 8 - left), box.height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(body).elidedText(row.label, Qt::ElideRight, text.width()));
    const LineGlyph trailing = row.selected               ? LineGlyph::check
                               : look_ == Look::menu       ? LineGlyph::chevronRight
                                                           : LineGlyph::unfoldMore;
    paintLineGlyph(painter, trailing, QRectF(trailingLeft, iconTop, iconSize, iconSize),
                   row.selected ? scheme.primary : scheme.onSurfaceVariant);
    painter.restore();
}

}  // namespace sk
