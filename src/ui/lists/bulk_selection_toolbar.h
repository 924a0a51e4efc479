#pragma once

#include "ui/lists/bulk_selection_toolbar_state.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace sk {

// The row shown while items are selected: "Cancel", the count ("3 selected"), the select-all
// toggle and "Delete Selected". It owns nothing and reports each press as a signal.
class BulkSelectionToolbar final : public QWidget {
    Q_OBJECT
public:
    explicit BulkSelectionToolbar(QWidget* parent = nullptr);

    void setSelection(int selectedCount, bool allSelected, bool selectAllAllowed);

    QPushButton* cancelButton() const { return cancel_; }
    QToolButton* toggleButton() const { return toggle_; }
    QPushButton* deleteButton() const { return delete_; }
    QString countText() const;

signals:
    void cancelRequested();
    void toggleAllRequested();
    void deleteRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    int count_ = 0;
    BulkSelectionToolbarState state_;
    QPushButton* cancel_;
    QLabel* count_label_;
    QToolButton* toggle_;
    QPushButton* delete_;
};

}  // namespace sk
