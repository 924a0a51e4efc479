#pragma once

#include <QAbstractTableModel>
#include <QColor>

namespace sk {

class TransitEditTableController;

// The edit-table page's grid over its state holder: "NO", "NAMA", the page's subtopics by label
// and "TP", one row per student. The subtopic and TP cells are editable; an invalid one shows in
// the error colour on an error tint.
class TransitEditTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kFirstEditableColumn = 2;

    explicit TransitEditTableModel(TransitEditTableController& page, QObject* parent = nullptr);

    void setErrorColour(const QColor& colour) { error_ = colour; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    TransitEditTableController& page_;
    QColor error_ = Qt::red;
};

}  // namespace sk
