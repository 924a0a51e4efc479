/*
 * Takes a class from onboarding to a saved, reordered list of students, then reads the services to
 * check what was kept. Steps act on the real widgets, and spinUntil waits for a controller, page
 * or notice to show the effect before the next step relies on it. Dialogs are answered by handlers
 * queued on the desktop beforehand, in the order in which the dialogs open. A missing page ends
 * the session early with 1, and the stored class is checked after showProgramWindow has returned.
 */
#include "app/started_program_fixture.h"
#include "features/classes/class_create_screen.h"
#include "features/classes/class_detail_screen.h"
#include "features/classes/class_detail_tabs/edit_mode_panel.h"
#include "features/classes/class_detail_tabs/student_list_view.h"
#include "features/classes/student_list_dialogs.h"
#include "features/onboarding/onboarding_screen.h"
#include "features/students/widgets/student_dialog_parts.h"
#include "features/students/widgets/student_profile_dialog.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/providers/personal_surface_providers.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "support/written_file.h"
#include "ui/dialogs/crop_answer.h"
#include "ui/dialogs/picture_fixtures.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/root/root_view.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace class_page_road_test {
namespace {

// A new teacher's first class, in the program as main() starts it: the class is created, its page
// opens and announces it, a student is added with a photo, ten more are pasted, one is moved to
// the top, the class is renamed and the edits are saved. With SK_ROAD_SHOTS naming a folder, the
// window is saved there at each step as a picture.
class ClassPageRoadTest : public test::StartedProgramFixture {
protected:
    // Empty when no notice is up, so a comparison with an expected message just stays false while
    // a caller waits.
    QString activeNotice() {
        const auto& active = container().read(appNotificationHostControllerProvider).state().active;
        return active ? active->request.message : QString();
    }
    // The actions registered for a route, or nothing if there are none. The result is a copy, so
    // it is asked for again after the page has changed its actions.
    std::optional<ShellAppBarActions> appBar(const QString& path) {
        return container().read(shellAppBarActionsRegistryProvider).actionsFor(path);
    }
};

TEST_F(ClassPageRoadTest, ANewTeacherFillsItsFirstClassReordersItRenamesItAndSaves) {
    test::TempDir files;
    const QString photo = test::writeFileIn(files, "aina.png", test::sunsetPng(400, 300));
    // The callback returns an int, and ASSERT macros only work in functions returning void. Hence
    // the pairs of EXPECT and "return 1" below.
    showProgramWindow(container(), desktop, false, [&](ProgramWindow& shown) {
        QApplication::setActiveWindow(&shown.window);
        shown.window.resize(1180, 820);
        OnboardingScreen* flow = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (flow = shown.window.findChild<OnboardingScreen*>()) != nullptr; }));
        if (!flow) return 1;
        walkOnboarding(shown, *flow);
        // A failed ASSERT inside walkOnboarding ends only that function, so the failure has to be
        // looked for here.
        if (HasFatalFailure()) return 1;

        shown.router.go(QStringLiteral("/classes/new"));
        ClassCreateScreen* create = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (create = shown.window.findChild<ClassCreateScreen*>()) && create->isVisible(); }));
        if (!create) return 1;
        QTest::keyClicks(create->nameField()->lineEdit(), "5 Bestari");
        // The create button belongs to the app bar, not to the page, so it is reached through the
        // registry. The wait covers each part that may still be empty: the actions, the primary
        // one and its handler.
        EXPECT_TRUE(spinUntil([&] {
            const auto bar = appBar(ClassCreateScreen::kRoutePath);
            return bar && bar->primary && bar->primary->onPressed;
        }));
        (*appBar(ClassCreateScreen::kRoutePath)->primary->onPressed)();

        ClassDetailScreen* page = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (page = shown.window.findChild<ClassDetailScreen*>()) && page->isVisible(); }));
        if (!page) return 1;
        EXPECT_TRUE(spinUntil([&] { return activeNotice() == "Class created successfully!"; }));
        shoot(shown.window, "1-the-new-class");

        StudentsTab* tab = page->studentsTab();
        desktop.answerPickImage(photo);
        desktop.answerModal([this](QDialog& dialog) {
            auto& profile = static_cast<StudentProfileDialog&>(dialog);
            QTest::mouseClick(profile.photoButtons()->addImageButton(), Qt::LeftButton);
            // The picture must have come back from the picker and the crop dialog before the form
            // is submitted, or the student would be saved without it.
            EXPECT_TRUE(spinUntil([&] { return !profile.editor().state().picking; }));
            QTest::keyClicks(profile.nameField()->lineEdit(), "Aina binti Ali");
            shoot(dialog, "2-adding-a-student-with-a-photo");
            QTest::mouseClick(profile.submitButton(), Qt::LeftButton);
            return dialog.QDialog::result();
        });
        // Queued second because the crop dialog opens from within the student dialog, while that
        // dialog's handler is running. All the answers are in place before the click that opens
        // the first dialog.
        desktop.answerModal(test::useCroppedImage);
        QTest::mouseClick(tab->addStudentButton(), Qt::LeftButton);
        EXPECT_TRUE(spinUntil([&] { return tab->controller().live().size() == 1; }));
        // The condition is never true, so this runs events until spinUntil's time is up and lets
        // the window settle. The same call is used before later pictures.
        spinUntil([] { return false; });

        desktop.answerModal([this](QDialog& dialog) {
            auto& paste = static_cast<PasteStudentListDialog&>(dialog);
            QStringList ten;
            for (const char* name : {"Badrul Hisham", "Chong Wei Ming", "Devi a/p Raman", "Eshan Kumar", "Farah Nabila",
                                     "Gopal Krishnan", "Hana Sofea", "Iskandar Zulkarnain", "Jasmine Tan", "Khairul Anuar"})
                ten << QString::fromUtf8(name);
            // One name to a line. With Aina already in the class, these ten make the eleven
            // students waited for below.
            paste.textField()->setPlainText(ten.join('\n'));
            // The button is pressed twice: after the first press the dialog is still open and is
            // photographed, and the second press finishes it.
            paste.confirmButton()->click();
            shoot(dialog, "3-pasting-ten-more");
            paste.confirmButton()->click();
            return dialog.result();
        });
        QTest::mouseClick(tab->pasteListButton(), Qt::LeftButton);
        EXPECT_TRUE(spinUntil([&] { return tab->controller().live().size() == 11; }));
        spinUntil([] { return false; });
        shoot(shown.window, "4-eleven-students");

        QTest::mouseClick(page->menuButton()->trigger(), Qt::LeftButton);
        shoot(shown.window, "5-the-class-menu");
        // Return takes the entry that is current when the menu opens. The wait that follows checks
        // that it was the one that starts edit mode.
        QTest::keyClick(&page->menuButton()->list(), Qt::Key_Return);
        EXPECT_TRUE(spinUntil([&] { return tab->controller().isEditMode() && tab->panel(); }));
        StudentListView* list = tab->list();
        list->setCurrentIndex(list->model()->index(10, 0));  // Khairul Anuar, the last one
        // Each Alt+Up moves the student one place and the selection goes along, so ten presses
        // take row 10 to row 0.
        for (int up = 0; up < 10; ++up) QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
        tab->panel()->nameField()->setText(QStringLiteral("5 Bestari (2026)"));
        spinUntil([] { return false; });
        shoot(shown.window, "6-moved-and-renamed");

        // Fetched now, in edit mode, so that the primary action is the one that saves.
        const auto bar = appBar(page->routePath());
        EXPECT_TRUE(bar && bar->primary && bar->primary->onPressed);
        if (bar && bar->primary && bar->primary->onPressed) (*bar->primary->onPressed)();
        EXPECT_TRUE(spinUntil([&] { return !tab->controller().isEditMode(); }));
        spinUntil([] { return false; });
        shoot(shown.window, "7-saved");
        return 0;
    });

    const auto classes = container().read(classGroupServiceProvider).getAllClassGroups();
    ASSERT_TRUE(classes.isSuccess());
    ASSERT_EQ(classes.value().size(), 1u);
    EXPECT_EQ(classes.value()[0].name, "5 Bestari (2026)");
    const auto stored = container().read(studentServiceProvider).getStudentsByClassGroup(classes.value()[0].id);
    ASSERT_TRUE(stored.isSuccess());
    ASSERT_EQ(stored.value().size(), 11u);
    // Moving the last student to the top shifts the others down by one, so Aina goes from place 0
    // to place 1. Her picture hash shows that the photo was stored with her.
    EXPECT_EQ(stored.value()[0].displayName, "Khairul Anuar");
    EXPECT_EQ(stored.value()[1].displayName, "Aina binti Ali");
    EXPECT_TRUE(stored.value()[1].avatarImageSha256);
}

}  // namespace
}  // namespace class_page_road_test
}  // namespace sk
