/*
 * Builds a row of sample image cards that can be reordered but hold no real pictures. The row
 * keeps the card numbers in their shown order; the wrap widget asks for a grip and a card by
 * position, and the card looks its number up in that list. A move rewrites the list and then has
 * the cards rebuilt, while a new count starts the list over.
 */
#include "features/fill/class_selector/placeholder_note_images.h"

#include "ui/colour/scheme_colors.h"
#include "ui/fields/attachments/attachment_note_card.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/reorder/reorderable_compact_wrap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <array>

namespace sk {
namespace {

constexpr int kMarkSize = 18;
constexpr int kPictureIcon = 36;

// The sample picture: the two container colours from the top left to the bottom right, an image
// mark in the middle.
class PlaceholderPicture final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        // Read at each paint, so a repaint after a theme change picks up the new colours.
        const ColorScheme scheme = installedColorScheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, scheme.primaryContainer);
        gradient.setColorAt(1, scheme.secondaryContainer);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), AttachmentNoteCard::kCorner, AttachmentNoteCard::kCorner);
        painter.fillPath(shape, gradient);
        const QRect mark(QPoint(0, 0), QSize(kPictureIcon, kPictureIcon));
        const QIcon icon = materialIcon(u"image", scheme.onPrimaryContainer);
        // Shifts the 36-pixel square so that the two centres meet: in a picture 100 wide the
        // centre is 49 and the mark's own is 17, so the mark starts at 32.
        icon.paint(&painter, QRect(mark).translated(rect().center() - mark.center()));
    }
};

QLabel* markLabel(QStringView icon, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFixedSize(kMarkSize, kMarkSize);
    // Rendered for the label's pixel ratio, so the icon stays sharp on a scaled screen.
    label->setPixmap(materialIcon(icon, color).pixmap(QSize(kMarkSize, kMarkSize), label->devicePixelRatioF()));
    return label;
}

}  // namespace

QList<int> movedPlaceholderImageOrder(QList<int> order, int from, int to) {
    if (from < 0 || from >= order.size() || to < 0 || to >= order.size()) return order;
    // `to` counts in the list after the removal: moving 0 to 2 in [0, 1, 2, 3] first leaves [1, 2,
    // 3] and then gives [1, 2, 0, 3].
    const int moved = order.takeAt(from);
    order.insert(to, moved);
    return order;
}

QString PlaceholderNoteImageRow::sampleSize(int n) {
    static const std::array<const char*, 4> sizes{"2.4 MB", "824 KB", "1.1 MB", "3.0 MB"};
    // The sizes repeat after four cards: card 5 gives 5 % 4 = 1, "824 KB". `n` must not be
    // negative, as at() throws on an index out of range.
    return QString::fromLatin1(sizes.at(static_cast<std::size_t>(n % 4)));
}

PlaceholderNoteImageRow::PlaceholderNoteImageRow(QString keyPrefix, int count, QWidget* parent)
    : QWidget(parent), keyPrefix_(std::move(keyPrefix)) {
    CompactReorderBuilders builders;
    // The grip is made without a parent because it exists before its card; makeCard takes it into
    // the card. Only an active grip can be focused and shows the hand cursor.
    builders.handle = [this](int, bool active) -> QWidget* {
        auto* handle = markLabel(u"drag_indicator", SchemeColors::of(this).onSurface, nullptr);
        handle->setFocusPolicy(active ? Qt::StrongFocus : Qt::NoFocus);
        if (active) handle->setCursor(Qt::OpenHandCursor);
        return handle;
    };
    builders.item = [this](int position, QWidget* handle) { return makeCard(position, handle); };
    wrap_ = new ReorderableCompactWrap(std::move(builders), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wrap_);
    connect(wrap_, &ReorderableCompactWrap::reordered, this, [this](int from, int to) {
        // The order has to change before the rebuild, since makeCard reads the number for each
        // position from it.
        order_ = movedPlaceholderImageOrder(order_, from, to);
        wrap_->rebuild();
    });
    // Comes last because setCount uses the wrap. A count of 0 returns at once there, the order
    // being empty already.
    setCount(count);
}

void PlaceholderNoteImageRow::setCount(int count) {
    // An unchanged count returns early and so keeps the order the user has made by moving cards.
    if (count == order_.size()) return;
    order_.clear();
    for (int n = 0; n < count; ++n) order_.append(n);
    wrap_->setReorderEnabled(count >= 2);
    // Follows the filling of the order, so that cards made for the new count find their numbers in
    // it.
    wrap_->setCount(count);
}

QWidget* PlaceholderNoteImageRow::makeCard(int position, QWidget* handle) {
    // The name and the size go by the card's number, not its position, so they travel with a moved
    // card: once card 0 of three is moved to the end, position 0 shows card 1.
    const int n = order_.value(position);
    auto* card = new QWidget;
    card->setObjectName(keyPrefix_ + QString::number(n));
    const AttachmentNoteCard parts = AttachmentNoteCard::build(*card, new PlaceholderPicture(card));
    parts.left->addWidget(markLabel(u"remove_circle", SchemeColors::of(this).error, card));
    parts.footer->setFullText(sampleSize(n));
    handle->setParent(card);
    parts.right->addWidget(handle);
    return card;
}

}  // namespace sk
