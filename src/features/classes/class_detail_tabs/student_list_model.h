#pragma once

#include "domain/entities/class_group.h"

#include <QAbstractListModel>

#include <vector>

namespace sk {

// One student row of the students tab as the tab hands it over: the student, whether it is
// selected (edit mode) and whether an update of its avatar is running.
struct StudentListRow {
    Student student;
    bool selected = false;
    bool avatarProcessing = false;

    bool operator==(const StudentListRow&) const = default;
};

// How every row shows: in view mode, or in edit mode with or without drag handles.
struct StudentListMode {
    bool editMode = false;
    bool dragHandles = false;

    bool operator==(const StudentListMode&) const = default;
};

// The rows of the students list, for its delegate. The name is the display text; the accessible
// text adds the code and the badges, the accessible description the row's actions and their keys.
// New rows with the same ids in the same order change in place, so the current row and the
// scroll position stay.
class StudentListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(std::vector<StudentListRow> rows);
    void setMode(StudentListMode mode);
    const StudentListRow& row(int at) const { return rows_[static_cast<std::size_t>(at)]; }
    const StudentListMode& mode() const { return mode_; }
    // The row of the student; -1 when it is not listed.
    int rowOf(const QString& studentId) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<StudentListRow> rows_;
    StudentListMode mode_;
};

}  // namespace sk
