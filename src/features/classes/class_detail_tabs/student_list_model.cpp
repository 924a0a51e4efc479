/*
 * Feeds the students list with rows and a shared display mode. setRows chooses between a full
 * reset and an in-place change by comparing ids, and setMode announces a change for every row. The
 * delegate reads whole rows through row() and mode(), while data() serves text and accessibility
 * only.
 */
#include "features/classes/class_detail_tabs/student_list_model.h"

#include "features/classes/class_detail_tabs/student_list_tile.h"

#include <QStringList>

#include <algorithm>

namespace sk {
namespace {

// Order and length count: [a, b] against [b, a] or [a] is different. The four-iterator form of
// std::equal is what makes unequal lengths compare safely.
bool sameIds(const std::vector<StudentListRow>& a, const std::vector<StudentListRow>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const StudentListRow& x, const StudentListRow& y) { return x.student.id == y.student.id; });
}

}  // namespace

void StudentListModel::setRows(std::vector<StudentListRow> rows) {
    if (rows == rows_) return;
    if (!sameIds(rows, rows_)) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    // Rows whose code comes or goes change height, which the view reads again on a change of data.
    rows_ = std::move(rows);
    // The whole range is announced, even if one row changed, and without roles, so all roles count
    // as changed.
    if (!rows_.empty()) Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

void StudentListModel::setMode(StudentListMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    // The last index would be row -1 in an empty list, hence the check.
    if (!rows_.empty()) Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

int StudentListModel::rowOf(const QString& studentId) const {
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [&studentId](const StudentListRow& row) { return row.student.id == studentId; });
    return found == rows_.end() ? -1 : int(found - rows_.begin());
}

int StudentListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent answers 0.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant StudentListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const StudentListRow& shown = row(index.row());
    const Student& student = shown.student;
    switch (role) {
        case Qt::DisplayRole: return student.displayName;
        // Example: an inactive, pinned Ana with code " B7 " reads "Ana, B7, Inactive, Pinned". A
        // code of blanks only is left out, and a selection left set outside edit mode isn't read
        // out.
        case Qt::AccessibleTextRole: {
            QStringList parts{student.displayName};
            if (student.studentCode && !student.studentCode->trimmed().isEmpty()) parts << student.studentCode->trimmed();
            if (!student.isActive) parts << StudentListTileDelegate::tr("Inactive");
            if (student.isPinned) parts << StudentListTileDelegate::tr("Pinned");
            if (mode_.editMode && shown.selected) parts << StudentListTileDelegate::tr("Selected");
            return parts.join(QStringLiteral(", "));
        }
        // In view mode only the avatar action is listed; edit mode adds select and edit before it,
        // and the drag keys after it when handles show.
        case Qt::AccessibleDescriptionRole: {
            QStringList actions;
            if (mode_.editMode) {
                actions << StudentListTileDelegate::areaText(StudentTileArea::checkbox) + QStringLiteral(" (Space)")
                        << StudentListTileDelegate::areaText(StudentTileArea::editButton) + QStringLiteral(" (F2)");
            }
            actions << StudentListTileDelegate::tr("Edit avatar") + QStringLiteral(" (Shift+F2)");
            if (mode_.editMode && mode_.dragHandles) {
                actions << StudentListTileDelegate::areaText(StudentTileArea::dragHandle) +
                               QStringLiteral(" (Alt+Up, Alt+Down)");
            }
            return actions.join(QStringLiteral(", "));
        }
        default: return {};
    }
}

}  // namespace sk
