/*
 * Holds the built timeline items as rows and answers views by role, while the delegate takes whole
 * items through item().
 */
#include "features/classes/class_detail_tabs/class_timeline_list_model.h"

namespace sk {

ClassTimelineListModel::ClassTimelineListModel(QObject* parent) : QAbstractListModel(parent) {}

void ClassTimelineListModel::setItems(std::vector<ClassTimelineItem> items) {
    // Time labels are compared too, so one that has aged counts as a change. Equal items skip the
    // reset, which would cost the view its selection.
    if (items == items_) return;
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

int ClassTimelineListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a row has no children.
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant ClassTimelineListModel::data(const QModelIndex& index, int role) const {
    // item() doesn't check its range; this keeps invalid or out-of-range rows away from it.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const ClassTimelineItem& shown = item(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return shown.title;
        case Qt::ToolTipRole: return shown.title + QLatin1Char('\n') + shown.subtitle + QLatin1Char('\n') + shown.timeLabel;
        case timeLabelRole: return shown.timeLabel;
        case subtitleRole: return shown.subtitle;
        case recordIdRole: return shown.recordId;
        default: return {};
    }
}

}  // namespace sk
