#pragma once

#include "features/classes/class_detail_tabs/class_timeline.h"

#include <QAbstractListModel>

#include <vector>

namespace sk {

// The items of a class timeline, one row each, for the history tab's list.
class ClassTimelineListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { timeLabelRole = Qt::UserRole + 1, subtitleRole, recordIdRole };

    explicit ClassTimelineListModel(QObject* parent = nullptr);

    // Resets the rows when the items differ from those shown.
    void setItems(std::vector<ClassTimelineItem> items);
    const ClassTimelineItem& item(int row) const { return items_[std::size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    // Display: the title; the three roles above; the tooltip: title, subtitle and time.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<ClassTimelineItem> items_;
};

}  // namespace sk
