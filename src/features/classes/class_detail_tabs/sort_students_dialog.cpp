/*
 * Supplies the sort menu's options and runs the dialog that reorders the active students.
 * showSortStudentsDialog decides from the live list whether ID sorting is offered, runs the dialog
 * through the desktop seam, then turns the chosen option into a new draft of ids. The choice
 * travels as an int button id from the radio group to result_, which is set only by the Sort
 * button.
 */
#include "features/classes/class_detail_tabs/sort_students_dialog.h"

#include "state/notifications/app_notification_service.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QButtonGroup>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sk {

// Labels use the dialog's translation context, so "Name (A-Z)" has one translation for both the
// menu and the dialog.
std::vector<ToolbarSortOption> studentSortToolbarOptions() {
    const auto option = [](StudentSortOption value, const QString& label, const char* icon) {
        return ToolbarSortOption{int(value), label, QString::fromLatin1(icon)};
    };
    return {option(StudentSortOption::classOrder, SortStudentsDialog::tr("Class order"), "reorder"),
            option(StudentSortOption::nameAsc, SortStudentsDialog::tr("Name (A-Z)"), "sort_by_alpha"),
            option(StudentSortOption::nameDesc, SortStudentsDialog::tr("Name (Z-A)"), "sort_by_alpha"),
            option(StudentSortOption::codeAsc, SortStudentsDialog::tr("Code (Asc)"), "push_pin"),
            option(StudentSortOption::codeDesc, SortStudentsDialog::tr("Code (Desc)"), "push_pin")};
}

SortStudentsDialog::SortStudentsDialog(bool offerStudentIds, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Sort students"));
    setMinimumWidth(380);
    auto* column = dialogColumn(*this, 16);
    column->addWidget(dialogText(windowTitle(), DialogTextStyle::title, this));

    auto* content = new QWidget;
    auto* choices = new QVBoxLayout(content);
    choices->setContentsMargins(0, 0, 0, 0);
    choices->setSpacing(8);
    choices->addWidget(dialogText(
        tr("Reorder active students only. Pinned and inactive students stay in place."), DialogTextStyle::body, content));
    // The group gives each radio its option's int value as id, which the Sort handler casts back.
    // Options must therefore keep distinct, non-negative values, as checkedId uses -1 for none.
    auto* group = new QButtonGroup(this);
    const auto addChoice = [&](BulkStudentSortOption option, const QString& label) {
        auto* radio = new QRadioButton(label, content);
        group->addButton(radio, int(option));
        choices->addWidget(radio);
        choices_[option] = radio;
    };
    addChoice(BulkStudentSortOption::nameAsc, tr("Name (A-Z)"));
    addChoice(BulkStudentSortOption::nameDesc, tr("Name (Z-A)"));
    if (offerStudentIds) {
        addChoice(BulkStudentSortOption::studentIdAsc, tr("Student ID (ascending)"));
        addChoice(BulkStudentSortOption::studentIdDesc, tr("Student ID (descending)"));
    } else {
        note_ = dialogText(tr("Student ID sorting is only available when every student in this class has an ID."),
                           DialogTextStyle::small, content);
        choices->addWidget(note_);
    }
    // nameAsc is added unconditionally, so `at` can't throw here, and with one choice checked from
    // the start the group always has an id to read.
    choices_.at(BulkStudentSortOption::nameAsc)->setChecked(true);
    auto* scroll = new AppSilkySingleChildScrollView(content, {}, this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Measured after all choices are in, or the hint would be too small. Content 180 high gives a
    // minimum of 180; content 500 high gives 320 and scrolls.
    scroll->setMinimumHeight(std::min(content->sizeHint().height(), 320));
    column->addWidget(scroll, 1);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    sort_ = foot.confirm;
    cancel_->setText(tr("Cancel"));
    sort_->setText(tr("Sort"));
    column->addLayout(foot.row);
    connect(sort_, &QPushButton::clicked, this, [this, group] {
        // Stored before accept, which ends the modal run, so the caller finds the choice in place.
        // Cancelling never reaches this and leaves result_ empty.
        result_ = BulkStudentSortOption(group->checkedId());
        accept();
    });
    choices_.at(BulkStudentSortOption::nameAsc)->setFocus();
}

QRadioButton* SortStudentsDialog::choice(BulkStudentSortOption option) const {
    const auto found = choices_.find(option);
    // Null for the ID options when they were not offered, since only added choices are in the map.
    return found == choices_.end() ? nullptr : found->second;
}

std::optional<QStringList> showSortStudentsDialog(QWidget* parent, DesktopSeam& desktop,
                                                  AppNotificationService& notifications,
                                                  const std::vector<Student>& live,
                                                  const std::optional<QStringList>& draft) {
    const QPointer<QWidget> owner(parent);
    // The test uses the live list, the same one that is sorted below, so an ID order can only be
    // chosen when that list qualifies.
    SortStudentsDialog dialog(allStudentsHaveStudentIds(live), parent);
    desktop.runModal(dialog);
    // This result() is the dialog's own optional order and hides QDialog's int result code.
    if (!dialog.result() || (parent && !owner)) return std::nullopt;
    notifications.showSuccess(SortStudentsDialog::tr("Student order updated. Save changes to keep it."));
    return buildSortedOrderIds(live, draft, *dialog.result());
}

}  // namespace sk
