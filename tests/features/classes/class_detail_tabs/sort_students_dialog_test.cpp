/*
 * Checks the dialog that sorts a class's students, from its choices up to the draft order that
 * showSortStudentsDialog returns. Some tests build the dialog directly and show it without
 * blocking, so they can press keys and read its result. The one that goes through
 * showSortStudentsDialog queues an answer on the recording desktop first, since that call waits
 * for the dialog. The toolbar's separate list of sort options is checked here too, in both
 * languages.
 */
#include "features/classes/class_detail_tabs/sort_students_dialog.h"

#include "features/students/student_fixture.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace sort_students_dialog_test {
namespace {

using test::StudentStatus;
using test::studentOfClass;

// One pinned, three active and one inactive student, each with a code. "alan" is in lower case so
// that the name order shows whether case is ignored.
std::vector<Student> classWithCodes() {
    return {studentOfClass("p", "Zara", QString("S9"), StudentStatus::pinned), studentOfClass("a1", "Cara", QString("S3")),
            studentOfClass("a2", "alan", QString("S1")), studentOfClass("a3", "Bob", QString("S2")),
            studentOfClass("i", "Aaron", QString("S4"), StudentStatus::inactive)};
}

class SortStudentsDialogTest : public test::StudentPhotoFixture {
protected:
    // Uses show() rather than exec(), so control returns to the test. Activating the window gives
    // the dialog a focus widget, which the key tests send their keys to.
    static void showModal(QDialog& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QCoreApplication::processEvents();
    }
    test::RecordingDesktop desktop;
};

TEST_F(SortStudentsDialogTest, OffersStudentIdsOnlyWhenEveryStudentHasOne) {
    std::vector<Student> live = classWithCodes();
    {
        // The dialog is told only whether IDs can be used. The rule itself is worked out from the
        // whole class by allStudentsHaveStudentIds.
        SortStudentsDialog dialog(allStudentsHaveStudentIds(live));
        EXPECT_NE(dialog.choice(BulkStudentSortOption::studentIdAsc), nullptr);
        EXPECT_NE(dialog.choice(BulkStudentSortOption::studentIdDesc), nullptr);
        EXPECT_EQ(dialog.studentIdNote(), nullptr);
        EXPECT_TRUE(dialog.choice(BulkStudentSortOption::nameAsc)->isChecked());
    }
    live.back().studentCode.reset();  // an inactive student without a code
    SortStudentsDialog dialog(allStudentsHaveStudentIds(live));
    // Without IDs the two choices are not created at all rather than disabled, so choice() gives
    // null for them and callers must check before using it. The note exists only in this case.
    EXPECT_EQ(dialog.choice(BulkStudentSortOption::studentIdAsc), nullptr);
    EXPECT_EQ(dialog.choice(BulkStudentSortOption::studentIdDesc), nullptr);
    ASSERT_NE(dialog.studentIdNote(), nullptr);
    EXPECT_EQ(dialog.studentIdNote()->text(),
              "Student ID sorting is only available when every student in this class has an ID.");
    EXPECT_NE(dialog.choice(BulkStudentSortOption::nameDesc), nullptr);
}

TEST_F(SortStudentsDialogTest, TheKeyboardAloneChoosesAndSorts) {
    SortStudentsDialog dialog(true);
    showModal(dialog);
    ASSERT_TRUE(dialog.choice(BulkStudentSortOption::nameAsc)->hasFocus());
    // The focus widget is looked up again for each key because the arrows move the focus along
    // with the checked choice: name ascending, name descending, then student ID ascending.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(dialog.choice(BulkStudentSortOption::studentIdAsc)->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), BulkStudentSortOption::studentIdAsc);
    // The dialog's own result() hides the one of QDialog and gives an optional sort choice, so the
    // accepted code needs the qualified name. The -1 makes the check fail if no choice was made.
    EXPECT_EQ(dialog.result() ? dialog.QDialog::result() : -1, QDialog::Accepted);

    SortStudentsDialog cancelled(true);
    showModal(cancelled);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(cancelled.result(), std::nullopt);
}

TEST_F(SortStudentsDialogTest, SortingGivesTheSortedDraftAndSaysItIsNotSavedYet) {
    const std::vector<Student> live = classWithCodes();
    // Queued before the call below, which would otherwise open a dialog that nobody answers.
    desktop.answerModal([](QDialog& dialog) {
        auto& sort = static_cast<SortStudentsDialog&>(dialog);
        QTest::mouseClick(sort.choice(BulkStudentSortOption::nameDesc), Qt::LeftButton);
        QTest::mouseClick(sort.sortButton(), Qt::LeftButton);
        return dialog.QDialog::result();
    });
    const auto draft = showSortStudentsDialog(nullptr, desktop, notifications, live, std::nullopt);
    ASSERT_TRUE(draft);
    // Among the active, name descending is Cara, Bob, alan, so a1, a3, a2. A comparison that
    // minded case would put "alan" first, as lower-case letters come after capitals.
    EXPECT_EQ(*draft, (QStringList{"p", "a1", "a3", "a2", "i"})) << "only the active students move";
    EXPECT_EQ(shownNotification(), "Student order updated. Save changes to keep it.");
    EXPECT_EQ(desktop.asked().back().title, "Sort students");

    desktop.answerModal([](QDialog& dialog) {
        QTest::mouseClick(static_cast<SortStudentsDialog&>(dialog).cancelButton(), Qt::LeftButton);
        return dialog.QDialog::result();
    });
    // Cancelling gives no draft rather than an unchanged one, so a caller can tell it from a sort
    // that moved nobody.
    EXPECT_EQ(showSortStudentsDialog(nullptr, desktop, notifications, live, std::nullopt), std::nullopt);
}

TEST_F(SortStudentsDialogTest, TheToolbarOffersTheFiveOrdersInItsLanguage) {
    std::vector<ToolbarSortOption> options = studentSortToolbarOptions();
    ASSERT_EQ(options.size(), 5u);
    EXPECT_EQ(options[0].label, "Class order");
    EXPECT_EQ(options[4].label, "Code (Desc)");
    EXPECT_EQ(options[3].value.toInt(), int(StudentSortOption::codeAsc));
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    // Labels are made when the list is built, so it has to be fetched again after the language
    // changes. The list fetched earlier keeps its English texts.
    options = studentSortToolbarOptions();
    EXPECT_EQ(options[0].label, "Susunan kelas");
    EXPECT_EQ(options[3].label, "Kod (Menaik)");
}

TEST_F(SortStudentsDialogTest, LooksAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        // Theme and language are set before the dialogs are built, and both dialogs are destroyed
        // before these are.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        SortStudentsDialog withIds(true);
        showModal(withIds);
        EXPECT_TRUE(test::matchesThemedReference(withIds.grab().toImage(), "sort_students_dialog", look.dark, look.malay));
        SortStudentsDialog withoutIds(false);
        showModal(withoutIds);
        EXPECT_TRUE(test::matchesThemedReference(withoutIds.grab().toImage(), "sort_students_dialog_no_ids", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace sort_students_dialog_test
}  // namespace sk
