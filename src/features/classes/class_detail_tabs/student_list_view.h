#pragma once

#include "features/classes/class_detail_tabs/student_list_model.h"
#include "features/classes/class_detail_tabs/student_list_tile.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QListView>

#include <functional>
#include <memory>

namespace sk {

class ModularListEntry;
class StudentPhotos;

// The students of one class as one item view of StudentListTileDelegate rows; it changes nothing
// itself but tells its owner what the teacher asked.
//
// Mouse: in view mode a click on a row opens the student (the route "/classes/<class id>/
// students/<student id>"); in edit mode a click anywhere on a row but its avatar and edit button
// toggles the selection, the edit button asks to edit the student, and a row dragged by its
// handle asks to move. In both modes a click on the avatar asks to edit the avatar, except while
// its update runs or its photo loads. Keys on the current row: Enter opens it (view mode) or
// toggles it (edit mode), Space toggles it, F2 edits the student, Shift+F2 its avatar, and
// Alt+Up and Alt+Down move it by one row (with drag handles). Escape drops a drag.
class StudentListView final : public QListView {
    Q_OBJECT
public:
    // `navigate` goes to a route; `photos` may be null (code badges only).
    StudentListView(QString classId, std::function<void(const QString& route)> navigate, StudentPhotos* photos,
                    QWidget* parent = nullptr, const AnimationSeams& seams = AnimationSeams::system());
    ~StudentListView() override;

    void setRows(std::vector<StudentListRow> rows);
    void setMode(StudentListMode mode);
    // As tall as its rows, without a scroll bar of its own, for a page that scrolls as a whole.
    void setFitsRows(bool fits);
    // Lets the rows in view enter one after another, the first time there are rows; once per list.
    void playEntryOnce();
    const ModularListEntry& entry() const { return *entry_; }
    StudentListModel* studentModel() const { return model_; }
    StudentListTileDelegate* tileDelegate() const { return delegate_; }
    // Where a part of a row lies in the viewport; empty when the row or the part is not there.
    QRect areaRect(int row, StudentTileArea area) const;
    // The place among the rows a drag over the viewport's `y` would drop at, 0 … rowCount().
    int dropSlotAt(int y) const;
    // The row being dragged, or -1.
    int draggedRow() const { return dragFrom_; }

signals:
    void selectionToggled(const QString& studentId, bool selected);
    void editRequested(const QString& studentId);
    void avatarRequested(const QString& studentId);
    // The row at `fromRow` was dropped at `toSlot` (the place before that row, counted with the
    // dragged row still in its old place), as draftAfterDrag takes them.
    void moveRequested(int fromRow, int toSlot);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;

private:
    void click(int row, StudentTileArea area);
    void toggle(int row);
    void askAvatar(int row);
    void endDrag();
    void followLoading();
    void startEntry();

    QString classId_;
    std::function<void(const QString&)> navigate_;
    StudentListModel* model_;
    StudentListTileDelegate* delegate_;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    ModularListEntry* entry_;
    bool fitsRows_ = false;
    bool entryWanted_ = false;
    std::int64_t startMicros_ = 0;
    QString currentId_;
    int pressRow_ = -1;
    StudentTileArea pressArea_ = StudentTileArea::row;
    QPoint pressAt_;
    int dragFrom_ = -1;
    int dropSlot_ = -1;
};

}  // namespace sk
