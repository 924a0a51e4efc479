/*
 * Draws a chip whose checked state is its selection. A press emits clicked() but leaves that state
 * alone, since nextCheckState() is empty; the owner answers through setSelected. The label is
 * broken into lines once, in the constructor, and sizeHint and paintEvent both work from those
 * lines, so a different label width calls for a new chip.
 */
#include "ui/fields/legacy/selection_chip.h"

#include "ui/fields/legacy/clamped_text.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

namespace sk {
namespace {

constexpr int kMaxLines = 4;
constexpr int kSidePadding = 12;
constexpr int kVerticalPadding = 6;
constexpr int kMinimumHeight = 32;
constexpr int kTickSize = 18;
constexpr int kTickGap = 6;
constexpr qreal kCornerRadius = 8;

QFont chipFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    return font;
}

}  // namespace

QStringList selectionChipLabelLines(const QString& text, int maxWidth, const QFont& font) {
    return clampedTextLines(text, maxWidth, font, kMaxLines);
}

SelectionChip::SelectionChip(Kind kind, const QString& text, int maxLabelWidth, bool interactive, QWidget* parent)
    : QAbstractButton(parent), kind_(kind) {
    // Must come before the lines are made, because they are measured with font().
    setFont(chipFont(font()));
    setCheckable(true);
    setText(text);
    setAccessibleName(text);
    lines_ = selectionChipLabelLines(text, maxLabelWidth, font());
    // Compares the shown lines with the text after evening out its white space, so wrapping alone
    // gives no tooltip: "Red wine" and "glass" join to "Red wine glass". Only a label that lost or
    // changed something gets one.
    if (lines_.join(QLatin1Char(' ')) != QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified())
        setToolTip(text);
    setFocusPolicy(interactive ? Qt::StrongFocus : Qt::NoFocus);
    // Mouse events pass through a chip that is not interactive to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents, !interactive);
    setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SelectionChip::setSelected(bool selected) {
    if (isChecked() == selected) return;
    // Silences toggled(), so a selection handed down by the group is not reported back as a
    // change.
    const QSignalBlocker quiet(this);
    setChecked(selected);
    // The tick changes a filter chip's width, so the parent must be told to lay out again.
    updateGeometry();
    update();
}

// A selected filter chip needs 18 + 6 = 24 px before its label; any other chip needs none.
int SelectionChip::leadingWidth() const {
    return kind_ == Kind::filter && isChecked() ? kTickSize + kTickGap : 0;
}

QSize SelectionChip::sizeHint() const {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString& line : lines_) widest = std::max(widest, metrics.horizontalAdvance(line));
    const int height = static_cast<int>(lines_.size()) * metrics.height() + 2 * kVerticalPadding;
    return {2 * kSidePadding + leadingWidth() + widest, std::max(kMinimumHeight, height)};
}

void SelectionChip::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool selected = isChecked();
    painter.setPen(selected ? QPen(Qt::NoPen) : QPen(scheme.outlineVariant, 1));
    painter.setBrush(selected ? scheme.secondaryContainer : QColor(Qt::transparent));
    painter.drawRoundedRect(box, kCornerRadius, kCornerRadius);
    if (hasFocus()) {
        painter.setPen(QPen(scheme.primary, 2));
        painter.setBrush(Qt::NoBrush);
        // Moved in by 1 px so the 2 px ring stays inside the widget, with a radius smaller by the
        // same amount to run parallel to the chip's edge.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), kCornerRadius - 1, kCornerRadius - 1);
    }
    const QColor ink = selected ? scheme.onSecondaryContainer : scheme.onSurfaceVariant;
    int x = kSidePadding;
    if (leadingWidth() > 0) {
        paintLineGlyph(painter, LineGlyph::check, QRect(x, (height() - kTickSize) / 2, kTickSize, kTickSize), ink);
        x += leadingWidth();
    }
    const QFontMetrics metrics(font());
    const int linesHeight = static_cast<int>(lines_.size()) * metrics.height();
    int y = (height() - linesHeight) / 2;
    painter.setFont(font());
    painter.setPen(ink);
    for (const QString& line : lines_) {
        painter.drawText(QRect(x, y, width() - x - kSidePadding, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         line);
        y += metrics.height();
    }
}

}  // namespace sk
