/*
 * Shows a form's outline as a list and turns clicks, keys and handle drags into calls on the
 * outline's callbacks. It does not reorder its own rows: a move is sent out as a row and a gap,
 * and the result comes back through setOutline(). Between the two, the moved entry's id is
 * remembered so the current row can follow it. While a drag runs, mouse events stay in this class,
 * and the gap found on the last move is what the drop uses and the bar shows.
 */
#include "ui/panels/form_outline_list_view.h"

#include "ui/panels/form_outline_item_delegate.h"
#include "ui/panels/form_outline_list_model.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/drag/reorder_drop_geometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace sk {

FormOutlineListView::FormOutlineListView(QWidget* parent)
    : QListView(parent), model_(new FormOutlineListModel(this)), delegate_(new FormOutlineItemDelegate(this)) {
    setObjectName(QStringLiteral("formOutlineList"));
    setModel(model_);
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    // Qt's selection stays off because the delegate paints the selected state held in the rows
    // themselves.
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(12);
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        // In styles that activate on a single click Qt emits activated after clicked, so acting on
        // both would run the action twice.
        if (!style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, this)) activate(index);
    });
    connect(this, &QListView::activated, this, &FormOutlineListView::activate);
}

void FormOutlineListView::setOutline(PanelFormOutline outline) {
    outline_ = std::move(outline);
    delegate_->setShowsHandles(reorderable());
    // The current entry's id is read before the rows are replaced, since a reset loses the current
    // index and row numbers may mean other entries afterwards.
    const int current = currentIndex().row();
    const QString currentEntry = current >= 0 && current < model_->rowCount() ? model_->row(current).entry.id : QString();
    // A drag cannot go on when its row number lies beyond the new list.
    if (dragging_ && std::size_t(*dragging_) >= outline_.rows.size()) endDrag();
    model_->setRows(outline_.rows);
    // A moved entry takes precedence over the current one, for one update. If the entry is gone,
    // no current row is set here.
    const QString follow = followEntryId_.value_or(currentEntry);
    followEntryId_.reset();
    if (const int row = model_->rowOf(follow); row >= 0) setCurrentIndex(model_->index(row));
    // Row heights depend on supporting text, bars and handles, so an update in place needs a new
    // layout too.
    scheduleDelayedItemsLayout();
}

bool FormOutlineListView::reorderable() const {
    return static_cast<bool>(outline_.onReorder) && model_->rowCount() >= 2 && isEnabled();
}

int FormOutlineListView::contentHeight() const {
    int height = 0;
    for (int row = 0; row < model_->rowCount(); ++row) height += sizeHintForRow(row);
    return height;
}

void FormOutlineListView::activate(const QModelIndex& index) {
    // Checked here as well, so a disabled row stays without effect whichever signal led to this
    // call.
    if (!index.isValid() || !(model_->flags(index) & Qt::ItemIsEnabled)) return;
    // Copied first: the jump may change the registry, and the panel then hands this view new rows.
    const std::function<void(int)> action = outline_.onActivate;
    if (action) action(index.row());
}

void FormOutlineListView::requestMove(int from, int insertion) {
    // Gaps are numbered as they stand before the move, gap n lying above row n. Gaps from and from
    // + 1 are the two sides of the row itself: for row 2, gaps 2 and 3 change nothing, while gap 5
    // places it after row 4.
    if (insertion == from || insertion == from + 1) return;
    // Stored before the callback runs, because that may hand over the new outline at once.
    followEntryId_ = model_->row(from).entry.id;
    const std::function<void(int, int)> action = outline_.onReorder;
    if (action) action(from, insertion);
}

void FormOutlineListView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && reorderable() &&
        FormOutlineItemDelegate::handleRect(visualRect(index)).contains(event->position().toPoint())) {
        // On the desktop a drag starts as soon as the handle is pressed.
        dragging_ = index.row();
        // Starting at the row's own gap makes a press and release without movement leave the order
        // alone.
        hoverInsertion_ = index.row();
        setCurrentIndex(index);
        setFocus(Qt::MouseFocusReason);
        viewport()->update();
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void FormOutlineListView::updateHover(QPoint viewportPoint) {
    std::vector<std::optional<QRect>> rows;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QRect rect = visualRect(model_->index(row));
        // A row without a valid rectangle still takes a slot, so positions in this list remain row
        // numbers.
        rows.push_back(rect.isValid() ? std::optional(rect) : std::nullopt);
    }
    const std::optional<int> target = findClosestDropTarget(*dragging_, viewportPoint, rows);
    // With no target the last gap found stays in force.
    if (!target) return;
    const int insertion = resolveDropInsertionIndex(*target, viewportPoint, rows[std::size_t(*target)]);
    if (insertion == hoverInsertion_) return;
    hoverInsertion_ = insertion;
    viewport()->update();
}

void FormOutlineListView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QListView::mouseMoveEvent(event);
        return;
    }
    updateHover(event->position().toPoint());
    event->accept();
}

void FormOutlineListView::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    // Both values are copied because endDrag() clears them. The drag ends before the move is
    // requested, so an outline set from within the callback finds no drag running.
    const int from = *dragging_;
    const std::optional<int> insertion = hoverInsertion_;
    endDrag();
    if (insertion) requestMove(from, *insertion);
    event->accept();
}

void FormOutlineListView::endDrag() {
    dragging_.reset();
    hoverInsertion_.reset();
    viewport()->update();
}

void FormOutlineListView::keyPressEvent(QKeyEvent* event) {
    if (dragging_ && event->key() == Qt::Key_Escape) {
        endDrag();
        event->accept();
        return;
    }
    const int row = currentIndex().row();
    if (event->modifiers() == Qt::AltModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        reorderable() && row >= 0) {
        if (event->key() == Qt::Key_Up && row > 0) requestMove(row, row - 1);
        // Moving down one place means the gap below the next row: row 1 goes to gap 3, past row 2.
        // Moving up uses the gap above the previous row, row - 1. At either end the key is taken
        // but nothing moves.
        if (event->key() == Qt::Key_Down && row + 1 < model_->rowCount()) requestMove(row, row + 2);
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void FormOutlineListView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    // No bar for the two gaps where requestMove() would do nothing.
    if (!dragging_ || !hoverInsertion_ || *hoverInsertion_ == *dragging_ || *hoverInsertion_ == *dragging_ + 1) return;
    // The bar in the gap the row lands in.
    const int count = model_->rowCount();
    const int insertion = *hoverInsertion_;
    // The gap after the last row has no row below it, so it is drawn at that row's lower edge:
    // with 4 rows, gap 4 uses the bottom of row 3.
    const QRect anchor = visualRect(model_->index(insertion < count ? insertion : count - 1));
    const int y = insertion < count ? anchor.top() : anchor.bottom() + 1;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(installedColorScheme().primary);
    painter.drawRoundedRect(QRectF(anchor.left() + 12, y - 1.5, anchor.width() - 24, 3), 1.5, 1.5);
}

void FormOutlineListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // By default QListView keeps its layout when resized, so a new one is asked for here.
    scheduleDelayedItemsLayout();
}

}  // namespace sk
