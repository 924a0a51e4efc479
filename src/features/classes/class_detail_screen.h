#pragma once

#include "features/classes/class_detail_actions.h"
#include "features/classes/class_detail_menu.h"
#include "features/classes/class_detail_tabs/students_tab.h"
#include "ui/router/page_leave_guard.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;
class QTabBar;

namespace sk {

class AppAnchorMenuButton;
class ClassPackageController;
class ClassDetailSources;
class ClassGroupService;
class DeferredAppBarActions;
class ShellAppBarActionsRegistry;
class StudentService;

// What the class page asks through; all outlive it.
struct ClassDetailScreenSeams {
    ClassGroupService& classes;
    StudentService& students;
    ShellAppBarActionsRegistry& appBar;
    StudentsTabSeams tab;
    // Makes the "History" tab's page.
    std::function<QWidget*(QWidget* parent)> makeHistoryTab;
};

// "/classes/<id>": one class in two tabs, "Students" and "History", with the class's menu at the
// end of the tab strip (hidden in edit mode): "Edit", "Copy students as text", pin or unpin,
// activate or deactivate, "Export" (the class as a classes package, through the save dialog; off
// while one is saved), archive or restore, and
// "Delete". While the students tab is in edit mode and shown, the app bar holds its "Cancel" and
// "Save". It announces a class just created once, when it opens for it. Leaving the page with
// unsaved edits asks "Discard changes?". Keys: Ctrl+E starts editing, Ctrl+S saves the edits and
// Escape cancels them.
class ClassDetailScreen final : public QWidget, public PageLeaveGuard {
    Q_OBJECT
public:
    ClassDetailScreen(std::unique_ptr<ClassDetailSources> sources, ClassDetailScreenSeams seams,
                      QWidget* parent = nullptr);
    ~ClassDetailScreen() override;

    const QString& routePath() const { return routePath_; }
    StudentsTab* studentsTab() const { return students_; }
    QWidget* historyTab() const { return history_; }
    QTabBar* tabBar() const { return tabs_; }
    AppAnchorMenuButton* menuButton() const { return menu_; }
    // The app bar buttons as last registered.
    const QString& appliedAppBarSignature() const;

    // What the menu runs; archive, restore and delete ask first.
    void choose(ClassMenuAction action);

    QCoro::Task<LeaveAnswer> canLeave() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildHeader();
    void showClass();
    void followStudents();
    void syncAppBar();
    ClassDetailAppBarInputs appBarInputs() const;
    std::optional<ShellAppBarActions> appBarActions();
    void confirmArchived(bool archived);
    void confirmDelete();

    std::unique_ptr<ClassDetailSources> sources_;
    ClassDetailScreenSeams seams_;
    ClassDetailActions actions_;
    QString routePath_;
    QTabBar* tabs_;
    AppAnchorMenuButton* menu_;
    QStackedWidget* pages_;
    StudentsTab* students_;
    QWidget* history_;
    DeferredAppBarActions* appBar_;
    ClassPackageController* packages_ = nullptr;
};

}  // namespace sk
