#pragma once

#include <QListView>
#include <QStringList>
#include <QStringListModel>

namespace sk {

// The item texts of a paste or import preview, one row each with its text and a close button
// ("Remove") at its end. A click on the button, or Delete on the current row, asks the owner
// through removeRequested; the view changes nothing itself.
class GroupItemPreviewList final : public QListView {
    Q_OBJECT
public:
    explicit GroupItemPreviewList(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QStringList items() const { return model_->stringList(); }
    // Where a row's remove button lies.
    QRect removeButtonRect(int row) const;

signals:
    void removeRequested(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QStringListModel* model_;
};

}  // namespace sk
