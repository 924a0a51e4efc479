/*
 * Feeds, paints and handles the list of stored images. The model keeps one picture object per
 * sha256 across updates and starts its decode when `pictureAt` is called, either by the delegate
 * while painting or by the list, which warms the rows around the visible ones. A decoded picture
 * comes back as `pictureChanged` and repaints one row. The delegate's static rectangles serve both
 * painting and hit testing, so a click lands on what was drawn. The list changes nothing itself:
 * clicks and keys leave as signals.
 */
#include "features/home/home_images_list.h"

#include "features/home/home_images_texts.h"
#include "features/home/home_row_list.h"
#include "features/home/home_texts.h"
#include "features/home/home_tiles.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/painting/cached_picture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace sk {
namespace {

constexpr int kImageRowRadius = 16;
constexpr int kImageDeleteSide = 32;
// Empty strip under each card. It is part of the item's height, so painting and the hit test of
// the delete button both cut it off.
constexpr int kImageRowGap = 12;

QFont imageNameFont(const QFont& base) { return sizedFont(base, 14, QFont::Bold); }
QFont imageBodyFont(const QFont& base) { return sizedFont(base, 12, QFont::Normal); }
QFont imageLabelFont(const QFont& base) { return sizedFont(base, 12, QFont::Bold); }

// Words that many rows show alike ("Set Active", the time of a batch of uploads): shaped once for
// their font, colour and box and kept as a picture, the first row painting them for the others.
void paintRowWords(QPainter& painter, const QRect& box, const QFont& font, const QColor& colour, const QString& text) {
    // Draws into the area it is handed, so the same code serves the row itself and the cached
    // picture.
    const auto draw = [&](QPainter& onWords, const QRectF& area) {
        onWords.setFont(font);
        onWords.setPen(colour);
        onWords.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font).elidedText(text, Qt::ElideRight, box.width()));
    };
    // An empty box, as in a very narrow row, or one the cache does not take is drawn straight onto
    // the row.
    if (box.isEmpty() || !fitsPictureCache(painter, box.size())) return draw(painter, QRectF(box));
    // The key must name all that changes the pixels besides the size: font, colour and text. Leave
    // one out and a row could show words painted for another look. The text comes last, so a colon
    // inside it cannot be mistaken for a separator.
    paintCachedPicture(painter, box.topLeft(), box.size(),
                       QStringLiteral("sk-home-image-words:") + font.key() + QLatin1Char(':') + pictureColorKey(colour) +
                           QLatin1Char(':') + text,
                       draw);
}

}  // namespace

HomeImagesListModel::HomeImagesListModel(HomeImageBytes bytes, std::function<qreal()> pixelRatio, QObject* parent)
    : QAbstractListModel(parent), bytes_(std::move(bytes)), pixelRatio_(std::move(pixelRatio)) {}

// Replaces the rows while reusing the picture objects of images that stay, so those are not read
// again. Pictures move from `pictures_` to `kept` as they are matched, and what is left over
// belongs to images no longer listed.
void HomeImagesListModel::setImages(std::vector<HomeDashboardImage> images, const Timestamp& now) {
    // The page asks again whenever any of its sources moves (the classes arriving): the same
    // images keep their rows and their layout, and only a new moment rewords their times.
    if (images == images_) {
        if (now == now_) return;
        now_ = now;
        // Without rows there is no last index to name, hence the check.
        if (!images_.empty()) Q_EMIT dataChanged(index(0), index(rowCount() - 1), {TimeRole});
        return;
    }
    std::map<QString, HomeImagePicture*> kept;
    for (const HomeDashboardImage& image : images) {
        auto found = pictures_.find(image.sha256);
        HomeImagePicture* picture = nullptr;
        if (found != pictures_.end()) {
            picture = found->second;
            pictures_.erase(found);
        } else {
            // The pixel ratio is asked when a picture is created; a kept picture is not given a
            // new box here.
            const HomeImageBox box{{HomeImageRowDelegate::kPreviewSide, HomeImageRowDelegate::kPreviewSide},
                                   HomeImageFit::cover, HomeImageRowDelegate::kPreviewRadius, pixelRatio_()};
            picture = new HomeImagePicture(bytes_, 2 * HomeImageRowDelegate::kPreviewSide, box, this);
            // Captures the sha256 rather than the row, because the picture outlives resets that
            // move its image to another row. The row is looked up when the signal arrives.
            connect(picture, &HomeImagePicture::changed, this, [this, sha256 = image.sha256] {
                for (std::size_t row = 0; row < images_.size(); ++row)
                    if (images_[row].sha256 == sha256) Q_EMIT pictureChanged(int(row));
            });
        }
        kept[image.sha256] = picture;
    }
    // Deleted from the event loop, so a picture that is just emitting a signal is not destroyed
    // under it.
    for (auto& [sha256, picture] : pictures_) picture->deleteLater();
    // Must be in place before `endResetModel`: the list answers the reset by calling `pictureAt`,
    // whose `pictures_.at` throws for a sha256 it does not hold.
    pictures_ = std::move(kept);
    beginResetModel();
    images_ = std::move(images);
    now_ = now;
    endResetModel();
    // A kept picture takes the image's new fields; a new one waits until its row is asked for.
    for (const HomeDashboardImage& image : images_) {
        HomeImagePicture& picture = *pictures_[image.sha256];
        // A picture that was never loaded does not yet carry this sha256, which is how the new
        // ones are told apart and left alone.
        if (picture.image().sha256 == image.sha256) picture.load(image, true);
    }
}

// The row must be within `images()`, as it is not checked here. Const although it may start a
// load, since the map holds pointers; painting and warming can therefore both call it, in whatever
// order they come.
const HomeImagePicture& HomeImagesListModel::pictureAt(int row) const {
    const HomeDashboardImage& image = images_[std::size_t(row)];
    HomeImagePicture& picture = *pictures_.at(image.sha256);
    picture.load(image, true);
    return picture;
}

// A flat list: rows have no children, so a valid parent has none to count.
int HomeImagesListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(images_.size()); }

QVariant HomeImagesListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const HomeDashboardImage& image = images_[std::size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return image.displayName;
        case ActiveRole: return image.isActive;
        case Sha256Role: return image.sha256;
        // Worded on request from `now_`, which is why a new moment needs only a `dataChanged` for
        // this role.
        case TimeRole: return HomeTexts::relativeTime(image.updatedAt, now_);
        default: return {};
    }
}

// Expects the top of the item; since it measures from there, the gap below the card makes no
// difference to it.
QRect HomeImageRowDelegate::previewRect(const QRect& row) {
    return {row.left() + kPadding, row.top() + kPadding, kPreviewSide, kPreviewSide};
}

// Expects the card without its gap. QRect's right and bottom are the last pixels inside, hence the
// + 1: a card 400 wide and 108 high from (0, 0) gives x = 399 - 12 - 32 + 1 = 356 and y = 107 - 12
// - 32 + 1 = 64, leaving 12 pixels on both sides.
QRect HomeImageRowDelegate::deleteRect(const QRect& row) {
    return {row.right() - kPadding - kImageDeleteSide + 1, row.bottom() - kPadding - kImageDeleteSide + 1, kImageDeleteSide, kImageDeleteSide};
}

// The height is 84 + 2 * 12 + 12 = 120: a card of 108 and the gap below it. It must not depend on
// the row, because the list lays out with uniform item sizes.
QSize HomeImageRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {kPreviewSide * 3, kPreviewSide + 2 * kPadding + kImageRowGap};
}

// Paints a row from left to right and top to bottom; the name's line count decides where the time
// goes, while the bottom words and the delete button hang from the card's lower edge.
void HomeImageRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const ColorScheme scheme = installedColorScheme();
    // Holds only while the view shows this model directly; a proxy model in between would make the
    // cast invalid.
    const auto& model = static_cast<const HomeImagesListModel&>(*index.model());
    const bool active = index.data(HomeImagesListModel::ActiveRole).toBool();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect.adjusted(0, 0, 0, -kImageRowGap);
    const QRectF card = QRectF(row).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedRoundedBox(*painter, row, kImageRowRadius, scheme.surfaceContainerLow, scheme.outlineVariant);
    // The tint marks rows where a click would activate, so the active row has none.
    if ((option.state & QStyle::State_MouseOver) && !active) {
        QColor hover = scheme.onSurface;
        hover.setAlphaF(0.05);
        painter->setBrush(hover);
        painter->setPen(Qt::NoPen);
        painter->drawRoundedRect(card, kImageRowRadius, kImageRowRadius);
    }
    if ((option.state & QStyle::State_HasFocus) && option.widget && option.widget->hasFocus()) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(scheme.primary, 2));
        // Inset by one more pixel with the radius reduced to match, so the 2 wide ring stays
        // inside the card's outline.
        painter->drawRoundedRect(card.adjusted(1, 1, -1, -1), kImageRowRadius - 1, kImageRowRadius - 1);
    }
    paintHomeImage(*painter, previewRect(row), model.pictureAt(index.row()), HomeImageFit::cover, kPreviewRadius);

    const int left = row.left() + kPadding + kPreviewSide + 14;
    const QString chip = HomeImagesTexts::active();
    const QFont chipFont = sizedFont(option.font, 11, QFont::DemiBold);
    const QFontMetrics chipMetrics(chipFont);
    // The chip gets 8 pixels of air on each side of its word; the empty circle is 20 wide.
    const int markWidth = active ? chipMetrics.horizontalAdvance(chip) + 16 : 20;
    // What remains between the preview and the mark. For an inactive card 400 wide, `left` is 12 +
    // 84 + 14 = 110 and the text gets 399 - 12 - 110 - 20 - 8 = 249. The floor of 40 keeps the
    // width positive in a very narrow list.
    const int textWidth = std::max(40, row.right() - kPadding - left - markWidth - 8);
    const QFont nameFont = imageNameFont(option.font);
    const QFontMetrics nameMetrics(nameFont);
    const QStringList lines = clampedLines(nameMetrics, index.data().toString(), textWidth, 2);
    painter->setFont(nameFont);
    painter->setPen(scheme.onSurface);
    int y = row.top() + kPadding;
    for (const QString& line : lines) {
        painter->drawText(QRect(left, y, textWidth, nameMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += nameMetrics.lineSpacing();
    }
    const QRect mark(row.right() - kPadding - markWidth + 1, row.top() + kPadding, markWidth, 22);
    if (active) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(scheme.primaryContainer);
        painter->drawRoundedRect(QRectF(mark), 11, 11);
        painter->setFont(chipFont);
        painter->setPen(scheme.onPrimaryContainer);
        painter->drawText(mark, Qt::AlignCenter, chip);
    } else {
        // A 20 pixel icon centred in the mark's height of 22, its right edge on that of the mark.
        paintCachedMaterialIcon(*painter, u"radio_button_unchecked", QRectF(mark.right() - 19, mark.top() + 1, 20, 20),
                          scheme.onSurfaceVariant);
    }
    const QFont bodyFont = imageBodyFont(option.font);
    // `y` now stands below the last name line, so the time moves up when the name takes one line.
    paintRowWords(*painter, QRect(left, y + 2, textWidth, QFontMetrics(bodyFont).lineSpacing()), bodyFont,
                  scheme.onSurfaceVariant, index.data(HomeImagesListModel::TimeRole).toString());
    const QRect remove = deleteRect(row);
    paintRowWords(*painter, QRect(left, remove.top(), remove.left() - left - 8, remove.height()), imageLabelFont(option.font),
                  active ? scheme.primary : scheme.onSurface, active ? HomeImagesTexts::active() : HomeImagesTexts::setActive());
    paintCachedMaterialIcon(*painter, u"delete", QRectF(remove).adjusted(6, 6, -6, -6), scheme.error);
    painter->restore();
}

// The list keeps a reference to the model without owning it, so the model has to outlive it.
HomeImagesList::HomeImagesList(HomeImagesListModel& model, const AnimationSeams& seams, QWidget* parent)
    : QListView(parent), model_(model) {
    prepareHomeListView(*this, seams);
    // Every row is one height, laid out once.
    setUniformItemSizes(true);
    setModel(&model_);
    setItemDelegate(new HomeImageRowDelegate(this));
    setMouseTracking(true);
    // A picture that arrives repaints its row alone: told as a change of the row's data, the
    // list would lay out every row again and repaint all it shows.
    connect(&model_, &HomeImagesListModel::pictureChanged, this, [this](int row) { update(model_.index(row)); });
    // The decodes start as soon as the rows are known, while the page is still being laid out
    // and painted, rather than at its first paint.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        // A hidden list is not laid out yet: its first paint starts them.
        if (isVisible()) warmRowsNearSight();
    });
}

// Scrolling and resizing lead to a paint, so warming from here follows the rows in sight. It comes
// after the base call, which has by then asked for the pictures being painted.
void HomeImagesList::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    warmRowsNearSight();
}

void HomeImagesList::warmRowsNearSight() {
    const int page = viewport()->height();
    // In viewport coordinates, where 0 is the top of what is in sight. A viewport 600 high gives a
    // band from -1200 to 2999; with rows 120 apart and one starting at 0, that warms 25 rows from
    // the top one down and 10 above it.
    const QRect near = viewport()->rect().adjusted(0, -kWarmPagesBehind * page, 0, kWarmPagesAhead * page);
    const QModelIndex first = indexAt(QPoint(near.center().x(), 0));
    // An empty list has no index here; from 0 both loops then end at once.
    const int top = first.isValid() ? first.row() : 0;
    // The workers decode in the order asked: the rows in sight first, then those below, which a
    // scroll down (the way a list is read) shows next, then those above.
    for (int row = top; row < model_.rowCount() && visualRect(model_.index(row)).top() <= near.bottom(); ++row)
        model_.pictureAt(row);
    for (int row = top - 1; row >= 0 && visualRect(model_.index(row)).intersects(near); --row) model_.pictureAt(row);
}

// Left clicks on a row are handled here in full and do not reach QListView's own release handling;
// other buttons and clicks beside the rows do.
void HomeImagesList::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    setCurrentIndex(index);
    const QRect row = visualRect(index);
    const QPoint at = event->position().toPoint();
    // A copy of its own, so the string stays valid for the slots even if handling the signal
    // resets the model.
    const QString sha256 = index.data(HomeImagesListModel::Sha256Role).toString();
    if (HomeImageRowDelegate::previewRect(row).contains(at)) {
        // Tested before the activation below, so opening or deleting a picture never makes it
        // active as well.
        Q_EMIT viewRequested(index.row());
    } else if (HomeImageRowDelegate::deleteRect(row.adjusted(0, 0, 0, -kImageRowGap)).contains(at)) {
        Q_EMIT deleteRequested(sha256);
    } else if (!index.data(HomeImagesListModel::ActiveRole).toBool()) {
        Q_EMIT activateRequested(sha256);
    }
    event->accept();
}

// The keys handled here end here, Enter on an already active row included, where it does nothing.
// Other keys, such as the arrows, go on to QListView for moving through the rows.
void HomeImagesList::keyPressEvent(QKeyEvent* event) {
    const QModelIndex index = currentIndex();
    if (index.isValid()) {
        const QString sha256 = index.data(HomeImagesListModel::Sha256Role).toString();
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (!index.data(HomeImagesListModel::ActiveRole).toBool()) Q_EMIT activateRequested(sha256);
                return;
            case Qt::Key_Space: Q_EMIT viewRequested(index.row()); return;
            case Qt::Key_Delete: Q_EMIT deleteRequested(sha256); return;
            default: break;
        }
    }
    QListView::keyPressEvent(event);
}

}  // namespace sk
