/*
 * Draws a student row as a card and answers which part of it lies under a point. areaRect is the
 * single source of the geometry: areaAt tests points against it and paint places the checkbox,
 * avatar, edit button and drag handle with it, so what is seen and what is clicked stay aligned.
 * Row data and mode come straight from StudentListModel, so the view must use that model directly.
 */
#include "features/classes/class_detail_tabs/student_list_tile.h"

#include "ui/colour/scheme_colors.h"
#include "ui/lists/modular_list_entry.h"
#include "ui/lists/modular_list_painting.h"
#include "ui/tags/student_photos.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>
#include <QStyle>

namespace sk {
namespace {

// Part of each row's height but not of the card, which makes the space between cards.
constexpr int kGapBelow = 8;
constexpr int kOneLineHeight = 56;
constexpr int kTwoLineHeight = 72;
constexpr int kRowPadding = 16;
constexpr int kButton = 40;  // the square a checkbox or an icon button takes
constexpr int kHandleWidth = 32;
constexpr int kIcon = 24;

// Decides both the row height in sizeHint and the second line in paint; the two must agree. It
// also guards the dereference of studentCode in paint.
bool hasCode(const Student& student) { return student.studentCode && !student.studentCode->trimmed().isEmpty(); }

QRect cardOf(const QRect& row) { return row.adjusted(0, 0, 0, -kGapBelow); }

// QRect::center rounds down for even heights, which the +1 makes up for. A card 56 high from 0 has
// its centre at 27, so a square of 40 starts at 27 - 20 + 1 = 8 and leaves 8 above and below.
QRect squareAt(int left, const QRect& card, int side) { return {left, card.center().y() - side / 2 + 1, side, side}; }

QFont sized(const QFont& base, int pixels, QFont::Weight weight = QFont::Normal) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// The "Inactive" badge: small text in the error container's colours, corners of 4.
int paintInactiveBadge(QPainter& painter, const QPoint& leftCentre, const QFont& base) {
    const ColorScheme scheme = installedColorScheme();
    const QFont font = sized(base, 13, QFont::Medium);
    const QString text = StudentListTileDelegate::tr("Inactive");
    const QFontMetrics metrics(font);
    // `leftCentre` is the middle of the badge's left edge. The 12 added to the text width is 6 on
    // either side; paint reserves the same width, so change both together.
    const QRect badge(leftCentre.x(), leftCentre.y() - (metrics.height() + 4) / 2, metrics.horizontalAdvance(text) + 12,
                      metrics.height() + 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(scheme.errorContainer);
    painter.drawRoundedRect(badge, 4, 4);
    painter.setFont(font);
    painter.setPen(scheme.onErrorContainer);
    painter.drawText(badge, Qt::AlignCenter, text);
    return badge.width();
}

}  // namespace

StudentListTileDelegate::StudentListTileDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void StudentListTileDelegate::setPhotos(StudentPhotos* photos) { photos_ = photos; }

// Areas the mode doesn't show give a null rectangle, which contains no point, so callers need no
// check of the mode.
QRect StudentListTileDelegate::areaRect(const QRect& row, StudentTileArea area, const StudentListMode& mode) {
    const QRect card = cardOf(row);
    const int side = int(kAvatarRadius * 2) + 2;
    switch (area) {
        case StudentTileArea::row: return card;
        case StudentTileArea::checkbox: return mode.editMode ? squareAt(card.left() + 8, card, kButton) : QRect();
        case StudentTileArea::avatar:
            // In edit mode the avatar moves right of the checkbox: 8 + 40 + 4 = 52 from the card's
            // edge, against 16 in view mode.
            return squareAt(mode.editMode ? card.left() + 8 + kButton + 4 : card.left() + kRowPadding, card, side);
        case StudentTileArea::dragHandle:
            if (!mode.editMode || !mode.dragHandles) return {};
            // right() is the last pixel inside, hence the +1. In a card from 0 to 399 the handle
            // covers 360 to 391. It takes the full card height, which makes it easier to grab.
            return {card.right() - 8 - kHandleWidth + 1, card.top(), kHandleWidth, card.height()};
        case StudentTileArea::editButton: {
            if (!mode.editMode) return {};
            // Last pixel of the button. In the same card it covers 316 to 355 beside a handle,
            // with 4 pixels between them, and 352 to 391 without one.
            const int right = mode.dragHandles ? card.right() - 8 - kHandleWidth - 4 : card.right() - 8;
            return squareAt(right - kButton + 1, card, kButton);
        }
    }
    return {};
}

StudentTileArea StudentListTileDelegate::areaAt(const QRect& row, const QPoint& point, const StudentListMode& mode) {
    for (const StudentTileArea area : {StudentTileArea::checkbox, StudentTileArea::avatar, StudentTileArea::editButton,
                                       StudentTileArea::dragHandle}) {
        if (areaRect(row, area, mode).contains(point)) return area;
    }
    // Whatever no smaller area claims counts as the row, including the gap below the card.
    return StudentTileArea::row;
}

QString StudentListTileDelegate::areaText(StudentTileArea area) {
    switch (area) {
        case StudentTileArea::avatar:
        case StudentTileArea::editButton: return tr("Edit student");
        case StudentTileArea::checkbox: return tr("Select student");
        case StudentTileArea::dragHandle: return tr("Drag to reorder");
        case StudentTileArea::row: break;
    }
    return {};
}

StudentAvatarLook StudentListTileDelegate::avatarLook(const Student& student) const {
    StudentAvatarLook look = StudentAvatarLook::of(student, kAvatarRadius);
    look.showBorder = true;
    look.borderWidth = 2;
    look.showPinnedBadge = true;
    return look;
}

StudentAvatarPhoto StudentListTileDelegate::avatarPhoto(const StudentListRow& row) const {
    // A running update comes before any stored photo, so the avatar shows as loading and
    // avatarTakesClicks refuses clicks until it ends.
    if (row.avatarProcessing) return {true, {}};
    return photos_ ? photos_->photo(row.student.avatarImageSha256) : StudentAvatarPhoto{};
}

bool StudentListTileDelegate::avatarTakesClicks(const StudentListRow& row) const { return !avatarPhoto(row).loading; }

QSize StudentListTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const StudentListModel*>(index.model());
    const bool twoLines = model && hasCode(model->row(index.row()).student);
    // Gives 72 + 8 = 80 with a code and 56 + 8 = 64 without. A model of another type, such as a
    // proxy, fails the cast and gets 64, and paint then draws nothing.
    return {option.rect.width(), (twoLines ? kTwoLineHeight : kOneLineHeight) + kGapBelow};
}

void StudentListTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const auto* model = qobject_cast<const StudentListModel*>(index.model());
    if (!model) return;
    const StudentListRow& row = model->row(index.row());
    const StudentListMode& mode = model->mode();
    const ColorScheme scheme = installedColorScheme();
    const QRect card = cardOf(option.rect);
    // Everything from here on is undone by the restore at the end, including what the entry frame
    // does to the painter; the return above comes before it, so the pair stays balanced.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (entry_) applyEntryFrame(*painter, card, entry_->frameFor(index.row()));
    // The selection shows in edit mode only, the same rule the model's accessible text follows.
    paintModularCard(*painter, card, modularCardColor(mode.editMode && row.selected, false));
    if (option.state & QStyle::State_HasFocus) {
        // Drawn after the card, which would otherwise cover it. Moved in by 1, a pen of 2 reaches
        // just to the card's edge without spilling over.
        painter->setPen(QPen(scheme.primary, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 12, 12);
    }

    if (mode.editMode) {
        const QRect box = areaRect(option.rect, StudentTileArea::checkbox, mode);
        paintMaterialIcon(*painter, row.selected ? u"check_box" : u"check_box_outline_blank",
                          QRectF(box.center().x() - kIcon / 2.0 + 0.5, box.center().y() - kIcon / 2.0 + 0.5, kIcon, kIcon),
                          row.selected ? scheme.primary : scheme.onSurfaceVariant);
    }
    const QRect avatar = areaRect(option.rect, StudentTileArea::avatar, mode);
    paintStudentAvatar(*painter, QPointF(avatar.left(), avatar.top() + 2), avatarLook(row.student), option.palette,
                       option.font, avatarPhoto(row), elapsedMs_);

    // Left edge of whatever sits at the row's end, and so the limit for the text. This is the
    // chevron's place; edit mode replaces it with the edit button's left edge.
    int trailingLeft = card.right() - kRowPadding - kIcon;
    if (mode.editMode) {
        const QRect edit = areaRect(option.rect, StudentTileArea::editButton, mode);
        // 40 less 8 on each side leaves the 24 of kIcon.
        paintMaterialIcon(*painter, u"edit", QRectF(edit).adjusted(8, 8, -8, -8), scheme.onSurfaceVariant);
        trailingLeft = edit.left();
        const QRect handle = areaRect(option.rect, StudentTileArea::dragHandle, mode);
        if (!handle.isNull()) {
            paintMaterialIcon(*painter, u"drag_handle",
                              QRectF(handle.center().x() - kIcon / 2.0 + 0.5, handle.center().y() - kIcon / 2.0 + 0.5,
                                     kIcon, kIcon),
                              scheme.onSurfaceVariant);
        }
    } else {
        paintMaterialIcon(*painter, u"chevron_right",
                          QRectF(trailingLeft, card.center().y() - kIcon / 2.0 + 0.5, kIcon, kIcon),
                          scheme.onSurfaceVariant);
    }

    const int textLeft = avatar.right() + kRowPadding;
    const int textWidth = trailingLeft - 8 - textLeft;
    const QFont title = sized(option.font, 16);
    const QFont subtitle = sized(option.font, 14);
    const QFontMetrics titleMetrics(title);
    const bool twoLines = hasCode(row.student);
    const int titleHeight = titleMetrics.height();
    const int subtitleHeight = twoLines ? QFontMetrics(subtitle).height() : 0;
    // Centres the lines as one block. With heights 19 and 17 in a card 72 high from 0, the top is
    // 35 - 18 + 1 = 18, leaving 18 below. Without a code the subtitle counts as 0 and the name is
    // centred alone.
    const int top = card.center().y() - (titleHeight + subtitleHeight) / 2 + 1;
    QString name = row.student.displayName;
    int badgeRoom = 0;
    if (!row.student.isActive) {
        // Gap of 8 plus the badge's own width, measured with the font paintInactiveBadge uses.
        // With 200 for the text and a badge label 50 wide, 70 is reserved and the name is cut at
        // 130.
        badgeRoom = 8 + QFontMetrics(sized(option.font, 13, QFont::Medium)).horizontalAdvance(tr("Inactive")) + 12;
    }
    name = titleMetrics.elidedText(name, Qt::ElideRight, std::max(0, textWidth - badgeRoom));
    painter->setFont(title);
    painter->setPen(scheme.onSurface);
    // As wide as the shortened name, not the whole column, so the badge follows directly after the
    // text.
    const QRect titleRect(textLeft, top, titleMetrics.horizontalAdvance(name), titleHeight);
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, name);
    // Comes after the name because it changes the painter's font and pen.
    if (!row.student.isActive) paintInactiveBadge(*painter, QPoint(titleRect.right() + 8, titleRect.center().y()), option.font);
    if (twoLines) {
        paintElidedLine(*painter, QRect(textLeft, top + titleHeight, textWidth, subtitleHeight),
                        row.student.studentCode->trimmed(), subtitle, scheme.onSurfaceVariant);
    }
    painter->restore();
}

}  // namespace sk
