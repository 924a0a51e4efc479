#pragma once

#include "features/students/student_activity.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

#include <functional>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

namespace sk {

class Clock;
class DesktopSeam;
class EmptyState;
class StudentActivityListModel;
class StudentDetailSources;

// What the section asks through; all outlive it.
struct StudentRecentActivitySeams {
    StudentDetailSources& sources;
    DesktopSeam& desktop;  // runs the "View All" dialog
    const Clock& clock;
    std::function<void(const QString& route)> navigate;
    AnimationSeams animation = AnimationSeams::system();
};

// "Recent Activity" on a student's page: the newest four of the student's records and log
// entries, followed live, under a count of the student's saved records; "View All" once there are
// more than four records. A record opens "/records/<id>" (a click, or Enter on it); an entry
// opens nothing. Placeholder rows while either source loads; an invitation when there is nothing.
class StudentRecentActivitySection final : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, entries, empty };

    StudentRecentActivitySection(StudentRecentActivitySeams seams, QWidget* parent = nullptr);
    ~StudentRecentActivitySection() override;

    // The name the "View All" dialog is titled with.
    void setStudentName(const QString& name);
    Shown shown() const;
    const StudentRecentActivity& activity() const { return activity_; }

    // Opens the dialog of all records; a record chosen there is opened.
    void viewAll();
    void open(int row);

    QLabel* countLabel() const { return count_; }
    QPushButton* viewAllButton() const { return viewAll_; }
    QListView* list() const { return list_; }
    StudentActivityListModel* model() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildLoading();
    void buildEmpty();
    void showActivity();
    void retranslate();

    StudentRecentActivitySeams seams_;
    QString studentName_;
    StudentRecentActivity activity_;
    QLabel* title_;
    QLabel* count_;
    QWidget* countPlaceholder_;
    QPushButton* viewAll_;
    QStackedWidget* body_;
    QWidget* loading_;
    StudentActivityListModel* model_;
    QListView* list_;
    EmptyState* empty_ = nullptr;
};

}  // namespace sk
