#pragma once

#include "application/import/pending_student.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <vector>

namespace sk {

struct StudentAvatarLook;

// How a list of pending students shows its rows: the avatar's radius, and whether a row shows the
// code, the "Inactive" chip and an edit button besides its remove button.
struct PendingStudentRowLook {
    double avatarRadius = 20;
    bool editable = true;

    int rowHeight() const;
};

// The avatar of a pending student: its seeds, with the generated default colour as the stored one.
StudentAvatarLook pendingStudentAvatarLook(const PendingStudent& student, double radius);

// The students as rows (the name as display text).
class PendingStudentListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setStudents(std::vector<PendingStudent> students);
    const PendingStudent& student(int row) const { return students_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<PendingStudent> students_;
};

// Paints a row: the avatar, the name, the code beneath it, the "Inactive" chip, and the row's
// buttons at its end (edit, then remove).
class PendingStudentDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    PendingStudentDelegate(PendingStudentRowLook look, QObject* parent = nullptr);

    enum class Button { none, edit, remove };
    // Where the row's buttons are.
    QRect buttonRect(const QRect& row, Button button) const;
    Button buttonAt(const QRect& row, const QPoint& point) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    PendingStudentRowLook look_;
};

// The pending students of the class create screen and of the paste and import previews, as one
// item view. A click on a row's button, or Delete (remove) and Enter or F2 (edit) on the current
// row, asks the owner through the signals; the view changes nothing itself. With the actions off
// (while a creation runs) it asks nothing.
class PendingStudentListView final : public QListView {
    Q_OBJECT
public:
    explicit PendingStudentListView(PendingStudentRowLook look, QWidget* parent = nullptr);

    void setStudents(std::vector<PendingStudent> students);
    void setActionsEnabled(bool enabled) { actionsEnabled_ = enabled; }
    // Grows with its rows up to `maxRows`, then scrolls.
    void fitRows(int maxRows);
    PendingStudentListModel* studentModel() const { return model_; }
    PendingStudentDelegate* studentDelegate() const { return delegate_; }

signals:
    void editRequested(int row);
    void removeRequested(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    PendingStudentRowLook look_;
    PendingStudentListModel* model_;
    PendingStudentDelegate* delegate_;
    bool actionsEnabled_ = true;
    int maxRows_ = 0;
};

}  // namespace sk
