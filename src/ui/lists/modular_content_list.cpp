/*
 * Shows the items as rows or as a grid of cards, and turns mouse and keys into taps, selection and
 * edits of the draft order. refresh is the hub: it merges `items_` with the edit mode and
 * selection states into the model, and runs on new items and on a change of either state. Gestures
 * don't touch the model; they call the notifiers, whose `changed` signal brings the result back
 * through refresh. A left press is followed through press, move and release by `pressedRow_` for a
 * tap or long press, or by `drag_` for moving a row in edit mode.
 */
#include "ui/lists/modular_content_list.h"

#include "core/time/timer_source.h"
#include "state/lists/bulk_selection_notifier.h"
#include "state/lists/list_edit_mode_notifier.h"
#include "state/notifications/app_notification_service.h"
#include "ui/lists/card_grid_metrics.h"
#include "ui/lists/modular_content_list_model.h"
#include "ui/lists/modular_list_card_delegate.h"
#include "ui/lists/modular_list_entry.h"
#include "ui/lists/modular_list_row_delegate.h"
#include "ui/router/app_router.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/scroll/app_silky_scroll.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace sk {

ModularContentList::ModularContentList(ModularListOptions options, ModularListSeams seams, QWidget* parent)
    : QListView(parent), options_(std::move(options)), seams_(std::move(seams)),
      model_(new ModularContentListModel(this)), entry_(new ModularListEntry(*viewport(), seams_.animation)),
      rowDelegate_(new ModularListRowDelegate({options_, *entry_}, this)),
      cardDelegate_(new ModularListCardDelegate({options_, *entry_}, this)),
      scroller_(new AppSilkyScroll(this, seams_.animation)) {
    setModel(model_);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Uniform sizes let the view measure one row for all, which no longer holds once `rowHeight`
    // can give rows heights of their own.
    setUniformItemSizes(!options_.rowHeight);
    setViewportMargins(options_.padding);
    verticalScrollBar()->setSingleStep(24);
    setMouseTracking(true);
    connect(&seams_.editMode, &ProviderState::changed, this, &ModularContentList::refresh);
    connect(&seams_.selection, &ProviderState::changed, this, &ModularContentList::refresh);
    refresh();
}

ModularContentList::~ModularContentList() = default;

void ModularContentList::setBottomSpace(int space) {
    if (space == bottomSpace_) return;
    bottomSpace_ = space;
    // Added to the padding, not put in its place: a bottom padding of 8 and a space of 72 make 80.
    setViewportMargins(options_.padding + QMargins(0, 0, 0, space));
}

void ModularContentList::setItems(std::vector<ModularListItem> items) {
    items_ = std::move(items);
    refresh();
}

// False without a list key, so code that runs after this check may dereference `listKey`.
// isSelecting does the same for `selectionScope`.
bool ModularContentList::isEditing() const {
    return options_.listKey && seams_.editMode.state().isActiveFor(*options_.listKey);
}

bool ModularContentList::isSelecting() const {
    return options_.selectionScope && seams_.selection.state().isActiveFor(*options_.selectionScope);
}

void ModularContentList::refresh() {
    const ListEditState& edit = seams_.editMode.state();
    const bool editing = isEditing();
    const bool selecting = isSelecting();
    // Edit mode uses the row layout even for a grid, since the drag handle and remove button
    // belong to the row delegate.
    showLayout(options_.grid && !editing);
    model_->setMarks({editing, selecting, selecting ? seams_.selection.state().selectedIds : QSet<QString>(),
                      editing ? edit.draftSoftDeleted : QSet<QString>()});
    model_->setRows(displayedListItems(items_, editing, editing ? edit.draftOrder : QStringList()));
    // Comes after setRows because the metrics depend on the number of rows.
    if (gridShown_) fitGridCells();
    // Items that arrived after edit mode began give the draft its order, once the frame is done.
    if (editing && edit.draftOrder.isEmpty() && model_->rowCount() > 0 && !seedQueued_) {
        seedQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            seedQueued_ = false;
            // Edit mode may have ended before this runs, and then there is no draft to seed.
            // `seedQueued_` keeps several refreshes in one turn from queueing more than one seed.
            if (isEditing()) seams_.editMode.seedDraftOrder(*options_.listKey, idsOf(model_->rows()));
        });
    }
}

void ModularContentList::showLayout(bool grid) {
    // `layoutChosen_` makes the first call set everything up, even when the wanted layout equals
    // the starting value of `gridShown_`.
    if (layoutChosen_ && grid == gridShown_) return;
    layoutChosen_ = true;
    gridShown_ = grid;
    if (grid) {
        setViewMode(QListView::IconMode);
        // Icon mode lets items be moved freely by default; Static pins them.
        setMovement(QListView::Static);
        setFlow(QListView::LeftToRight);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
        setSpacing(0);
        setItemDelegate(cardDelegate_);
        fitGridCells();
    } else {
        setViewMode(QListView::ListMode);
        setMovement(QListView::Static);
        setFlow(QListView::TopToBottom);
        setWrapping(false);
        setResizeMode(QListView::Adjust);
        // An empty grid size turns the fixed cells off, so that the rows take their size from the
        // delegate again.
        setGridSize({});
        // 1 around each row: 2 between two rows.
        setSpacing(1);
        setItemDelegate(rowDelegate_);
    }
}

// The gap is part of each cell, which is why the view's own spacing is 0 in a grid. The card width
// is cut to whole pixels, 250.6 to 250, so a row of cells doesn't grow beyond what the metrics
// reckoned. Returning early when nothing changed spares a new layout at every refresh and resize.
void ModularContentList::fitGridCells() {
    const CardGridMetrics metrics = cardGridMetrics(viewport()->width(), options_.maxCardWidth, model_->rowCount());
    const QSize card(int(metrics.cardWidth), options_.cardHeight);
    if (card == cardDelegate_->cardSize() && gridSize() == card + QSize(kCardGridSpacing, kCardGridSpacing)) return;
    cardDelegate_->setCardSize(card);
    setGridSize(card + QSize(kCardGridSpacing, kCardGridSpacing));
}

// Starts the entry animation at the first paint that has rows and is not in edit mode; by then the
// viewport has its real size. It covers what fits in view plus one line: 900 high with cells of
// 212 and 3 columns gives 900 / 212 + 1 = 5 lines, so 15 cards, or 10 when the model has no more.
// The 2 added to the row height below is the spacing of 1 on both sides of a row.
void ModularContentList::startEntryOnce() {
    if (entry_->hasStarted() || model_->rowCount() == 0 || isEditing()) return;
    if (gridShown_) {
        const CardGridMetrics metrics = cardGridMetrics(viewport()->width(), options_.maxCardWidth, model_->rowCount());
        const int rowsInView = viewport()->height() / std::max(1, gridSize().height()) + 1;
        entry_->start(std::min(model_->rowCount(), rowsInView * metrics.columnCount), kGridCardEntry, metrics.columnCount);
    } else {
        const int rowsInView = viewport()->height() / (ModularListRowDelegate::kRowHeight + 2) + 1;
        entry_->start(std::min(model_->rowCount(), rowsInView), kListItemEntry, 1);
    }
}

// One meaning applies per tap, in this order: nothing in edit mode, toggling the selection while
// selecting, the list's own `toggle`, and last the item's route.
void ModularContentList::tap(int row) {
    if (row < 0 || row >= model_->rowCount() || isEditing()) return;
    const ModularListItem& item = model_->item(row);
    if (isSelecting()) {
        seams_.selection.toggle(*options_.selectionScope, item.id);
        return;
    }
    if (options_.toggle) {
        options_.toggle(item.id);
        return;
    }
    // Copied first: going there may replace this list.
    const QString route = item.route;
    if (!route.isEmpty()) seams_.router.go(route);
}

void ModularContentList::longPress(int row) {
    if (row < 0 || row >= model_->rowCount() || !options_.selectionScope || isEditing()) return;
    seams_.selection.start(*options_.selectionScope, {model_->item(row).id});
}

// `to` is a gap between rows, counted before the move: 0 is in front of the first row and the row
// count is behind the last. When reorderedDraft returns nothing, the draft stays as it is.
void ModularContentList::moveRow(int from, int to) {
    if (!isEditing()) return;
    const std::optional<QStringList> merged = reorderedDraft(model_->rows(), seams_.editMode.state().draftOrder, from, to);
    if (merged) seams_.editMode.replaceDraftOrder(*options_.listKey, *merged);
}

// Marks a row as removed in the draft, or takes the mark back when it is already there. Fixed
// items are left alone.
void ModularContentList::toggleRemoval(int row) {
    if (!isEditing() || !options_.removable || row < 0 || row >= model_->rowCount()) return;
    const ModularListItem& item = model_->item(row);
    if (item.metadata.isFixed()) return;
    // Copied because a change of the draft leads to refresh, which replaces the rows that `item`
    // refers to.
    const QString id = item.id;
    if (seams_.editMode.state().draftSoftDeleted.contains(id)) {
        seams_.editMode.undoSoftDelete(id);
        return;
    }
    seams_.editMode.softDelete(id);
    ListEditModeNotifier& editMode = seams_.editMode;
    AppLastingNotificationExtras extras;
    // Holds the notifier and the id but not this list, so Undo still works after the list is gone;
    // the notifier has to outlive the notification.
    extras.action = AppNotificationAction(tr("Undo"), [&editMode, id] { editMode.undoSoftDelete(id); });
    AppNotificationService(seams_.notifications).showWarning(tr("Item removed"), extras);
}

void ModularContentList::cancelPress() {
    longPressCall_.reset();
    pressedRow_.reset();
    longPressed_ = false;
}

// The upper half of a row means the gap before it, the lower half the gap after it: with row 2
// from y 100 to 149, y 110 gives 2 and y 140 gives 3. A point on no row gives 0 above the viewport
// and the end otherwise.
int ModularContentList::insertionPosition(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid()) return point.y() < 0 ? 0 : model_->rowCount();
    return index.row() + (point.y() > visualRect(index).center().y() ? 1 : 0);
}

void ModularContentList::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QListView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    cancelPress();
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    if (!index.isValid()) return;
    // The left press does not go to QListView, so the current row that the keys start from is set
    // here; NoUpdate leaves the selection model alone.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if (isEditing()) {
        const QRect row = visualRect(index);
        if (rowDelegate_->removeButtonRect(row, index).contains(point)) {
            toggleRemoval(index.row());
        } else if (rowDelegate_->dragHandleRect(row, index).contains(point) &&
                   !model_->item(index.row()).metadata.isFixed()) {
            drag_ = Drag{index.row(), index.row()};
            viewport()->update();
        }
        // Returns before `pressedRow_` is set, so a release in edit mode is never taken for a tap.
        return;
    }
    pressedRow_ = index.row();
    pressPoint_ = point;
    if (options_.selectionScope) {
        const int row = index.row();
        longPressCall_ = seams_.timers.callAfter(std::chrono::milliseconds(kLongPressMs), [this, row] {
            // Stays set until the button is released, where it stops the same press from also
            // counting as a tap and toggling the row just selected.
            longPressed_ = true;
            longPress(row);
        });
    }
}

void ModularContentList::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (drag_) {
        drag_->drop = insertionPosition(point);
        viewport()->update();
        return;
    }
    // Too much movement ends both the tap and the waiting long press. The distance is the sum of
    // both axes: 6 across and 4 down reach a limit of 10.
    if (pressedRow_ && (point - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) cancelPress();
    QListView::mouseMoveEvent(event);
}

void ModularContentList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    if (drag_) {
        const Drag drag = *drag_;
        // Cleared before moveRow, whose change of the draft can refresh the list, so no drag is
        // left pointing at old rows.
        drag_.reset();
        viewport()->update();
        moveRow(drag.row, insertionPosition(event->position().toPoint()));
        return;
    }
    // Both are read first because cancelPress clears them. The release counts as a tap when it
    // lands on the row that was pressed.
    const std::optional<int> pressed = pressedRow_;
    const bool longPressed = longPressed_;
    cancelPress();
    const QModelIndex index = indexAt(event->position().toPoint());
    if (pressed && !longPressed && index.isValid() && index.row() == *pressed) tap(*pressed);
}

void ModularContentList::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second click of a double click is one more click.
    mousePressEvent(event);
}

void ModularContentList::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    const bool editing = isEditing();
    const bool alt = event->modifiers().testFlag(Qt::AltModifier);
    if (editing && alt && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        // Positions are gaps, so from row 3 Up asks for 2 and Down for 5, the gap after row 4; 4
        // would be the row's own lower edge and move nothing.
        if (row >= 0) moveRow(row, event->key() == Qt::Key_Up ? row - 1 : row + 2);
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (row >= 0) tap(row);
        event->accept();
        return;
    case Qt::Key_Space:
        // Space taps in a list with its own `toggle`; in one with a selection scope it toggles the
        // current row, or starts a selection with it when none is active. The event is accepted
        // even without a current row, which keeps it from QListView.
        if (row >= 0 && options_.toggle && !editing) {
            tap(row);
        } else if (row >= 0 && options_.selectionScope && !editing) {
            if (isSelecting()) {
                seams_.selection.toggle(*options_.selectionScope, model_->item(row).id);
            } else {
                longPress(row);
            }
        }
        event->accept();
        return;
    case Qt::Key_Delete:
        if (editing && row >= 0) {
            toggleRemoval(row);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void ModularContentList::paintEvent(QPaintEvent* event) {
    // Before the rows are painted, so that the first frame with rows already belongs to the
    // animation.
    startEntryOnce();
    QListView::paintEvent(event);
    if (!drag_ || drag_->drop < 0 || model_->rowCount() == 0) return;
    const int drop = drag_->drop;
    // The line goes into the gap before row `drop`, at y 199 for a row whose top is 200, or below
    // the last row when the drop is at the end. It is drawn after the rows so that they don't
    // cover it.
    const int y = drop < model_->rowCount() ? visualRect(model_->index(drop)).top() - 1
                                            : visualRect(model_->index(model_->rowCount() - 1)).bottom() + 1;
    QPainter painter(viewport());
    painter.setPen(QPen(installedColorScheme().primary, 2));
    painter.drawLine(0, y, viewport()->width(), y);
}

void ModularContentList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    if (gridShown_) fitGridCells();
}

}  // namespace sk
