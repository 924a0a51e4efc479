/*
 * Places chips in rows or a column and rebuilds them when the width allows a different label
 * width. placeSelectionChips does the arithmetic without touching widgets; heightForWidth,
 * sizeHint and place() all use it, so the height asked for matches the placement. A resize may
 * rebuild the chips before placing them, while a layout request only places them again.
 */
#include "ui/fields/legacy/selection_chip_layout.h"

#include <QResizeEvent>

#include <algorithm>

namespace sk {
namespace {

constexpr int kUnboundedWidth = 320;
constexpr int kRowGap = 4;
constexpr int kChipGap = 8;

int bottomOf(const QList<QRect>& places) {
    int bottom = 0;
    // Uses y + height because QRect::bottom() is one less. No chips give 0, and the gap after the
    // last chip is not counted.
    for (const QRect& place : places) bottom = std::max(bottom, place.y() + place.height());
    return bottom;
}

}  // namespace

int selectionChipLabelWidth(std::optional<int> offeredWidth) {
    // The default 320 gives 264; a width of 150 gives 94, raised to 120; a width of 500 gives 444,
    // cut to 360.
    return std::clamp(offeredWidth.value_or(kUnboundedWidth) - 56, 120, 360);
}

QList<QRect> placeSelectionChips(const QList<QSize>& chipSizes, int width, bool vertical) {
    QList<QRect> places;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (const QSize& size : chipSizes) {
        if (vertical) {
            places.append(QRect(QPoint(0, y), size));
            y += size.height() + kRowGap;
            continue;
        }
        // In 200 px, chips of 90, 90 and 60 start at 0 and 98, and the third would reach 196 + 60
        // = 256, so it opens a new row. The x > 0 test keeps an overwide chip from leaving an
        // empty row above it.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + kRowGap;
            rowHeight = 0;
        }
        places.append(QRect(QPoint(x, y), size));
        x += size.width() + kChipGap;
        rowHeight = std::max(rowHeight, size.height());
    }
    return places;
}

SelectionChipLayout::SelectionChipLayout(ChipBuilder buildChip, QStringList choices, bool vertical, QWidget* parent)
    : QWidget(parent), buildChip_(std::move(buildChip)), choices_(std::move(choices)), vertical_(vertical) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // No width is known yet, but sizeHint needs chips to measure, so a first set is made for the
    // default width.
    buildChips(selectionChipLabelWidth(std::nullopt));
}

void SelectionChipLayout::buildChips(int labelWidth) {
    labelWidth_ = labelWidth;
    qDeleteAll(chips_);
    chips_.clear();
    for (const QString& choice : choices_) {
        // The builder must return a new widget each time: this layout becomes its parent and
        // deletes it at the next rebuild. show() is needed because setParent() hides the widget.
        QWidget* chip = buildChip_(choice, labelWidth);
        chip->setParent(this);
        chip->show();
        chips_.append(chip);
    }
    // Tab follows the choices' order.
    for (qsizetype i = 1; i < chips_.size(); ++i) setTabOrder(chips_[i - 1], chips_[i]);
}

QList<QSize> SelectionChipLayout::chipSizes() const {
    QList<QSize> sizes;
    for (const QWidget* chip : chips_) sizes.append(chip->sizeHint());
    return sizes;
}

// Measures the chips as they are now. If the new width changes the label width, resizeEvent
// rebuilds them and has the height asked for again.
int SelectionChipLayout::heightForWidth(int width) const {
    return bottomOf(placeSelectionChips(chipSizes(), width, vertical_));
}

QSize SelectionChipLayout::sizeHint() const {
    const QList<QRect> places = placeSelectionChips(chipSizes(), kUnboundedWidth, vertical_);
    int right = 0;
    for (const QRect& place : places) right = std::max(right, place.right() + 1);
    return {right, bottomOf(places)};
}

QSize SelectionChipLayout::minimumSizeHint() const { return {0, 0}; }

void SelectionChipLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int labelWidth = selectionChipLabelWidth(event->size().width());
    // Widths up to 176 all give 120 and widths from 416 all give 360, so resizing within either
    // range keeps the chips.
    if (labelWidth != labelWidth_) {
        buildChips(labelWidth);
        updateGeometry();
    }
    place();
}

bool SelectionChipLayout::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        place();
        updateGeometry();
    }
    return QWidget::event(event);
}

void SelectionChipLayout::place() {
    const QList<QRect> places = placeSelectionChips(chipSizes(), width(), vertical_);
    for (qsizetype i = 0; i < chips_.size(); ++i) chips_[i]->setGeometry(places[i]);
}

}  // namespace sk
