#pragma once

#include "domain/entities/class_group.h"
#include "features/classes/class_detail_tabs/student_order_rules.h"
#include "ui/lists/sort_options.h"

#include <QDialog>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;

namespace sk {

class AppNotificationService;
class DesktopSeam;

// The five orders of the students tab's sort menu with their labels and icons, in the installed
// language ("Class order", "Name (A-Z)", "Name (Z-A)", "Code (Asc)", "Code (Desc)"); each value is
// the StudentSortOption as an int.
std::vector<ToolbarSortOption> studentSortToolbarOptions();

// "Sort students": one choice per order of the active students, "Name (A-Z)" first and chosen;
// the two "Student ID" choices only when `offerStudentIds` (every student has a code), else a note
// saying why. Up and Down move between the choices, Enter sorts, Escape cancels.
class SortStudentsDialog final : public QDialog {
    Q_OBJECT
public:
    explicit SortStudentsDialog(bool offerStudentIds, QWidget* parent = nullptr);

    // The chosen order once "Sort" accepted the dialog.
    const std::optional<BulkStudentSortOption>& result() const { return result_; }
    // The choice of an option; null when it is not offered.
    QRadioButton* choice(BulkStudentSortOption option) const;
    QLabel* studentIdNote() const { return note_; }
    QPushButton* sortButton() const { return sort_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    std::map<BulkStudentSortOption, QRadioButton*> choices_;
    QLabel* note_ = nullptr;
    QPushButton* sort_;
    QPushButton* cancel_;
    std::optional<BulkStudentSortOption> result_;
};

// The edit mode's "Sort students": asks through the desktop over the live list and, when the
// teacher sorts and `parent` is still there, answers the sorted draft and tells them "Student order
// updated. Save changes to keep it." (nothing is stored). None when cancelled or gone meanwhile.
std::optional<QStringList> showSortStudentsDialog(QWidget* parent, DesktopSeam& desktop,
                                                  AppNotificationService& notifications,
                                                  const std::vector<Student>& live,
                                                  const std::optional<QStringList>& draft);

}  // namespace sk
