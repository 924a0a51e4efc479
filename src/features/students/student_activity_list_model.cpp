/*
 * Serves activity rows to a view and builds each one on first use. setRows stores the maker and a
 * list of empty slots; row() fills a slot when it is asked for, and data() and the delegate both
 * read through it, so a row is made once per reset.
 */
#include "features/students/student_activity_list_model.h"

#include <QStringList>

#include <algorithm>

namespace sk {

StudentActivityListModel::StudentActivityListModel(QObject* parent) : QAbstractListModel(parent) {}

void StudentActivityListModel::setRows(int count, RowMaker make) {
    beginResetModel();
    make_ = std::move(make);
    // Every made row is dropped, even when the count is unchanged. A negative count gives an empty
    // list.
    rows_.assign(std::size_t(std::max(count, 0)), std::nullopt);
    endResetModel();
}

const StudentActivityRow& StudentActivityListModel::row(int row) const {
    // The index is not checked here. The returned reference holds until the next setRows.
    std::optional<StudentActivityRow>& slot = rows_[std::size_t(row)];
    if (!slot) slot = make_(row);
    return *slot;
}

int StudentActivityListModel::madeCount() const {
    return int(std::count_if(rows_.begin(), rows_.end(), [](const auto& made) { return made.has_value(); }));
}

int StudentActivityListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant StudentActivityListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) return {};
    const StudentActivityRow& shown = row(index.row());
    if (role != Qt::ToolTipRole) return shown.title;
    QStringList lines{shown.title};
    for (const QString& text : {shown.note, shown.subtitle, shown.trailing, shown.trailingBelow})
        if (!text.isEmpty()) lines << text;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace sk
