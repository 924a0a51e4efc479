/*
 * Presents the controller's students and cells as a flat table and keeps no cell data of its own,
 * only the error colour. Views read through data and headerData; an edit goes through setData to
 * the controller, whose changed signal then makes the views read the grid again. Columns 0 and 1
 * are fixed, so the controller's column index is the model's minus kFirstEditableColumn.
 */
#include "features/transit/transit_edit_table_model.h"

#include "state/transit/transit_edit_table_controller.h"

#include <QFont>

namespace sk {

TransitEditTableModel::TransitEditTableModel(TransitEditTableController& page, QObject* parent)
    : QAbstractTableModel(parent), page_(page) {
    connect(&page_, &TransitEditTableController::changed, this, [this] {
        // Repaints the whole grid, since the signal does not say which cell changed. With no rows
        // the last index would be row -1, so nothing is emitted.
        if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
}

int TransitEditTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : int(page_.students().size());
}

int TransitEditTableModel::columnCount(const QModelIndex& parent) const {
    // With 3 editable columns this gives 5, and model column 4 is then editable column 2.
    return parent.isValid() ? 0 : kFirstEditableColumn + int(page_.editableColumnCount());
}

QVariant TransitEditTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const int column = index.column();
    if (column < kFirstEditableColumn) {
        const auto& student = page_.students()[size_t(row)];
        switch (role) {
            case Qt::DisplayRole:
                // sortOrder counts from zero: 0 is shown as "1."
                return column == 0 ? QString::number(student.sortOrder + 1) + QLatin1Char('.') : student.displayName;
            case Qt::TextAlignmentRole:
                return int(column == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            case Qt::FontRole: {
                QFont font;
                font.setWeight(QFont::DemiBold);
                return font;
            }
            default: return {};
        }
    }
    const int editable = column - kFirstEditableColumn;
    const bool invalid = page_.isInvalid(row, editable);
    switch (role) {
        case Qt::DisplayRole:
        // Display and edit share the same text, so an editor opens with exactly what the cell
        // shows, even when it is invalid.
        case Qt::EditRole: return page_.state().cells.at(row).at(editable).text;
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        case Qt::ForegroundRole: return invalid ? QVariant(error_) : QVariant();
        case Qt::BackgroundRole: {
            if (!invalid) return {};
            QColor tint = error_;
            tint.setAlphaF(0.14f);
            return tint;
        }
        default: return {};
    }
}

QVariant TransitEditTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == 0) return QStringLiteral("NO");
    if (section == 1) return QStringLiteral("NAMA");
    const int editable = section - kFirstEditableColumn;
    // The TP column is tested first, so the subtopic list is indexed only for the other columns.
    return page_.isTpColumn(editable) ? QStringLiteral("TP") : page_.subtopics().at(editable).label;
}

Qt::ItemFlags TransitEditTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() < kFirstEditableColumn ? base : base | Qt::ItemIsEditable;
}

bool TransitEditTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() < kFirstEditableColumn) return false;
    // No dataChanged is emitted here; views are told when the controller signals changed.
    page_.setCellText(index.row(), index.column() - kFirstEditableColumn, value.toString());
    return true;
}

}  // namespace sk
