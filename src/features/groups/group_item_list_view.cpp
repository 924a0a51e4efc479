/*
 * Shows the group's items as fixed-height rows with edit, remove and drag buttons, and turns
 * mouse, key and focus events into request signals. The view never changes the items itself: a
 * request goes out, and the rows change when setItems() brings a new list. That call updates the
 * model, then opens or closes text fields to match each item's editing flag, then fits the height.
 * Typed text takes the same round trip, from field through delegate and model to the textEdited
 * signal. Open fields are tied to items by id, because row numbers shift when items are moved or
 * removed.
 */
#include "features/groups/group_item_list_view.h"

#include "ui/colour/scheme_colors.h"
#include "ui/lists/plain_list_row.h"
#include "ui/widgets/icons/material_icon.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace sk {
namespace {

constexpr int kItemButtonSide = 32;
constexpr int kItemRowPadding = 8;
const char* const kItemIdProperty = "groupItemId";

// Lays the buttons out from the right edge, and painting, hit testing and tooltips all use it, so
// they agree. In a row 400 wide starting at 0, the handle covers x 360 to 391, remove starts at
// 326 and edit at 292. The + 1 on top makes up for center() rounding down: in a row 48 high, 23 -
// 16 + 1 gives 8, with 8 pixels left above and below.
QRect buttonIn(const QRect& row, GroupItemListView::Button button) {
    const int top = row.center().y() - kItemButtonSide / 2 + 1;
    const QRect handle(row.right() - kItemRowPadding - kItemButtonSide + 1, top, kItemButtonSide,
                       kItemButtonSide);
    switch (button) {
        case GroupItemListView::Button::handle:
            return handle;
        case GroupItemListView::Button::remove:
            return handle.translated(-kItemButtonSide - 2, 0);
        case GroupItemListView::Button::edit:
            return handle.translated(-2 * (kItemButtonSide + 2), 0);
        case GroupItemListView::Button::none:
            break;
    }
    return {};
}

// The text ends 8 pixels before the edit button. In the 400-wide row that is x 12 with a width of
// 292 - 8 - 12 = 272.
QRect textIn(const QRect& row) {
    const int left = row.left() + 12;
    return {left, row.top() + 6, buttonIn(row, GroupItemListView::Button::edit).left() - 8 - left,
            row.height() - 12};
}

// Paints a row (its value, or nothing under an open field) and its buttons, and makes the field.
class ItemRowDelegate final : public QStyledItemDelegate {
public:
    ItemRowDelegate(GroupItemListView& view) : QStyledItemDelegate(&view), view_(view) {}

    // Affects only the icon colour; the view's setActionsEnabled() keeps it equal to its own flag.
    bool enabled = true;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), GroupItemListView::kRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cast relies on the view using GroupItemListModel directly; a proxy model in between
        // would break it, here and in createEditor().
        const auto& item = static_cast<const GroupItemListModel*>(index.model())->item(index.row());
        const SchemeColors colors = SchemeColors::of(option.palette);
        const QRect row = option.rect;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        paintPlainListRowBackdrop(*painter, option, index.row());
        if (!item.editing) {
            QFont font = option.font;
            font.setPixelSize(14);
            painter->setFont(font);
            painter->setPen(colors.onSurface);
            const QRect text = textIn(row);
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                              QFontMetrics(font).elidedText(item.value, Qt::ElideRight, text.width()));
        }
        const QColor icons = enabled ? colors.onSurfaceVariant
                                     : option.palette.color(QPalette::Disabled, QPalette::WindowText);
        const auto paintButton = [&](GroupItemListView::Button button, QStringView icon) {
            paintMaterialIcon(*painter, icon, QRectF(buttonIn(row, button)).adjusted(6, 6, -6, -6), icons);
        };
        // One button has two roles: while the item is being edited it shows a check, and a click
        // on it asks for Done instead of Edit.
        paintButton(GroupItemListView::Button::edit, item.editing ? u"check" : u"edit");
        paintButton(GroupItemListView::Button::remove, u"delete");
        paintButton(GroupItemListView::Button::handle, u"drag_handle");
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const auto& item = static_cast<const GroupItemListModel*>(index.model())->item(index.row());
        auto* field = new QLineEdit(parent);
        field->setMaxLength(GroupItemListView::kMaxItemLength);
        // The item's value stays visible as the placeholder when the field is emptied.
        field->setPlaceholderText(item.value);
        // The id lets the view find the item behind a field after rows have shifted.
        field->setProperty(kItemIdProperty, item.id);
        field->installEventFilter(&view_);
        // Every keystroke reaches the model, so the controller always holds what the field shows.
        auto* self = const_cast<ItemRowDelegate*>(this);
        // commitData makes the view call setModelData(), which calls the model's setData(), which
        // emits textEdited. The const_cast is needed because createEditor() is const and the
        // signal is not.
        connect(field, &QLineEdit::textEdited, self, [self, field] { Q_EMIT self->commitData(field); });
        return field;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* field = static_cast<QLineEdit*>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        // Typed text comes back through the model as a data change. Setting the same text again
        // would move the cursor to the end, so typing in the middle of a word would jump.
        if (field->text() != text) field->setText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }

    // The view decides what keys and focus changes in a field mean (Done, not the delegate's revert).
    bool eventFilter(QObject*, QEvent*) override { return false; }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        editor->setGeometry(textIn(option.rect).adjusted(-4, 0, 0, 0));
    }

private:
    GroupItemListView& view_;
};

// Valid as long as the delegate set in the view's constructor is not replaced.
ItemRowDelegate& delegateOf(const QListView& view) {
    return *static_cast<ItemRowDelegate*>(view.itemDelegate());
}

}  // namespace

// Picks the gentlest change that describes the new list, because a model reset makes the view drop
// its open fields and current row. Same ids in the same order update only the rows that differ;
// old rows unchanged with more after them become an insert; the rest, such as a removal or a move,
// is a reset.
void GroupItemListModel::setItems(std::vector<EditableGroupItem> items) {
    const bool sameRows = items.size() == items_.size() &&
                          std::equal(items.begin(), items.end(), items_.begin(),
                                     [](const auto& a, const auto& b) { return a.id == b.id; });
    if (sameRows) {
        for (std::size_t row = 0; row < items.size(); ++row) {
            if (items[row] == items_[row]) continue;
            items_[row] = std::move(items[row]);
            const QModelIndex changed = index(static_cast<int>(row));
            Q_EMIT dataChanged(changed, changed);
        }
        return;
    }
    // Compares whole items, not just ids: an insert announces only the new rows, so a change in an
    // old row would go unseen.
    const bool appended =
        items.size() > items_.size() && std::equal(items_.begin(), items_.end(), items.begin(),
                                                   [](const auto& a, const auto& b) { return a == b; });
    if (appended) {
        // The last row is inclusive: growing from 3 items to 5 announces rows 3 to 4.
        beginInsertRows({}, static_cast<int>(items_.size()), static_cast<int>(items.size()) - 1);
        items_ = std::move(items);
        endInsertRows();
        return;
    }
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

int GroupItemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

// The painted value and the text being typed are separate: display and accessibility get value,
// the field gets text.
QVariant GroupItemListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const EditableGroupItem& it = item(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return it.value;
    if (role == Qt::EditRole) return it.text;
    return {};
}

// Stores nothing. It passes the text on as a signal, and items_ changes only when setItems() is
// called with the result.
bool GroupItemListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    Q_EMIT textEdited(index.row(), value.toString());
    return true;
}

Qt::ItemFlags GroupItemListModel::flags(const QModelIndex& index) const {
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

GroupItemListView::GroupItemListView(QWidget* parent)
    : QListView(parent), model_(new GroupItemListModel(this)) {
    setModel(model_);
    setItemDelegate(new ItemRowDelegate(*this));
    setFrameShape(QFrame::NoFrame);
    // Fields open only through syncEditors(), so the items' editing flags alone decide which are
    // open.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No scroll bar is needed because fitRows() makes the view as tall as its rows. The drag code
    // also counts on this, as it turns y into a row without a scroll offset.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    connect(model_, &GroupItemListModel::textEdited, this, &GroupItemListView::textEdited);
    fitRows();
}

void GroupItemListView::setItems(std::vector<EditableGroupItem> items) {
    // Read before the model changes, since a reset clears it. If row 3 of 4 was current and one
    // item went, the clamp picks row 2; with no current row, -1 becomes row 0.
    const int current = currentIndex().row();
    model_->setItems(std::move(items));
    if (model_->rowCount() > 0 && !currentIndex().isValid())
        setCurrentIndex(model_->index(std::clamp(current, 0, model_->rowCount() - 1)));
    // Must follow the model update: it reads the new editing flags and reopens fields that a reset
    // closed.
    syncEditors();
    fitRows();
}

// The state is applied in three places: the flag stops the view's own handlers, the delegate greys
// the icons, and the fields already open are switched on or off.
void GroupItemListView::setActionsEnabled(bool enabled) {
    actionsEnabled_ = enabled;
    delegateOf(*this).enabled = enabled;
    for (QLineEdit* field : viewport()->findChildren<QLineEdit*>()) field->setEnabled(enabled);
    viewport()->update();
}

QRect GroupItemListView::buttonRect(int row, Button button) const {
    return buttonIn(visualRect(model_->index(row)), button);
}

QWidget* GroupItemListView::editorAt(int row) const {
    if (row < 0 || row >= model_->rowCount()) return nullptr;
    // A closed field lingers, hidden, until it is deleted.
    for (QLineEdit* field : viewport()->findChildren<QLineEdit*>())
        if (!field->isHidden() && field->property(kItemIdProperty).toString() == model_->item(row).id)
            return field;
    return nullptr;
}

// Does nothing unless the row has a visible field, so call it after the setItems() that marks the
// item as being edited.
void GroupItemListView::focusEditor(int row) {
    auto* field = qobject_cast<QLineEdit*>(editorAt(row));
    if (!field) return;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

std::optional<int> GroupItemListView::dropPosition() const { return dragRow_ ? dropAt_ : std::nullopt; }

QSize GroupItemListView::sizeHint() const { return {QListView::sizeHint().width(), height()}; }

// Acts only where the open state and the flag differ, so repeated calls leave a field in use
// alone.
void GroupItemListView::syncEditors() {
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex index = model_->index(row);
        const bool open = isPersistentEditorOpen(index);
        if (model_->item(row).editing && !open)
            openPersistentEditor(index);
        else if (!model_->item(row).editing && open)
            closePersistentEditor(index);
    }
}

// An empty list keeps the height of one row. The 2 extra pixels leave room for the drop line below
// the last row.
void GroupItemListView::fitRows() { setFixedHeight(std::max(1, model_->rowCount()) * kRowHeight + 2); }

// Sets *row for a hit anywhere in a row, even when the answer is none. Callers start it at -1, so
// none with a row means the text area, and none with -1 means no row at all.
GroupItemListView::Button GroupItemListView::buttonAt(const QPoint& point, int* row) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid()) return Button::none;
    *row = index.row();
    for (const Button button : {Button::edit, Button::remove, Button::handle})
        if (buttonIn(visualRect(index), button).contains(point)) return button;
    return Button::none;
}

void GroupItemListView::mousePressEvent(QMouseEvent* event) {
    int row = -1;
    if (actionsEnabled_ && event->button() == Qt::LeftButton &&
        buttonAt(event->position().toPoint(), &row) == Button::handle) {
        // A press on the handle starts a drag and is kept from the base class. dropAt_ counts
        // gaps, not rows: gap n lies above row n, so starting at the row's own gap means no move
        // yet.
        dragRow_ = row;
        dropAt_ = row;
        setCurrentIndex(model_->index(row));
        return;
    }
    QListView::mousePressEvent(event);
}

void GroupItemListView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragRow_) {
        QListView::mouseMoveEvent(event);
        return;
    }
    const int y = event->position().toPoint().y();
    // Rounds to the nearest gap. With rows 40 high, y 55 gives 75 / 40 = 1 and y 65 gives 85 / 40
    // = 2. The upper limit is rowCount(), the gap below the last row.
    dropAt_ = std::clamp((y + kRowHeight / 2) / kRowHeight, 0, model_->rowCount());
    viewport()->update();
}

void GroupItemListView::mouseReleaseEvent(QMouseEvent* event) {
    if (dragRow_) {
        // Ends the drag before the signal goes out, so a list set in response is not painted with
        // a stale drop line.
        const int from = *std::exchange(dragRow_, std::nullopt);
        const int to = dropAt_.value_or(from);
        dropAt_.reset();
        viewport()->update();
        // The gaps just above and just below the row both leave it in place: for row 2 these are 2
        // and 3.
        if (to != from && to != from + 1) Q_EMIT moveRequested(from, to);
        return;
    }
    int row = -1;
    const Button button = buttonAt(event->position().toPoint(), &row);
    QListView::mouseReleaseEvent(event);
    if (!actionsEnabled_ || event->button() != Qt::LeftButton || row < 0) return;
    switch (button) {
        case Button::edit:
            if (model_->item(row).editing)
                Q_EMIT doneRequested(row);
            else
                Q_EMIT editRequested(row);
            break;
        case Button::remove:
            Q_EMIT removeRequested(row);
            break;
        case Button::none:
            // A click on the text opens the item, unless it is already open.
            if (!model_->item(row).editing) Q_EMIT editRequested(row);
            break;
        case Button::handle:
            break;
    }
}

void GroupItemListView::keyPressEvent(QKeyEvent* event) {
    const int row = currentIndex().row();
    if (row >= 0 && actionsEnabled_) {
        const bool alt = event->modifiers() & Qt::AltModifier;
        // On the first row this does not match, and neither does Alt+Down on the last, so the key
        // goes on to the base class.
        if (alt && event->key() == Qt::Key_Up && row > 0) {
            Q_EMIT moveRequested(row, row - 1);
            setCurrentIndex(model_->index(row - 1));
            return;
        }
        if (alt && event->key() == Qt::Key_Down && row + 1 < model_->rowCount()) {
            // The target is a gap in the list as it stands. Row 1 moving down goes to gap 3,
            // because gap 2 is its own lower edge; it ends up as row 2, which becomes current.
            Q_EMIT moveRequested(row, row + 2);
            setCurrentIndex(model_->index(row + 1));
            return;
        }
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
            Q_EMIT removeRequested(row);
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_F2) {
            Q_EMIT editRequested(row);
            return;
        }
    }
    QListView::keyPressEvent(event);
}

bool GroupItemListView::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    // Watched objects other than fields, and events while actions are off, get the base class's
    // handling.
    if (!field || !actionsEnabled_) return QListView::eventFilter(watched, event);
    // Looks the row up by id at the time of the event; -1 means the item has gone from the list.
    const auto rowOf = [this, field] {
        for (int row = 0; row < model_->rowCount(); ++row)
            if (model_->item(row).id == field->property(kItemIdProperty).toString()) return row;
        return -1;
    };
    // Accepting the override makes Qt deliver Escape to the field as a key press instead of a
    // shortcut; the branch below then handles it.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape in an item's field ends that edit; it does not leave the screen.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
            const int row = rowOf();
            if (row >= 0) {
                // Focus moves to the list before Done is sent. The field's focus-out then finds
                // the list as the next widget and does not ask for Done a second time.
                setFocus(Qt::OtherFocusReason);
                setCurrentIndex(model_->index(row));
                Q_EMIT doneRequested(row);
            }
            // Swallowed even when no row was found, so Return does not travel on to the list,
            // where it would ask to edit.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the field for somewhere outside the list is Done; another row, a dialog or the
        // window losing focus is not.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Already the widget gaining focus. It is null when nothing in the program has focus, and
        // that does not count as outside.
        QWidget* next = QApplication::focusWidget();
        const bool outside = next && next != this && !isAncestorOf(next);
        if (outside && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const int row = rowOf();
            // Queued, so the request runs after the focus change is finished; a direct call could
            // close the field while it is still handling this event.
            if (row >= 0)
                QMetaObject::invokeMethod(
                    this, [this, row] { Q_EMIT doneRequested(row); }, Qt::QueuedConnection);
        }
    }
    return QListView::eventFilter(watched, event);
}

bool GroupItemListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int row = -1;
        switch (buttonAt(help->pos(), &row)) {
            case Button::edit:
                QToolTip::showText(help->globalPos(), model_->item(row).editing ? tr("Done") : tr("Edit"),
                                   this);
                return true;
            case Button::remove:
                QToolTip::showText(help->globalPos(), tr("Remove"), this);
                return true;
            case Button::handle:
            case Button::none:
                break;
        }
        // Clears a tip left from a neighbouring button when the pointer is over the handle, the
        // text or empty space.
        QToolTip::hideText();
        return true;
    }
    return QListView::viewportEvent(event);
}

void GroupItemListView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    if (!dragRow_ || !dropAt_) return;
    QPainter painter(viewport());
    // Drawn after the rows, so the line lies on top. With 3 rows of 40 the view is 122 high; gap 3
    // gives y 120, and the bar fills 119 to 121, just inside the bottom edge.
    const int y = std::min(*dropAt_ * kRowHeight, viewport()->height() - 2);
    painter.fillRect(QRect(kItemRowPadding, y - 1, viewport()->width() - 2 * kItemRowPadding, 3),
                     SchemeColors::of(palette()).primary);
}

}  // namespace sk
