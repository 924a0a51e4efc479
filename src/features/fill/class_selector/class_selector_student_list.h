#pragma once

#include "features/fill/class_selector/class_selector_student_table_view.h"

#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QStackedWidget;

namespace sk {

class AppTextField;
class ClassSelectorNotice;
class ClassSelectorStudentTableModel;
class MediaProcessingLoadingIndicator;

// What the block shows under its class row: the students of the class, or why there are none.
// With students: the search field (Escape or its clear button empties it), the count of students
// shown with its badge, and the table, or the no-match notice when the search leaves nobody.
class ClassSelectorStudentList final : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, error, noStudents, table, noMatch };

    ClassSelectorStudentList(ClassSelectorStudentTableModel& model, ClassSelectorTableViewSeams seams,
                             QWidget* parent = nullptr);

    // `count` is the number of students shown (after the search).
    void showState(Shown shown, int count);
    Shown shown() const { return shown_; }
    // The search text as the block holds it; the field is left alone while it already says so.
    void setSearchText(const QString& text);

    AppTextField* searchField() const { return search_; }
    ClassSelectorStudentTableView* table() const { return table_; }
    QString countText() const;

signals:
    void searchEdited(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();

    Shown shown_ = Shown::loading;
    int count_ = 0;
    QWidget* searchRow_;
    AppTextField* search_;
    QAction* clearAction_;
    QLabel* countLabel_;
    QLabel* badge_;
    QStackedWidget* stack_;
    ClassSelectorStudentTableView* table_;
    ClassSelectorNotice* noMatch_;
    ClassSelectorNotice* noStudents_;
    QLabel* error_;
    QWidget* loading_;
};

}  // namespace sk
