/*
 * Puts the notes panel's content on one of three stacked pages: note cards, recent classes or an
 * empty state. The body's show() hands the notes to the list's model, writes the pills and picks
 * the page. The delegate reads each row's text and completed state back from the model, both to
 * measure a card and to draw it. An opened row travels up as a route through the opened signals,
 * while a tick leaves the model only as a request, so the stored notes stay the one source of what
 * is shown.
 */
#include "features/home/home_featured_notes.h"

#include "features/home/home_notes_fallback.h"
#include "features/home/home_texts.h"
#include "features/home/home_tiles.h"
#include "ui/theme/box_look.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"
#include "ui/widgets/icons/material_icon.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QUrl>

#include <algorithm>
#include <climits>

namespace sk {
namespace {

// Split in halves above and below each card, so that neighbours stand 6 apart.
constexpr int kNoteCardGap = 6;
constexpr int kNoteCardPadding = 10;
constexpr int kNoteIconSize = 18;
constexpr int kNoteCardRadius = 12;

// Shared by paint() and sizeHint(), so that the text is measured in the font it is drawn in. A
// change of size made in only one of them would cut texts or leave gaps.
QFont homeNoteFontOf(QFont font, bool completed) {
    font = sizedFont(font, 13, QFont::Normal);
    font.setStrikeOut(completed);
    return font;
}

// A note card: a rounded box, the status icon at the start and the note's whole text beside it.
class HomeFeaturedNoteDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const ColorScheme scheme = installedColorScheme();
        const bool completed = index.data(HomeFeaturedNotesModel::CompletedRole).toBool();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // A row 50 high from y 0 gets a card from y 3 to y 47.
        const QRectF card = QRectF(option.rect).adjusted(0.5, kNoteCardGap / 2.0, -0.5, -kNoteCardGap / 2.0);
        QColor fill = scheme.surface;
        fill.setAlphaF(completed ? 0.72F : 0.92F);
        QColor edge = completed ? scheme.outline : scheme.primary;
        if (!completed) edge.setAlphaF(0.3F);
        // The item's focus state alone is not enough: the view itself must hold the keyboard focus
        // for the thicker outline to be drawn.
        const bool focused = (option.state & QStyle::State_HasFocus) && option.widget && option.widget->hasFocus();
        painter->setBrush(fill);
        painter->setPen(QPen(focused ? scheme.primary : edge, focused ? 2 : 1));
        // A pen straddles its path, so the inset of 1 keeps the focused outline, 2 wide, within
        // the card.
        painter->drawRoundedRect(card.adjusted(1, 1, -1, -1), kNoteCardRadius, kNoteCardRadius);
        if (option.state & QStyle::State_MouseOver) {
            QColor hover = scheme.onSurface;
            hover.setAlphaF(0.05F);
            painter->setPen(Qt::NoPen);
            painter->setBrush(hover);
            painter->drawRoundedRect(card, kNoteCardRadius, kNoteCardRadius);
        }
        // The icon and the text both start at this box's top; the text begins 26 to the right of
        // its left edge, the icon's 18 and a space of 8. sizeHint() takes off the same amounts, so
        // the two change together.
        const QRect inner = card.toRect().adjusted(kNoteCardPadding, kNoteCardPadding, -kNoteCardPadding, -kNoteCardPadding);
        const QIcon icon = materialIcon(completed ? u"check_circle" : u"radio_button_unchecked",
                                        completed ? scheme.primary : scheme.onSurfaceVariant);
        icon.paint(painter, QRect(inner.left(), inner.top(), kNoteIconSize, kNoteIconSize));
        painter->setFont(homeNoteFontOf(option.font, completed));
        painter->setPen(completed ? scheme.onSurfaceVariant : scheme.onSurface);
        painter->drawText(inner.adjusted(kNoteIconSize + 8, 0, 0, 0), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    // The height follows the wrapped text but never falls below the icon's: a text 16 high gives
    // 18 + 20 + 6 = 44, one 48 high gives 48 + 20 + 6 = 74.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        int width = option.rect.width();
        if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) width = view->viewport()->width();
        // A viewport 300 wide leaves 300 - 20 - 18 - 8 = 254 for the text. Below 86 the floor of
        // 40 applies, so that wrapping never gets a zero or negative width.
        const int textWidth = std::max(40, width - 2 * kNoteCardPadding - kNoteIconSize - 8);
        const QFontMetrics metrics(homeNoteFontOf(option.font, index.data(HomeFeaturedNotesModel::CompletedRole).toBool()));
        const int textHeight =
            metrics.boundingRect(QRect(0, 0, textWidth, INT_MAX), Qt::TextWordWrap, index.data(Qt::DisplayRole).toString()).height();
        return {width, std::max(textHeight, kNoteIconSize) + 2 * kNoteCardPadding + kNoteCardGap};
    }
};

// A pill of the overlay: white semi-bold text in a fully rounded translucent white pill.
QLabel* homeOverlayPill() {
    // Made without a parent; the row's layout gives it one when the pill is added.
    auto* pill = new QLabel;
    pill->setFont(sizedFont(pill->font(), 12, QFont::DemiBold));
    pill->setContentsMargins(10, 4, 10, 4);
    setBoxLook(*pill, {QColor(255, 255, 255, 56), Qt::transparent, 12});
    setTextColour(*pill, Qt::white);
    return pill;
}

}  // namespace

// Equal notes do not reset the model, because a reset would drop the view's current row and
// selection. If only the time moved on, the rows' relative times are announced as changed; if
// nothing did, no signal goes out.
void HomeFeaturedNotesModel::setNotes(std::vector<HomeTodoNote> notes, const Timestamp& now) {
    if (notes == notes_) {
        if (now == now_) return;
        now_ = now;
        // Without rows the last index would be row -1, which is invalid, hence the check.
        if (!notes_.empty()) Q_EMIT dataChanged(index(0), index(rowCount() - 1), {TimeRole});
        return;
    }
    beginResetModel();
    notes_ = std::move(notes);
    now_ = now;
    endResetModel();
}

// The list is flat: a row, asked as a parent, has no children.
int HomeFeaturedNotesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(notes_.size()); }

QVariant HomeFeaturedNotesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const HomeTodoNote& note = notes_[std::size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return note.text;
        case CompletedRole: return note.isCompleted;
        case IdRole: return note.id;
        case TimeRole: return HomeTexts::relativeTime(note.updatedAt, now_);
        case Qt::CheckStateRole: return note.isCompleted ? Qt::Checked : Qt::Unchecked;
        // The card delegate does not ask for this role; it takes the strike-out from
        // CompletedRole.
        case Qt::FontRole: {
            QFont font;
            font.setStrikeOut(note.isCompleted);
            return font;
        }
        default: return {};
    }
}

Qt::ItemFlags HomeFeaturedNotesModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return QAbstractListModel::flags(index);
    return QAbstractListModel::flags(index) | Qt::ItemIsUserCheckable;
}

// The new value is not used and nothing is stored, so the result is always false. The tick changes
// only when setNotes() brings the note back with its new state.
bool HomeFeaturedNotesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= rowCount()) return false;
    Q_UNUSED(value);
    Q_EMIT toggleRequested(notes_[std::size_t(index.row())].id);
    return false;
}

HomeFeaturedNoteList::HomeFeaturedNoteList(const AnimationSeams& seams, QWidget* parent) : QListView(parent) {
    prepareHomeListView(*this, seams);
    setModel(&model_);
    // The view does not take ownership of a delegate, so the parent given here is what deletes it.
    setItemDelegate(new HomeFeaturedNoteDelegate(this));
    connect(this, &QListView::clicked, this, &HomeFeaturedNoteList::open);
}

// Other keys, and an opening key while no row is current, go on to QListView, which keeps its own
// keyboard movement.
void HomeFeaturedNoteList::keyPressEvent(QKeyEvent* event) {
    if (opensHomeRow(*event) && currentIndex().isValid()) {
        open(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

// Row heights come from sizeHint(), which depends on the viewport's width, so heights laid out
// before the resize no longer fit. The new layout is delayed, which lets several resizes in a row
// share one.
void HomeFeaturedNoteList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // The cards wrap their texts to the width.
    scheduleDelayedItemsLayout();
}

void HomeFeaturedNoteList::open(const QModelIndex& index) {
    if (!index.isValid()) return;
    const QString id = index.data(HomeFeaturedNotesModel::IdRole).toString();
    // The id is percent-encoded so that a character such as & cannot end the query value early:
    // "a&b" becomes "/home/notes?edit=a%26b". The encoded form is plain ASCII, so Latin-1 loses
    // nothing.
    Q_EMIT opened(QStringLiteral("/home/notes?edit=") + QString::fromLatin1(QUrl::toPercentEncoding(id)));
}

HomeFeaturedNotesBody::HomeFeaturedNotesBody(const AnimationSeams& seams, QWidget* parent) : QWidget(parent) {
    pages_ = new QStackedWidget;

    auto* notesPage = new QWidget;
    auto* notesColumn = new QVBoxLayout(notesPage);
    notesColumn->setContentsMargins(0, 0, 0, 0);
    notesColumn->setSpacing(8);
    notes_ = new HomeFeaturedNoteList(seams);
    connect(notes_, &HomeFeaturedNoteList::opened, this, &HomeFeaturedNotesBody::opened);
    notesColumn->addWidget(notes_, 1);
    // A child of the body but in none of its layouts, and hidden, since it would otherwise appear
    // in the body's top left corner before the panel has placed it.
    pillBar_ = new QWidget(this);
    pillBar_->hide();
    auto* pillRow = new QHBoxLayout(pillBar_);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->setSpacing(6);
    // show() writes to the pills by position, 0 to 2, so it relies on three being made here.
    for (int i = 0; i < 3; ++i) {
        pills_.push_back(homeOverlayPill());
        pillRow->addWidget(pills_.back());
    }
    pillRow->addStretch(1);
    // The notes page has to be added first: show() and pillTexts() know it by index 0.
    pages_->addWidget(notesPage);

    fallback_ = new HomeNotesClassFallback(kFallbackClasses, true);
    connect(fallback_, &HomeNotesClassFallback::opened, this, &HomeFeaturedNotesBody::opened);
    pages_->addWidget(fallback_);

    empty_ = new HomePanelEmptyState;
    emptyPage_ = homeEmptyStatePage(empty_);
    pages_->addWidget(emptyPage_);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(pages_);
}

// Notes win over classes, and classes over the empty state. With its own parameters this hides
// QWidget::show(), so making the body visible through this type takes setVisible(true) or the
// base's name.
void HomeFeaturedNotesBody::show(const std::vector<HomeTodoNote>& notes, const std::vector<HomeListRow>& classes,
                                 const Timestamp& now) {
    // Done before the choice of page, so that an empty list clears the old cards too.
    notes_->noteModel().setNotes(notes);
    if (!notes.empty()) {
        // Five notes of which two are completed give a count of 5 and 3 pending.
        const auto pending = std::count_if(notes.begin(), notes.end(), [](const HomeTodoNote& note) { return !note.isCompleted; });
        pills_[0]->setText(HomeTexts::noteCount(int(notes.size())));
        pills_[1]->setText(HomeTexts::pendingCount(int(pending)));
        // The time is that of the first note in the order given, which need not be the latest
        // change of them all.
        pills_[2]->setText(HomeTexts::relativeTime(notes.front().updatedAt, now));
        pages_->setCurrentIndex(0);
        return;
    }
    if (classes.empty()) {
        empty_->show(QStringLiteral("sticky_note_2"), HomeTexts::noNotesTitle(), HomeTexts::noNotesMessage());
        pages_->setCurrentWidget(emptyPage_);
        return;
    }
    fallback_->show(classes);
    pages_->setCurrentWidget(fallback_);
}

// The pills keep their last texts while another page is up, so the page decides whether there are
// any to report.
QStringList HomeFeaturedNotesBody::pillTexts() const {
    if (pages_->currentIndex() != 0) return {};
    QStringList texts;
    for (const QLabel* pill : pills_) texts << pill->text();
    return texts;
}

// Rows from an earlier fallback may remain in the hidden page; they count only while it is the one
// shown.
std::vector<HomeListRow> HomeFeaturedNotesBody::fallbackClasses() const {
    if (pages_->currentWidget() != fallback_) return {};
    return fallback_->rows();
}

bool HomeFeaturedNotesBody::showsEmptyState() const { return pages_->currentWidget() == emptyPage_; }

}  // namespace sk
