/*
 * Shows a column of checkable tiles and turns clicks and arrow keys into the index of the tile
 * asked for. A tile only measures and paints itself; the column listens to its clicks and filters
 * its key presses, then emits chosenIndex. The column does not move the check mark itself: whoever
 * receives the signal is expected to call setSelected, which settles the checked states and the
 * focus policies together. Measuring and painting share the same fonts and text rectangle, so a
 * change to one has to be matched in the other.
 */
#include "ui/widgets/choice/choice_tiles.h"

#include "ui/colour/scheme_colors.h"
#include "ui/theme/color_blend.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {

namespace {

constexpr int kChoiceTilePadding = 14;
constexpr int kChoiceBadgeSize = 40;
constexpr int kChoiceCheckSize = 22;
constexpr int kChoiceTileGap = 14;
constexpr int kChoiceTileCorner = 12;

QFont choiceTitleFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont choiceDescriptionFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(13);
    return font;
}

}  // namespace

ChoiceTile::ChoiceTile(QString iconName, QWidget* parent) : QAbstractButton(parent), iconName_(std::move(iconName)) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// A longer description can wrap to more lines, so the layout has to ask for the height again; the
// repaint covers a new text that leaves the size as it was.
void ChoiceTile::setDescription(const QString& description) {
    description_ = description;
    updateGeometry();
    update();
}

// The column between the badge and the check mark. At width 360 the left side takes 14 + 40 + 14 =
// 68 and the right 14 + 22 + 14 = 50, which leaves 242 for the text. The width stops at 0 on a
// very narrow tile, and the height stays 0 because callers use only the left, top and width.
QRect ChoiceTile::textRect(int width) const {
    const int left = kChoiceTilePadding + kChoiceBadgeSize + kChoiceTileGap;
    const int right = kChoiceTilePadding + kChoiceCheckSize + kChoiceTileGap;
    return {left, kChoiceTilePadding, std::max(0, width - left - right), 0};
}

int ChoiceTile::heightForWidth(int width) const {
    const QRect text = textRect(width);
    const QFontMetrics title(choiceTitleFont(font()));
    const QFontMetrics description(choiceDescriptionFont(font()));
    // The 1000 is just room to wrap in; the result is the height the wrapped lines take.
    const int descriptionHeight =
        description.boundingRect(QRect(0, 0, text.width(), 1000), Qt::TextWordWrap, description_).height();
    const int content = title.height() + 2 + descriptionHeight;
    // The badge sets the least height: a short text still gives 40 + 2 * 14 = 68.
    return std::max(content, kChoiceBadgeSize) + 2 * kChoiceTilePadding;
}

QSize ChoiceTile::sizeHint() const { return {360, heightForWidth(360)}; }

void ChoiceTile::paintEvent(QPaintEvent*) {
    const SchemeColors scheme = SchemeColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool chosen = isChecked();
    // The pen is centred on the outline, so the 1 px inset keeps the 2 px chosen border inside the
    // widget.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(chosen ? scheme.primary : scheme.outlineVariant, chosen ? 2 : 1));
    painter.setBrush(chosen ? withOpacity(scheme.primary, scheme.dark ? 0.16 : 0.08) : scheme.surface);
    painter.drawRoundedRect(frame, kChoiceTileCorner, kChoiceTileCorner);
    if (hasFocus()) {
        painter.setPen(QPen(withOpacity(scheme.primary, 0.5), 2, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(3, 3, -3, -3), kChoiceTileCorner - 3, kChoiceTileCorner - 3);
    }

    const QRectF badge(kChoiceTilePadding, (height() - kChoiceBadgeSize) / 2.0, kChoiceBadgeSize, kChoiceBadgeSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(scheme.primary, chosen ? 0.2 : 0.1));
    painter.drawRoundedRect(badge, 10, 10);
    paintMaterialIcon(painter, iconName_, badge.adjusted(8, 8, -8, -8), scheme.primary);

    const QRect text = textRect(width());
    painter.setPen(scheme.onSurface);
    painter.setFont(choiceTitleFont(font()));
    // Read after the title font is set, since the metrics follow the painter's current font. The 2
    // px gap below the title matches the one in heightForWidth.
    const int titleHeight = painter.fontMetrics().height();
    painter.drawText(QRect(text.left(), text.top(), text.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(this->text(), Qt::ElideRight, text.width()));
    painter.setPen(scheme.onSurfaceVariant);
    painter.setFont(choiceDescriptionFont(font()));
    painter.drawText(QRect(text.left(), text.top() + titleHeight + 2, text.width(), height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, description_);

    if (chosen) {
        // textRect keeps this space free on unchosen tiles too, so the text does not wrap anew
        // when the choice moves.
        const QRectF check(width() - kChoiceTilePadding - kChoiceCheckSize, (height() - kChoiceCheckSize) / 2.0, kChoiceCheckSize, kChoiceCheckSize);
        paintMaterialIcon(painter, u"check_circle", check, scheme.primary);
    }
}

ChoiceTiles::ChoiceTiles(const std::vector<QString>& iconNames, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const QString& iconName : iconNames) {
        auto* tile = new ChoiceTile(iconName, this);
        // Taken before the push_back below, so it equals the tile's own position in tiles_.
        const int index = static_cast<int>(tiles_.size());
        tile->installEventFilter(this);
        // A click or Space emits clicked but setChecked does not, so setSelected can be called
        // from a chosenIndex handler without starting another round.
        connect(tile, &QAbstractButton::clicked, this, [this, index] { Q_EMIT chosenIndex(index); });
        column->addWidget(tile);
        tiles_.push_back(tile);
    }
}

// Also restores a tile that its own click has just unchecked. An index outside the range, such as
// -1, unchecks every tile and leaves none in the Tab order.
void ChoiceTiles::setSelected(int index) {
    for (int at = 0; at < count(); ++at) {
        ChoiceTile* tile = tileAt(at);
        const bool selected = at == index;
        tile->setChecked(selected);
        // Only the chosen tile is in the Tab order; the arrow keys reach the others.
        tile->setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

bool ChoiceTiles::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto found = std::find(tiles_.begin(), tiles_.end(), watched);
    const int key = static_cast<QKeyEvent*>(event)->key();
    int step = 0;
    if (key == Qt::Key_Up || key == Qt::Key_Left) step = -1;
    if (key == Qt::Key_Down || key == Qt::Key_Right) step = 1;
    if (found == tiles_.end() || step == 0) return QWidget::eventFilter(watched, event);
    const int next = static_cast<int>(found - tiles_.begin()) + step;
    if (next >= 0 && next < count()) {
        Q_EMIT chosenIndex(next);
        // Focus moves after the signal, so a handler that calls setSelected at once has already
        // updated the tile's focus policy.
        tileAt(next)->setFocus(Qt::TabFocusReason);
    }
    // An arrow key is consumed at the ends as well: with three tiles, Down on index 2 gives 3,
    // which chooses nothing, and the button's own arrow handling does not run.
    return true;
}

}  // namespace sk
