/*
 * Follows a teacher from a class's history to one student's page, where the student is renamed and
 * given a note. The records are saved through the program's own services before the window opens;
 * the window is then driven by routes, tabs, keys and clicks. App bar actions are looked up by the
 * page's route path and called directly. Each step waits for the state it needs, since the next
 * one reads widgets that the last has just brought up or changed.
 */
#include "app/started_program_fixture.h"
#include "features/classes/class_detail_screen.h"
#include "features/classes/class_detail_tabs/history_tab.h"
#include "features/classes/class_detail_tabs/student_list_view.h"
#include "features/onboarding/onboarding_screen.h"
#include "features/students/student_detail_screen.h"
#include "features/students/student_notes_dialog.h"
#include "features/students/student_profile_card.h"
#include "features/students/student_recent_activity_section.h"
#include "state/providers/personal_surface_providers.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "ui/root/root_view.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace student_page_road_test {
namespace {

// A teacher who kept two records of a class looks at the class's history, opens a student from
// the class, renames the student and writes a note, in the program as main() starts it. With
// SK_ROAD_SHOTS naming a folder, the window is saved there at each step as a picture.
class StudentPageRoadTest : public test::StartedProgramFixture {
protected:
    std::optional<ShellAppBarActions> appBar(const QString& path) {
        return container().read(shellAppBarActionsRegistryProvider).actionsFor(path);
    }
    // Waits until the bar registered for `path` offers a primary action with this label and a
    // handler, then calls the handler without a click on any button. Checking the label keeps
    // "Save" from running while the bar still says "Edit". False means that no such action came
    // within spinUntil's turns. This overload hides the fixture's press() for keys inside this
    // class.
    bool press(const QString& path, const QString& label) {
        if (!spinUntil([&] {
                const auto bar = appBar(path);
                return bar && bar->primary && bar->primary->label == label && bar->primary->onPressed;
            }))
            return false;
        (*appBar(path)->primary->onPressed)();
        return true;
    }
};

TEST_F(StudentPageRoadTest, AfterTwoRecordsTheHistoryAndAStudentShowThemAndTheStudentIsRenamedWithANote) {
    const SavedRecord first = saveARecordOfAClass("Reading Log");
    // The second record is put together by hand because another call of saveARecordOfAClass would
    // create a second class. This one reuses the first record's class and its two pupils, so both
    // records belong to one history.
    SavedRecordFill again;
    again.classGroup = container().read(classGroupServiceProvider).getClassGroup(*first.classRefId).value();
    const std::vector<Student> pupils = container().read(studentServiceProvider).getStudentsByClassGroup(*first.classRefId).value();
    again.students = QList<Student>(pupils.begin(), pupils.end());
    again.formTemplate.id = "t2";
    again.formTemplate.title = "Spelling Test";
    ASSERT_TRUE(container().read(savedRecordServiceProvider).createSavedRecord(again).isSuccess());
    const QString classId = *first.classRefId;

    // The lambda returns an int, and gtest's ASSERT macros only work in functions returning void.
    // Hence EXPECT, followed by an explicit return 1 where a null pointer would be used next.
    showProgramWindow(container(), desktop, false, [&](ProgramWindow& shown) {
        QApplication::setActiveWindow(&shown.window);
        shown.window.resize(1180, 820);
        OnboardingScreen* flow = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (flow = shown.window.findChild<OnboardingScreen*>()) != nullptr; }));
        if (!flow) return 1;
        // One click for each onboarding page. Unlike the fixture's walkOnboarding, this deletes no
        // example class; the route below names the class by id, so another class does not matter.
        for (int page = 0; page < 3; ++page) QTest::mouseClick(flow->primaryButton(), Qt::LeftButton);
        EXPECT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/home"; }));

        shown.router.go("/classes/" + classId);
        ClassDetailScreen* page = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (page = shown.window.findChild<ClassDetailScreen*>()) && page->isVisible(); }));
        if (!page) return 1;
        // Tab 1 is the history and tab 0, chosen further down, the students.
        page->tabBar()->setCurrentIndex(1);
        auto* history = static_cast<HistoryTab*>(page->historyTab());
        EXPECT_TRUE(spinUntil([&] { return history->shown() == HistoryTab::Shown::timeline; }));
        EXPECT_EQ(history->timeline().recordCount, 2);
        // The newest record comes first: "Spelling Test" was saved after "Reading Log".
        EXPECT_EQ(history->timeline().items.front().title, "Spelling Test");
        shoot(shown.window, "1-the-class-history");

        page->tabBar()->setCurrentIndex(0);
        StudentListView* list = page->studentsTab()->list();
        // The two rows are the pupils Aina and Badrul; the first row can be selected only once
        // they have loaded.
        EXPECT_TRUE(spinUntil([&] { return list->model()->rowCount() == 2; }));
        list->setFocus();
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
        StudentDetailScreen* student = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (student = shown.window.findChild<StudentDetailScreen*>()) && student->isVisible(); }));
        if (!student) return 1;
        EXPECT_TRUE(spinUntil([&] { return student->activitySection()->shown() == StudentRecentActivitySection::Shown::entries; }));
        // Both records hold both pupils, so the count is 2 whichever pupil the first row shows.
        EXPECT_EQ(student->activitySection()->activity().records.size(), 2u);
        shoot(shown.window, "2-the-student-page");

        // The page's own route path is the key under which its app bar actions are found.
        const QString path = student->routePath();
        EXPECT_TRUE(press(path, "Edit"));
        EXPECT_TRUE(spinUntil([&] { return student->profileCard()->showsEditFace(); }));
        // setText replaces the whole name. The label is checked only after "Save", once the card
        // shows the new name.
        student->profileCard()->nameField()->lineEdit()->setText("Aina binti Ahmad");
        shoot(shown.window, "3-renaming");
        EXPECT_TRUE(press(path, "Save"));
        EXPECT_TRUE(spinUntil([&] { return student->profileCard()->nameLabel()->text() == "Aina binti Ahmad"; }));

        // Set up before the click that opens the dialog. It types the note, clicks the dialog's
        // own Save button and hands back the result that click left, instead of a fixed code.
        desktop.answerModal([this](QDialog& dialog) {
            auto& notes = static_cast<StudentNotesDialog&>(dialog);
            notes.notesField()->plainTextEdit()->setPlainText("Loves the library corner.");
            shoot(dialog, "4-a-note");
            notes.saveButton()->click();
            return dialog.result();
        });
        QTest::mouseClick(student->editNotesButton(), Qt::LeftButton);
        // The note is read from the student's page, not from the dialog, so the wait ends only
        // when the saved text has come back to the page.
        EXPECT_TRUE(spinUntil([&] { return student->notesText()->text() == "Loves the library corner."; }));
        shoot(shown.window, "5-renamed-with-a-note");
        return 0;
    });
}

}  // namespace
}  // namespace student_page_road_test
}  // namespace sk
