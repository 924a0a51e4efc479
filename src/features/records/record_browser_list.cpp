/*
 * Turns mouse, key and selection events into opened rows, toggles and signals for a list whose
 * rows live in the model and are drawn by the delegate. A press notes its row and may schedule a
 * long press; the release taps that same row unless the long press has fired or the pointer moved
 * away. What is selected is held by the shared notifier, not by Qt's selection model, and its
 * changes reach the model through showMarks. Cards are painted before the rows that lie on them.
 */
#include "features/records/record_browser_list.h"

#include "core/time/timer_source.h"
#include "features/records/record_browser_row_delegate.h"
#include "state/lists/bulk_selection_notifier.h"
#include "ui/lists/modular_list_painting.h"
#include "ui/widgets/scroll/app_silky_scroll.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace sk {

RecordBrowserList::RecordBrowserList(std::optional<QString> selectionScope, RecordBrowserListSeams seams, QWidget* parent)
    : QListView(parent), scope_(std::move(selectionScope)), seams_(std::move(seams)),
      model_(new RecordBrowserListModel(this)), delegate_(new RecordBrowserRowDelegate(this)),
      scroller_(new AppSilkyScroll(this, seams_.animation)) {
    setModel(model_);
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    // Qt's own selection stays off because the marks come from the notifier; the current index
    // still serves as the keyboard cursor.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setViewportMargins(0, 4, 0, 12);
    verticalScrollBar()->setSingleStep(24);
    viewport()->setAutoFillBackground(false);  // the cards sit on the page itself
    connect(&seams_.selection, &ProviderState::changed, this, &RecordBrowserList::showMarks);
    // The connection reports later changes only, so this call picks up a selection already running
    // when the list is built.
    showMarks();
}

RecordBrowserList::~RecordBrowserList() = default;

void RecordBrowserList::setRows(std::vector<RecordBrowserRow> rows) {
    // Scroll position, id and row are read before the model changes, because a model reset clears
    // the current index.
    const int scrolled = verticalScrollBar()->value();
    const QModelIndex current = currentIndex();
    const QString currentId = current.isValid() ? model_->row(current.row()).id : QString();
    const int currentRow = current.isValid() ? current.row() : -1;
    model_->setRows(std::move(rows));
    // Row heights may have changed with their content; the rows are laid out at once so that the
    // scroll position and the current row can be put back.
    doItemsLayout();
    verticalScrollBar()->setValue(scrolled);
    if (currentRow < 0) return;
    int again = -1;
    // With an empty id the loop does not run, so headings are never matched; if an id occurs
    // twice, the later row wins.
    for (int i = 0; i < model_->rowCount() && !currentId.isEmpty(); ++i) {
        if (model_->row(i).id == currentId) again = i;
    }
    // When the id is gone, the old position is used, held to the last row: row 5 of a list cut to
    // 4 rows becomes row 3. The next loop steps up past headings. An empty list gives -1 and
    // leaves no current row.
    if (again < 0) again = std::min(currentRow, model_->rowCount() - 1);
    while (again >= 0 && !(model_->flags(model_->index(again)) & Qt::ItemIsEnabled)) --again;
    if (again >= 0) selectionModel()->setCurrentIndex(model_->index(again), QItemSelectionModel::NoUpdate);
}

// Adds up the delegate's own size hints at the viewport's present width. The viewport margins of 4
// and 12 are included, so a list without rows still answers 16.
int RecordBrowserList::rowsHeight() const {
    int height = 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = QRect(0, 0, viewport()->width(), 0);
    for (int i = 0; i < model_->rowCount(); ++i) height += delegate_->sizeHint(option, model_->index(i)).height();
    const QMargins margins = viewportMargins();
    return height + margins.top() + margins.bottom();
}

// False for a list without a scope, so callers may dereference scope_ once this has answered true.
bool RecordBrowserList::isSelecting() const { return scope_ && seams_.selection.state().isActiveFor(*scope_); }

void RecordBrowserList::showMarks() {
    const bool selecting = isSelecting();
    // The model gets an empty set while this scope is not selecting, so ids the notifier may hold
    // for another scope are not passed on.
    model_->setMarks(selecting, selecting ? seams_.selection.state().selectedIds : QSet<QString>());
}

// Rows out of range are turned away here, such as the -1 that Enter passes when no row is current.
// While selecting, a row that is not selectable still opens.
void RecordBrowserList::tap(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const RecordBrowserRow& shown = model_->row(row);
    if (shown.kind == RecordRowKind::sectionHeading || shown.kind == RecordRowKind::dateHeading) return;
    if (isSelecting() && shown.selectable) {
        seams_.selection.toggle(*scope_, shown.id);
        return;
    }
    // Copied first: opening may replace this list.
    const RecordBrowserRow opened = shown;
    Q_EMIT this->opened(opened);
}

void RecordBrowserList::longPress(int row) {
    if (row < 0 || row >= model_->rowCount() || !scope_ || !model_->row(row).selectable) return;
    seams_.selection.start(*scope_, {model_->row(row).id});
}

// Forgets the press: the handle of the delayed call is released, and without pressedRow_ the
// coming release taps nothing.
void RecordBrowserList::cancelPress() {
    longPressCall_.reset();
    pressedRow_.reset();
    longPressed_ = false;
}

void RecordBrowserList::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QListView::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    cancelPress();
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    // A press on empty space or on a heading leaves pressedRow_ unset, so its release has no
    // effect.
    if (!index.isValid() || !(model_->flags(index) & Qt::ItemIsEnabled)) return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    pressedRow_ = index.row();
    pressPoint_ = point;
    if (scope_ && model_->row(index.row()).selectable) {
        const int row = index.row();
        longPressCall_ = seams_.timers.callAfter(std::chrono::milliseconds(kLongPressMs), [this, row] {
            // Set so that the release ending this press does not also tap, which would toggle the
            // row just selected.
            longPressed_ = true;
            longPress(row);
        });
    }
}

void RecordBrowserList::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // The distance is the sum of both axes: with a start distance of 10, moving 6 across and 5
    // down counts as 11 and ends the press.
    if (pressedRow_ && (point - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) cancelPress();
    QListView::mouseMoveEvent(event);
}

void RecordBrowserList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QListView::mouseReleaseEvent(event);
    // Both values are copied because cancelPress clears them, and the press is cleared before tap,
    // which may lead to this list being replaced.
    const std::optional<int> pressed = pressedRow_;
    const bool longPressed = longPressed_;
    cancelPress();
    const QModelIndex index = indexAt(event->position().toPoint());
    if (pressed && !longPressed && index.isValid() && index.row() == *pressed) tap(*pressed);
}

void RecordBrowserList::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second click of a double click is one more click.
    mousePressEvent(event);
}

void RecordBrowserList::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            tap(row);
            return event->accept();
        case Qt::Key_Space:
            if (row >= 0 && isSelecting() && model_->row(row).selectable) {
                seams_.selection.toggle(*scope_, model_->row(row).id);
            } else {
                // longPress ignores a missing or unselectable row, yet the key is still consumed.
                longPress(row);
            }
            return event->accept();
        case Qt::Key_Escape:
            // Outside a selection, Escape and Delete go on to QListView.
            if (!isSelecting()) break;
            seams_.selection.clear(*scope_);
            return event->accept();
        case Qt::Key_Delete:
            if (!isSelecting()) break;
            Q_EMIT deleteRequested();
            return event->accept();
        case Qt::Key_Backspace:
            Q_EMIT upRequested();
            return event->accept();
        default:
            break;
    }
    QListView::keyPressEvent(event);
}

void RecordBrowserList::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    // A current row is kept; otherwise the first row that is not a heading gives the keyboard a
    // place to start.
    if (currentIndex().isValid()) return;
    for (int i = 0; i < model_->rowCount(); ++i) {
        if (model_->flags(model_->index(i)) & Qt::ItemIsEnabled) {
            selectionModel()->setCurrentIndex(model_->index(i), QItemSelectionModel::NoUpdate);
            return;
        }
    }
}

void RecordBrowserList::paintEvent(QPaintEvent* event) {
    // The painter in paintCards ends when that call returns, before QListView opens its own on the
    // same viewport; two painters cannot be active on one widget.
    paintCards();
    QListView::paintEvent(event);
}

void RecordBrowserList::paintCards() {
    if (model_->rowCount() == 0) return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    // Probes the middle of the top edge to start at the first visible row; if no row is there, the
    // walk starts at row 0.
    const QModelIndex top = indexAt(QPoint(viewport()->width() / 2, 0));
    int lastPainted = -1;
    for (int row = top.isValid() ? top.row() : 0; row < model_->rowCount(); ++row) {
        const QModelIndex index = model_->index(row);
        const QRect shown = visualRect(index);
        if (shown.top() > viewport()->height()) break;
        // Rows of one card follow each other, so remembering the last number is enough to paint a
        // card once however many of its rows are visible.
        if (model_->row(row).card < 0 || model_->row(row).card == lastPainted) continue;
        lastPainted = model_->row(row).card;
        // The span includes rows scrolled out of view, so a card cut by the top of the viewport is
        // still drawn from its real first row.
        const auto [first, last] = model_->cardSpan(row);
        const QRect from = RecordBrowserRowDelegate::contentRect(visualRect(model_->index(first)), model_->index(first));
        const QRect to = RecordBrowserRowDelegate::contentRect(visualRect(model_->index(last)), model_->index(last));
        paintModularCard(painter, QRectF(from.united(to)), modularCardColor(false, false));
    }
}

}  // namespace sk
