#pragma once

#include "features/students/student_activity.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QToolButton;

namespace sk {

class AppAnchorMenuButton;
class EmptyState;
class StudentActivityListModel;

// "All Records - <name>": every saved record of a student as it was when the dialog opened, with a
// title search, four orders ("Sort") and a choice of forms ("Filter", with the number chosen on
// its button, each choice also a chip that removes it, and "Clear filters"). Choosing a record
// (a click, or Enter on it) closes the dialog with it as chosenRecordId(); the close button and
// Escape close it with none. Rows are made as they scroll into view.
class ViewAllRecordsDialog final : public QDialog {
    Q_OBJECT
public:
    // The value of the "Clear filters" entry of the filter menu.
    static const QString kClearFilters;

    ViewAllRecordsDialog(SavedRecordList records, QString studentId, const QString& displayName,
                         QList<TransitTable> transitTables, QWidget* parent = nullptr);
    ~ViewAllRecordsDialog() override;

    const StudentRecordsQuery& query() const { return query_; }
    const SavedRecordList& shownRecords() const { return shown_; }
    const QString& chosenRecordId() const { return chosen_; }

    // What the menus, the chips and the search field do.
    void setSearch(const QString& text);
    void setSort(StudentRecordSort sort);
    void toggleTemplate(const QString& templateId);
    void clearTemplates();
    void choose(int row);

    QLineEdit* searchField() const { return search_; }
    AppAnchorMenuButton* sortMenu() const { return sort_; }
    AppAnchorMenuButton* filterMenu() const { return filter_; }
    // The chips of the chosen forms, in the order chosen.
    QList<QToolButton*> chips() const;
    // The number on the filter button; 0 shows none.
    int filterBadge() const { return int(query_.templateIds.size()); }
    QLabel* countLabel() const { return count_; }
    QListView* list() const { return list_; }
    StudentActivityListModel* model() const { return model_; }
    EmptyState* emptyState() const { return empty_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildToolRow();
    void showQuery();
    void showMenus();
    void showChips();

    SavedRecordList records_;
    QString studentId_;
    QList<TransitTable> transitTables_;
    StudentRecordsQuery query_;
    SavedRecordList shown_;
    QString chosen_;
    QLineEdit* search_;
    AppAnchorMenuButton* sort_;
    AppAnchorMenuButton* filter_;
    QToolButton* filterTrigger_;
    QWidget* chipRow_;
    QList<QToolButton*> chips_;
    QLabel* count_;
    QStackedWidget* body_;
    StudentActivityListModel* model_;
    QListView* list_;
    EmptyState* empty_;
};

}  // namespace sk
