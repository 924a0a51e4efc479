/*
 * Shows a class's students as a list and turns mouse and key input into signals or a route,
 * leaving changes to the rows to its owner. A press records the row and part hit; the release then
 * clicks that part or, if the handle was dragged far enough, requests a move. Several keys end in
 * the same click, toggle and askAvatar. Clicks, tooltips and the drop line all start from
 * visualRect, so they follow scrolling and layout. A frame ticker repaints the viewport while an
 * avatar loads, and dragFrom_ and dropSlot_ carry a drag from the move events to paintEvent.
 */
#include "features/classes/class_detail_tabs/student_list_view.h"

#include "core/time/clock.h"
#include "ui/lists/modular_list_entry.h"
#include "ui/tags/student_photos.h"
#include "ui/theme/theme_installer.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace sk {

StudentListView::StudentListView(QString classId, std::function<void(const QString& route)> navigate,
                                 StudentPhotos* photos, QWidget* parent, const AnimationSeams& seams)
    : QListView(parent),
      classId_(std::move(classId)),
      navigate_(std::move(navigate)),
      model_(new StudentListModel(this)),
      delegate_(new StudentListTileDelegate(this)),
      clock_(seams.clock),
      ticker_(seams.makeTicker()),
      entry_(new ModularListEntry(*viewport(), seams)) {
    delegate_->setPhotos(photos);
    delegate_->setEntry(entry_);
    setModel(model_);
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // The loading looks count their time from here, so all avatars share one phase: a frame
    // 1,500,000 microseconds later passes 1500 ms to the delegate.
    startMicros_ = clock_->now().microsecondsSinceEpoch();
    connect(ticker_.get(), &FrameTicker::frame, this, [this] {
        delegate_->setAnimationMs((clock_->now().microsecondsSinceEpoch() - startMicros_) / 1000);
        viewport()->update();
    });
    // A photo arrives without touching the model, so the repaint has to be asked for here;
    // followLoading then stops the ticker once no avatar is loading.
    if (photos) {
        connect(photos, &StudentPhotos::changed, this, [this] {
            viewport()->update();
            followLoading();
        });
    }
    // A row whose code comes or goes changes height.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { scheduleDelayedItemsLayout(); });
    // A reset invalidates the current index, so the student's id is kept while the old rows can
    // still be read.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        currentId_ = currentIndex().isValid() ? model_->row(currentIndex().row()).student.id : QString();
    });
    // Connected after setModel, so it runs after the view's own reset has cleared the current
    // index. The student may now sit in another row, hence the lookup by id; if it is gone,
    // setRows falls back to the first row.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        const int row = model_->rowOf(currentId_);
        if (row >= 0) setCurrentIndex(model_->index(row));
    });
}

StudentListView::~StudentListView() = default;

void StudentListView::setRows(std::vector<StudentListRow> rows) {
    model_->setRows(std::move(rows));
    // The keys act on the current row, so a list with rows is given one.
    if (!currentIndex().isValid() && model_->rowCount() > 0) setCurrentIndex(model_->index(0));
    followLoading();
    startEntry();
}

void StudentListView::setFitsRows(bool fits) {
    fitsRows_ = fits;
    setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    updateGeometries();
}

void StudentListView::updateGeometries() {
    QListView::updateGeometries();
    if (!fitsRows_) return;
    const int height = std::max(0, contentsSize().height()) + 2 * frameWidth();
    // setFixedHeight resizes the view, which leads Qt back into updateGeometries; the comparison
    // ends that circle once the height fits.
    if (minimumHeight() != height || maximumHeight() != height) setFixedHeight(height);
}

void StudentListView::playEntryOnce() {
    entryWanted_ = true;
    startEntry();
}

// Reached from both setRows and playEntryOnce, so it does not matter whether the rows or the
// request comes first. The count passed on is 5 for 5 rows and 12 for 30.
void StudentListView::startEntry() {
    constexpr int kRowsEntering = 12;  // about as many as a window shows
    if (entryWanted_ && model_->rowCount() > 0 && !model_->mode().editMode)
        entry_->start(std::min(model_->rowCount(), kRowsEntering), kListItemEntry, 1);
}

void StudentListView::setMode(StudentListMode mode) {
    // A mode without drag handles has no use for a drag under way, so it is dropped before the
    // model switches.
    if (!mode.editMode || !mode.dragHandles) endDrag();
    model_->setMode(mode);
}

QRect StudentListView::areaRect(int row, StudentTileArea area) const {
    if (row < 0 || row >= model_->rowCount()) return {};
    return StudentListTileDelegate::areaRect(visualRect(model_->index(row)), area, model_->mode());
}

// The middle of each row divides the slots. With 60-pixel rows from 0, the first middle is 29 and
// the second 89, so y = 20 gives slot 0 and y = 40 gives slot 1; below the last middle the slot is
// rowCount().
int StudentListView::dropSlotAt(int y) const {
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (y < visualRect(model_->index(row)).center().y()) return row;
    }
    return model_->rowCount();
}

// The ticker runs only while some avatar is loading, so an idle list does not repaint on every
// frame.
void StudentListView::followLoading() {
    bool loading = false;
    for (int row = 0; row < model_->rowCount() && !loading; ++row) loading = delegate_->avatarPhoto(model_->row(row)).loading;
    if (loading) {
        ticker_->start();
    } else {
        ticker_->stop();
    }
}

void StudentListView::click(int row, StudentTileArea area) {
    const StudentListMode& mode = model_->mode();
    // The avatar comes first because it acts alike in both modes. Of the other parts, view mode
    // lets each open the student, while in edit mode the row, the checkbox and an undragged handle
    // go on to toggle.
    if (area == StudentTileArea::avatar) return askAvatar(row);
    if (!mode.editMode) {
        if (navigate_) navigate_(QStringLiteral("/classes/%1/students/%2").arg(classId_, model_->row(row).student.id));
        return;
    }
    if (area == StudentTileArea::editButton) {
        Q_EMIT editRequested(model_->row(row).student.id);
        return;
    }
    toggle(row);
}

void StudentListView::toggle(int row) {
    const StudentListRow& shown = model_->row(row);
    // Only announces the opposite of what the row shows; the row itself changes when the owner
    // passes new rows.
    Q_EMIT selectionToggled(shown.student.id, !shown.selected);
}

void StudentListView::askAvatar(int row) {
    const StudentListRow& shown = model_->row(row);
    if (delegate_->avatarTakesClicks(shown)) Q_EMIT avatarRequested(shown.student.id);
}

void StudentListView::endDrag() {
    if (dragFrom_ < 0) return;
    dragFrom_ = -1;
    dropSlot_ = -1;
    viewport()->update();
}

void StudentListView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    pressRow_ = index.isValid() && event->button() == Qt::LeftButton ? index.row() : -1;
    if (pressRow_ >= 0) {
        // The part is remembered because a release counts as a click only on the same part of the
        // same row.
        pressArea_ = StudentListTileDelegate::areaAt(visualRect(index), at, model_->mode());
        pressAt_ = at;
    }
    QListView::mousePressEvent(event);
}

void StudentListView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (pressRow_ >= 0 && pressArea_ == StudentTileArea::dragHandle && (event->buttons() & Qt::LeftButton)) {
        // The handle starts a drag only past the platform's drag distance; a smaller wobble
        // remains a click and toggles the row.
        if (dragFrom_ < 0 && (at - pressAt_).manhattanLength() >= QApplication::startDragDistance()) dragFrom_ = pressRow_;
        if (dragFrom_ >= 0) {
            dropSlot_ = dropSlotAt(at.y());
            viewport()->update();
            return;
        }
    }
    QListView::mouseMoveEvent(event);
}

void StudentListView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || pressRow_ < 0) return;
    const int pressed = pressRow_;
    pressRow_ = -1;
    if (dragFrom_ >= 0) {
        // endDrag sets both fields to -1, so they are copied first. The slots on either side of
        // the dragged row change nothing: row 2 dropped at slot 2 or 3 stays where it is, and no
        // move is requested.
        const int from = dragFrom_;
        const int slot = dropSlot_;
        endDrag();
        if (slot != from && slot != from + 1) Q_EMIT moveRequested(from, slot);
        return;
    }
    const QModelIndex index = indexAt(at);
    if (!index.isValid() || index.row() != pressed) return;
    const StudentTileArea area = StudentListTileDelegate::areaAt(visualRect(index), at, model_->mode());
    if (area == pressArea_) click(index.row(), area);
}

void StudentListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second click is one more click (a double click toggles twice in edit mode).
    mousePressEvent(event);
}

void StudentListView::keyPressEvent(QKeyEvent* event) {
    const int row = currentIndex().row();
    const StudentListMode& mode = model_->mode();
    const int key = event->key();
    // Qt marks the keypad's Enter with KeypadModifier, which would make the comparisons with
    // NoModifier fail.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Escape && dragFrom_ >= 0) return endDrag();
    if (row >= 0) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
            return click(row, StudentTileArea::row);
        }
        if (key == Qt::Key_Space && mode.editMode && modifiers == Qt::NoModifier) return toggle(row);
        if (key == Qt::Key_F2 && modifiers == Qt::ShiftModifier) return askAvatar(row);
        if (key == Qt::Key_F2 && modifiers == Qt::NoModifier && mode.editMode) {
            Q_EMIT editRequested(model_->row(row).student.id);
            return;
        }
        // Slots are counted with the row still in place, so row 3 moves down with slot 5, since
        // slot 4 is its own lower edge, and up with slot 2.
        if (mode.editMode && mode.dragHandles && modifiers == Qt::AltModifier) {
            if (key == Qt::Key_Up && row > 0) return Q_EMIT moveRequested(row, row - 1);
            if (key == Qt::Key_Down && row + 1 < model_->rowCount()) return Q_EMIT moveRequested(row, row + 2);
        }
    }
    QListView::keyPressEvent(event);
}

bool StudentListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid()) {
            const StudentTileArea area = StudentListTileDelegate::areaAt(visualRect(index), help->pos(), model_->mode());
            // Only parts that respond to a click get a tooltip, so the avatar loses its own while
            // it takes no clicks.
            const bool offered =
                area != StudentTileArea::row &&
                (area != StudentTileArea::avatar || delegate_->avatarTakesClicks(model_->row(index.row())));
            if (offered) {
                QToolTip::showText(help->globalPos(), StudentListTileDelegate::areaText(area), this);
                return true;
            }
        }
        QToolTip::hideText();
        return true;
    }
    return QListView::viewportEvent(event);
}

void StudentListView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    if (dragFrom_ < 0 || dropSlot_ < 0) return;
    // Where the dragged row would land: a line in the primary colour in the gap before that row.
    const int rows = model_->rowCount();
    const QRect before = dropSlot_ < rows ? visualRect(model_->index(dropSlot_)) : QRect();
    const QRect last = visualRect(model_->index(rows - 1));
    // Both cases aim at the middle of the 8-pixel gap. A row starting at 60 gives 56, and a last
    // row covering 0 to 59 also gives 56, because QRect's bottom is the last pixel inside.
    const int y = dropSlot_ < rows ? before.top() - 4 : last.bottom() - 3;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(installedColorScheme().primary, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(8, y), QPointF(viewport()->width() - 8, y));
    QColor veil = installedColorScheme().primary;
    veil.setAlpha(36);
    // Stops 8 pixels short so that the veil covers the card and not the gap below it.
    painter.fillRect(visualRect(model_->index(dragFrom_)).adjusted(0, 0, 0, -8), veil);
}

}  // namespace sk
