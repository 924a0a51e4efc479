/*
 * Draws notes as cards through a delegate and keeps one real menu button that moves to the current
 * card, instead of a widget for each row. Painting, size hint and hit testing share the same
 * geometry helpers, so a change to one of these concerns them all. A click on a card's painted
 * dots makes its row current, then places and opens the shared menu. Menu choices and keys end in
 * signals that carry the note's id, while a tick goes to the model through `setData`.
 */
#include "features/home/home_note_cards.h"

#include "features/home/home_featured_notes.h"
#include "features/home/home_notes_texts.h"
#include "features/home/home_row_list.h"
#include "features/home/home_texts.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolButton>

#include <algorithm>
#include <climits>

namespace sk {
namespace {

// Travels as the integer value of a menu entry and is cast back in the list's constructor.
enum class HomeNoteAction { edit, remove };

constexpr int kNotePageCardGap = 8;
constexpr int kNotePageCardPadding = 14;
constexpr int kNotePageCheckSide = 20;
constexpr int kNotePageMenuSide = 32;
constexpr int kNotePageChipHeight = 22;
constexpr int kNotePageCardRadius = 16;

// Shared by `sizeHint` and `paint`, so that the height measured is the height drawn.
QFont notePageTextFont(QFont font, bool completed) {
    font = sizedFont(font, 15, QFont::Normal);
    font.setStrikeOut(completed);
    return font;
}

QFont notePageChipFont(const QFont& font) { return sizedFont(font, 11, QFont::DemiBold); }

// The text lies between the checkbox and the menu button. In a row 400 wide from x = 0 it starts
// at 14 + 20 + 12 = 46 and ends at 399 - 14 - 32 - 8 = 345, as `QRect::right()` is one less than
// left plus width.
int notePageTextLeft(const QRect& row) { return row.left() + kNotePageCardPadding + kNotePageCheckSide + 12; }
int notePageTextRight(const QRect& row) { return row.right() - kNotePageCardPadding - kNotePageMenuSide - 8; }

// The gap below a card belongs to its row: a row 100 high holds a card 92 high, and the last 8
// pixels stay unpainted.
QRect notePageCardOf(const QRect& row) { return row.adjusted(0, 0, 0, -kNotePageCardGap); }

}  // namespace

QRect HomeNoteCardDelegate::checkRect(const QRect& row) {
    return {row.left() + kNotePageCardPadding, row.top() + kNotePageCardPadding + 1, kNotePageCheckSide, kNotePageCheckSide};
}

// The `+ 1` makes up for `QRect::right()`: in a row 400 wide from x = 0 the button covers 354 to
// 385, which leaves 14 pixels to the edge. Starting 6 above the padding puts its middle 24 below
// the card's top, about level with the checkbox's middle at 25.
QRect HomeNoteCardDelegate::menuRect(const QRect& row) {
    return {row.right() - kNotePageCardPadding - kNotePageMenuSide + 1, row.top() + kNotePageCardPadding - 6, kNotePageMenuSide, kNotePageMenuSide};
}

QSize HomeNoteCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    int width = option.rect.width();
    // The text's height depends on the width it wraps to, so the viewport's width is used, and the
    // option's rectangle counts only without an item view.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) width = view->viewport()->width();
    // Only the left and right edges are read from this rectangle, so its height has no effect on
    // the result.
    const QRect row(0, 0, width, 100);
    // The floor of 40 keeps a usable wrap width in a very narrow view; `paint` has the same floor
    // and must keep it.
    const int textWidth = std::max(40, notePageTextRight(row) - notePageTextLeft(row));
    const QFontMetrics metrics(notePageTextFont(option.font, index.data(HomeFeaturedNotesModel::CompletedRole).toBool()));
    const int textHeight =
        metrics.boundingRect(QRect(0, 0, textWidth, INT_MAX), Qt::TextWordWrap, index.data(Qt::DisplayRole).toString()).height();
    // Adds up the parts that `paint` stacks: the taller of text and checkbox, a space of 8, the
    // chip, the padding above and below, and the gap. A text 18 high gives 20 + 8 + 22 + 28 + 8 =
    // 86.
    return {width, std::max(textHeight, kNotePageCheckSide) + 8 + kNotePageChipHeight + 2 * kNotePageCardPadding + kNotePageCardGap};
}

void HomeNoteCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const ColorScheme scheme = installedColorScheme();
    const bool completed = index.data(HomeFeaturedNotesModel::CompletedRole).toBool();
    const QRect card = notePageCardOf(option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool focused = (option.state & QStyle::State_HasFocus) && option.widget && option.widget->hasFocus();
    painter->setBrush(scheme.surfaceContainerLow);
    painter->setPen(QPen(focused ? scheme.primary : scheme.outlineVariant, focused ? 2 : 1));
    // A stroke is centred on its path, so the inset of 1 keeps even the 2 pixel focus border
    // inside the card.
    painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), kNotePageCardRadius, kNotePageCardRadius);
    if (option.state & QStyle::State_MouseOver) {
        // The hover is a 4% veil of the text colour over the background, drawn before the contents
        // so that it does not tint them.
        QColor hover = scheme.onSurface;
        hover.setAlphaF(0.04F);
        painter->setPen(Qt::NoPen);
        painter->setBrush(hover);
        painter->drawRoundedRect(QRectF(card), kNotePageCardRadius, kNotePageCardRadius);
    }
    QStyleOptionButton check;
    check.rect = checkRect(card);
    check.state = QStyle::State_Enabled | (completed ? QStyle::State_On : QStyle::State_Off);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : nullptr;
    // The style comes from the view, so without a widget the checkbox is left out.
    if (style) style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, widget);

    const int left = notePageTextLeft(card);
    const int width = std::max(40, notePageTextRight(card) - left);
    const QFont textFont = notePageTextFont(option.font, completed);
    const QString text = index.data(Qt::DisplayRole).toString();
    const int textHeight =
        QFontMetrics(textFont).boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWordWrap, text).height();
    painter->setFont(textFont);
    painter->setPen(completed ? scheme.onSurfaceVariant : scheme.onSurface);
    painter->drawText(QRect(left, card.top() + kNotePageCardPadding, width, textHeight), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);

    const int chipTop = card.top() + kNotePageCardPadding + std::max(textHeight, kNotePageCheckSide) + 8;
    const QFont chipFont = notePageChipFont(option.font);
    // The wording of the counters is used with a count of 1, as the chip speaks for a single note.
    const QString chip = completed ? HomeNotesTexts::completedCount(1) : HomeTexts::pendingCount(1);
    const QRect chipBox(left, chipTop, QFontMetrics(chipFont).horizontalAdvance(chip) + 16, kNotePageChipHeight);
    painter->setPen(Qt::NoPen);
    painter->setBrush(completed ? scheme.secondaryContainer : scheme.primaryContainer);
    painter->drawRoundedRect(QRectF(chipBox), kNotePageChipHeight / 2.0, kNotePageChipHeight / 2.0);
    painter->setFont(chipFont);
    painter->setPen(completed ? scheme.onSecondaryContainer : scheme.onPrimaryContainer);
    painter->drawText(chipBox, Qt::AlignCenter, chip);
    const QFont timeFont = sizedFont(option.font, 12, QFont::Normal);
    painter->setFont(timeFont);
    painter->setPen(scheme.onSurfaceVariant);
    // The time gets the width left after the chip, never less than 0, and is cut with an ellipsis
    // to fit it.
    const QRect time(chipBox.right() + 10, chipTop, std::max(0, card.right() - kNotePageCardPadding - chipBox.right() - 10), kNotePageChipHeight);
    painter->drawText(time, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(timeFont).elidedText(index.data(HomeFeaturedNotesModel::TimeRole).toString(), Qt::ElideRight,
                                                        time.width()));
    // This is only a picture of the button. The real one lies over it on the current card; on the
    // others `HomeNoteCardList::viewportEvent` answers the click. The inset of 6 leaves 20 of the
    // 32 pixels, the icon size of the real button.
    paintMaterialIcon(*painter, u"more_vert", QRectF(menuRect(card)).adjusted(6, 6, -6, -6), scheme.onSurfaceVariant);
    painter->restore();
}

bool HomeNoteCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
    const auto type = event->type();
    if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The target is 6 pixels larger on each side than the box, so 32 square instead of 20.
        // Returning false outside it keeps clicks from the base class, which would test them
        // against its own checkbox position. Keys still go on to the base class, which handles
        // Space.
        if (!checkRect(notePageCardOf(option.rect)).adjusted(-6, -6, 6, 6).contains(mouse->position().toPoint())) return false;
        // Presses and double clicks on the box are consumed without effect, so a note is ticked on
        // release only. The value is `Qt::Checked` for done and pending notes alike, so it does
        // not tell the model which state is wanted.
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            model->setData(index, Qt::Checked, Qt::CheckStateRole);
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

HomeNoteCardList::HomeNoteCardList(HomeFeaturedNotesModel& model, const AnimationSeams& seams, QWidget* parent)
    : QListView(parent) {
    prepareHomeListView(*this, seams);
    setModel(&model);
    setItemDelegate(new HomeNoteCardDelegate(this));
    trigger_ = new QToolButton;
    trigger_->setAutoRaise(true);
    trigger_->setIconSize(QSize(20, 20));
    trigger_->setFixedSize(kNotePageMenuSide, kNotePageMenuSide);
    // A child of the viewport, so that it is placed in the same coordinates as `visualRect`.
    menu_ = new AppAnchorMenuButton(trigger_, {}, HomeNoteCardDelegate::kMenuWidth, viewport());
    menu_->resize(kNotePageMenuSide, kNotePageMenuSide);
    connect(menu_, &AppAnchorMenuButton::selected, this, [this](const QVariant& value) {
        // The id is read when an entry is chosen, so the action goes to the note that is current
        // at that moment; with no current note it is empty and nothing is emitted.
        const QString id = currentId();
        if (id.isEmpty()) return;
        if (HomeNoteAction(value.toInt()) == HomeNoteAction::edit) {
            Q_EMIT editRequested(id);
        } else {
            Q_EMIT deleteRequested(id);
        }
    });
    // Queued, so that the code that reset the model can first make a row current again, as
    // `HomeNotesScreen::showState` does.
    connect(&model, &QAbstractItemModel::modelReset, this, [this] { QMetaObject::invokeMethod(this, &HomeNoteCardList::placeMenu, Qt::QueuedConnection); });
    retranslate();
    placeMenu();
}

void HomeNoteCardList::retranslate() {
    const ColorScheme scheme = installedColorScheme();
    menu_->setEntries({{int(HomeNoteAction::edit), HomeNotesTexts::editNote(), materialIcon(u"edit", scheme.onSurface)},
                       {int(HomeNoteAction::remove), HomeNotesTexts::deleteNote(), materialIcon(u"delete", scheme.error), true,
                        false, true}});
    trigger_->setIcon(materialIcon(u"more_vert", scheme.onSurfaceVariant));
    trigger_->setToolTip(HomeNotesTexts::moreActions());
    trigger_->setAccessibleName(trigger_->toolTip());
}

void HomeNoteCardList::changeEvent(QEvent* event) {
    // Only the palette is watched here; for a new language `HomeNotesScreen` calls `retranslate`
    // itself.
    if (event->type() == QEvent::PaletteChange) retranslate();
    QListView::changeEvent(event);
}

QString HomeNoteCardList::currentId() const { return currentIndex().data(HomeFeaturedNotesModel::IdRole).toString(); }

void HomeNoteCardList::placeMenu() {
    // The view's overrides below lead here and may run before the constructor has made the menu,
    // hence the null start value.
    if (!menu_) return;
    const QModelIndex current = currentIndex();
    menu_->setVisible(current.isValid());
    if (!current.isValid()) return;
    // `visualRect` shifts with scrolling and layout, so the placing is repeated after a scroll, a
    // resize, a model reset and a change of the current note.
    menu_->move(HomeNoteCardDelegate::menuRect(notePageCardOf(visualRect(current))).topLeft());
}

bool HomeNoteCardList::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = indexAt(mouse->position().toPoint());
        if (index.isValid() && mouse->button() == Qt::LeftButton &&
            HomeNoteCardDelegate::menuRect(notePageCardOf(visualRect(index))).contains(mouse->position().toPoint())) {
            // The clicked row has to be current before the menu opens, because both the place of
            // the menu and the id its entries act on come from the current index.
            setCurrentIndex(index);
            placeMenu();
            menu_->toggle();
            return true;
        }
    }
    return QListView::viewportEvent(event);
}

void HomeNoteCardList::keyPressEvent(QKeyEvent* event) {
    if (currentIndex().isValid()) {
        const int key = event->key();
        if (key == Qt::Key_Menu || (key == Qt::Key_F10 && event->modifiers() & Qt::ShiftModifier)) {
            placeMenu();
            menu_->toggle();
            return;
        }
        // Returning without the base class keeps Enter from also activating the row in the view.
        if (key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT editRequested(currentId());
            return;
        }
        if (key == Qt::Key_Delete) {
            Q_EMIT deleteRequested(currentId());
            return;
        }
    }
    QListView::keyPressEvent(event);
}

void HomeNoteCardList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // The cards wrap their texts to the width.
    scheduleDelayedItemsLayout();
    // Queued because the layout asked for above is delayed, so the current card's rectangle may
    // still change.
    QMetaObject::invokeMethod(this, &HomeNoteCardList::placeMenu, Qt::QueuedConnection);
}

void HomeNoteCardList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The base class goes first, as it may scroll the new current row into view.
    QListView::currentChanged(current, previous);
    placeMenu();
}

void HomeNoteCardList::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    placeMenu();
}

}  // namespace sk
