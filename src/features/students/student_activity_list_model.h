#pragma once

#include "features/students/student_activity.h"

#include <QAbstractListModel>

#include <functional>
#include <optional>
#include <vector>

namespace sk {

// The rows of a student's activity, made only when first asked for (a view asks for the rows it
// shows), so a long list costs only what is scrolled into view.
class StudentActivityListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using RowMaker = std::function<StudentActivityRow(int row)>;

    explicit StudentActivityListModel(QObject* parent = nullptr);

    // Resets the rows: `count` of them, each made by `make`.
    void setRows(int count, RowMaker make);
    const StudentActivityRow& row(int row) const;
    // How many rows were made so far.
    int madeCount() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    // Display and accessible text: the title; the tooltip: every text of the row.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    RowMaker make_;
    mutable std::vector<std::optional<StudentActivityRow>> rows_;
};

}  // namespace sk
