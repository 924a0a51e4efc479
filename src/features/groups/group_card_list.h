#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QString>

#include <vector>

namespace sk {

// One card of the group page's tabs: an item with its position, or a form field that uses the
// group with the form's icon, its "Archived" tag and a chevron.
struct GroupCardRow {
    QString position;  // "1", "2", ... in a circle; empty: the form icon
    QString title;
    QString subtitle;  // empty: none
    bool archived = false;
    bool opens = false;  // a chevron: activating the card leads somewhere

    bool operator==(const GroupCardRow&) const = default;
};

class GroupCardListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(std::vector<GroupCardRow> rows);
    const GroupCardRow& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<GroupCardRow> rows_;
};

// The cards of a tab as one item view, 8 apart, scrolling by itself. A click, or Enter on the
// current card, on one that opens emits opened.
class GroupCardList final : public QListView {
    Q_OBJECT
public:
    explicit GroupCardList(QWidget* parent = nullptr);

    void setRows(std::vector<GroupCardRow> rows);
    GroupCardListModel* cardModel() const { return model_; }
    // The text of the "Archived" tag, in the language of the moment.
    void setArchivedLabel(const QString& label);

signals:
    void opened(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    GroupCardListModel* model_;
};

}  // namespace sk
