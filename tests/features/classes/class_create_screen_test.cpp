/*
 * Tests the class create screen as a user meets it, by keys, clicks and dialogs, up to the stored
 * class. File and modal dialogs are answered by a recording desktop, so an answer must be set
 * before the key or click that opens its dialog. The app bar buttons live in a shared registry and
 * not in the screen, and are looked up there by the screen's route. Changes reach the app bar and
 * the screen's applied signature when events are processed, so tests do that before looking at
 * them.
 */
#include "features/classes/class_create_screen.h"

#include "features/classes/class_create_fixture.h"
#include "features/classes/pending_student_dialogs.h"
#include "features/classes/pending_student_form.h"
#include "features/classes/pending_student_list_view.h"
#include "features/classes/student_list_dialogs.h"
#include "state/shell/shell_app_bar_actions_registry.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/theme/focus_visibility.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace class_create_screen_test {
namespace {

class ClassCreateScreenTest : public test::ClassCreateFixture {
protected:
    // Shows the screen at a fixed size, which the reference pictures rely on, and makes its window
    // the active one, because the application reports a focus widget just for the active window.
    std::unique_ptr<ClassCreateScreen> makeScreen(ClassCreateReturn from = {}) {
        auto screen = std::make_unique<ClassCreateScreen>(
            makeController(std::move(from)),
            ClassCreateScreenSeams{desktop, container->read(shellAppBarActionsRegistryProvider), notifications(), clock});
        screen->resize(760, 640);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        QApplication::processEvents();
        return screen;
    }
    // Gives the buttons as they stand after waiting events have run, or nothing when the screen
    // has none registered. The result is a copy, so ask again after a change.
    std::optional<ShellAppBarActions> appBar() {
        QApplication::processEvents();
        return container->read(shellAppBarActionsRegistryProvider).actionsFor(ClassCreateScreen::kRoutePath);
    }
    // The paste dialog's answer: the text typed in, Extract, then Confirm Import.
    void answerPaste(const QString& text) {
        desktop.answerModal([text](QDialog& dialog) {
            // The cast is to a reference, so it throws if some other dialog was opened.
            auto& paste = dynamic_cast<PasteStudentListDialog&>(dialog);
            paste.textField()->setPlainText(text);
            // One button serves both steps: the first click turns the text into a preview of
            // names, the second accepts that preview.
            paste.confirmButton()->click();
            paste.confirmButton()->click();
            return dialog.result();
        });
    }

    test::RecordingDesktop desktop;
};

// Fills in the page by keyboard, with students from both the paste dialog and the single student
// dialog, and creates the class by a shortcut.
TEST_F(ClassCreateScreenTest, AClassWithPastedAndTypedStudentsIsCreatedFromTheKeyboardAlone) {
    auto screen = makeScreen();
    ASSERT_TRUE(appBar());
    // An empty handler is how the app bar is told that the button cannot be pressed; it is filled
    // once there is a name.
    EXPECT_FALSE(appBar()->primary->onPressed) << "no name yet";
    screen->nameField()->lineEdit()->setFocus();
    QTest::keyClicks(screen->nameField()->lineEdit(), "4 Bestari");
    QTest::keyClick(screen->nameField()->lineEdit(), Qt::Key_Tab);
    // Typing goes to whatever has the focus, so this also proves that Tab leads from the name to
    // the code.
    QTest::keyClicks(QApplication::focusWidget(), "1a!");
    EXPECT_EQ(screen->codeField()->text(), "1A");
    QApplication::processEvents();
    EXPECT_EQ(screen->appliedSignature(), "loading=false;canCreate=true");
    ASSERT_TRUE(appBar()->primary->onPressed);

    // Comma, semicolon and line break each separate names. The last name repeats the first in
    // other letter case and is dropped, so four entries give three students.
    answerPaste("Aminah binti Ali, Bala; Chong Wei\naminah binti ali");
    screen->pasteListButton()->setFocus();
    QTest::keyClick(screen->pasteListButton(), Qt::Key_Space);
    desktop.answerModal([](QDialog& dialog) {
        auto& add = dynamic_cast<AddSingleStudentDialog&>(dialog);
        QTest::keyClicks(add.form()->nameField()->lineEdit(), "  Devi  ");
        add.addButton()->click();
        return dialog.result();
    });
    screen->addStudentButton()->setFocus();
    QTest::keyClick(screen->addStudentButton(), Qt::Key_Space);
    // Three pasted students and the typed one. The spaces around Devi are trimmed, and the
    // position 3 continues the pasted 0 to 2.
    ASSERT_EQ(screen->controller().state().pending.size(), 4u);
    EXPECT_EQ(screen->controller().state().pending[3].displayName, "Devi");
    EXPECT_EQ(screen->controller().state().pending[3].rosterPosition, 3);

    screen->pendingList()->setFocus();
    // Row 1 is Bala, so Delete leaves Aminah binti Ali, Chong Wei and Devi, the three expected in
    // the store below.
    screen->pendingList()->setCurrentIndex(screen->pendingList()->model()->index(1, 0));
    QTest::keyClick(screen->pendingList(), Qt::Key_Delete);
    EXPECT_EQ(screen->controller().state().pending.size(), 3u);

    QTest::keyClick(screen.get(), Qt::Key_Return, Qt::ControlModifier);
    const auto stored = students().getStudentsByClassGroup(kScope).value();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].displayName, "Aminah binti Ali");
    EXPECT_EQ(stored[1].displayName, "Chong Wei");
    EXPECT_EQ(stored[2].displayName, "Devi");
    EXPECT_EQ(storedClasses().front().code, "1A");
    EXPECT_EQ(routes, (QStringList{"/classes/" + kScope}));
    QApplication::processEvents();
    // After a successful create the screen stays in its loading state, so it cannot be used to
    // create again while it is being left.
    EXPECT_EQ(screen->appliedSignature(), "loading=true;canCreate=false");
}

// Both ways out must lead to the page the user came from, which is why the same route is expected
// twice.
TEST_F(ClassCreateScreenTest, TheAppBarCancelLeavesWithoutStoringAndEscapeDoesTheSame) {
    auto screen = makeScreen({"/forms", {}, {}});
    (*appBar()->leading->onPressed)();
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_EQ(routes, (QStringList{"/forms", "/forms"}));
    EXPECT_TRUE(storedClasses().empty());
    // Destroying the screen must also take its buttons out of the registry, or the app bar would
    // keep handlers of a screen that is gone.
    screen.reset();
    QApplication::processEvents();
    EXPECT_FALSE(appBar()) << "the buttons go with the screen";
}

// Three imports in a row: a file of an unsupported kind, a file dialog closed without a choice,
// and a good file. The preview is answered just for the last, as the first two do not get that
// far.
TEST_F(ClassCreateScreenTest, ABadFileShowsItsMessageAndAGoodOneIsPreviewedFirst) {
    auto screen = makeScreen();
    desktop.answerOpenFiles({QStringLiteral(SK_FIXTURES_DIR "/application/import/students_old_format.xls")});
    screen->importFileButton()->click();
    EXPECT_EQ(shownNotification(), "File format not supported. Please use TXT, CSV, or XLSX files.");
    desktop.answerOpenFiles({});
    screen->importFileButton()->click();
    desktop.answerOpenFiles({QStringLiteral(SK_FIXTURES_DIR "/features/classes/students_semicolon_columns.csv")});
    desktop.answerModal([](QDialog& dialog) {
        auto& preview = dynamic_cast<ImportStudentsPreviewDialog&>(dialog);
        // Deletes the first of the four names in the preview. Three students beginning with the
        // second name must arrive, which shows that the import takes the edited list and not the
        // file's.
        preview.previewList()->setCurrentIndex(preview.previewList()->model()->index(0, 0));
        QTest::keyClick(preview.previewList(), Qt::Key_Delete);
        return int(QDialog::Accepted);
    });
    screen->importFileButton()->click();
    ASSERT_EQ(screen->controller().state().pending.size(), 3u);
    EXPECT_EQ(screen->controller().state().pending[0].displayName, "Muhammad Irfan");
    // Importing fills the pending list and stores nothing until the class is created.
    EXPECT_TRUE(storedClasses().empty());
}

// Compares the filled screen, and the paste dialog at its preview step, with reference pictures in
// every look.
TEST_F(ClassCreateScreenTest, TheScreenAndThePastePreviewLookAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto screen = makeScreen();
        screen->nameField()->setText(QStringLiteral("4 Bestari"));
        screen->codeField()->setText(QStringLiteral("4B"));
        // One student gets a code and another is made inactive, so the picture covers these kinds
        // of rows beside a plain one. Inside the loop this variable hides the fixture's students()
        // method.
        auto students = StudentImportUtils::namesToPendingStudents(
            {"Nur Aisyah binti Hassan", "Muhammad Irfan", "Chong Wei Ming"}, std::nullopt, 0, clock);
        students[1].studentCode = QStringLiteral("S02");
        students[2].isActive = false;
        screen->controller().addStudents(students);
        // Handling one event can queue others, so a few turns are given for the screen to settle
        // before it is drawn.
        for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "class_create_screen", look.dark, look.malay));

        // The dialog is shown directly and not run as a modal one, so no answer from the desktop
        // is needed. A single click stops at the preview, where a second would accept it.
        PasteStudentListDialog paste(kScope, 0, desktop, clock);
        paste.textField()->setPlainText(QStringLiteral("Nur Aisyah, Muhammad Irfan; Chong Wei Ming"));
        paste.confirmButton()->click();
        paste.show();
        QApplication::processEvents();
        EXPECT_TRUE(paste.showsPreview());
        EXPECT_TRUE(test::matchesThemedReference(paste.grab().toImage(), "class_create_paste_preview", look.dark,
                                                 look.malay));
    }
}

TEST_F(ClassCreateScreenTest, EveryTabStopShowsItsFocusInBothThemes) {
    // The helper gets a function and not a finished screen, so that it can build the screen itself
    // when it needs one.
    test::expectVisibleFocusInBothThemes([this]() -> std::unique_ptr<QWidget> { return makeScreen(); });
}

}  // namespace
}  // namespace class_create_screen_test
}  // namespace sk
