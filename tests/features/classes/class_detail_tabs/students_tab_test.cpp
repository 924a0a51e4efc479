/*
 * Drives the students tab of a class page through its buttons, keys, menu actions and dialogs,
 * then checks what the list shows, what the store holds and which notices came up. A test usually
 * stores a class with students, opens the page on it and acts; the fixture's helpers reach the
 * tab's controller and edit panel through that page. Shown names and stored names are compared
 * apart, because a dragged order is only a draft until the edit session is saved. Dialog answers
 * are handed to the recording desktop before the action that opens the dialog, and settle() lets
 * stored changes reach the page before the next check.
 */
#include "features/classes/class_detail_tabs/students_tab.h"

#include "features/classes/class_detail_fixture.h"
#include "features/classes/class_detail_tabs/edit_mode_panel.h"
#include "features/classes/class_detail_tabs/student_list_view.h"
#include "features/classes/student_list_dialogs.h"
#include "features/students/widgets/student_avatar_edit_dialog.h"
#include "features/students/widgets/student_dialog_parts.h"
#include "features/students/widgets/student_profile_dialog.h"
#include "ui/lists/empty_state.h"
#include "ui/lists/modular_search_sort_toolbar.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/text/app_text_field.h"
#include "support/watch_turns.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace students_tab_test {
namespace {

// Helpers for one class on one page. open() has to run before tab(), panel() or moveDown(), since
// they reach through screen, which is null until then.
class StudentsTabTest : public test::ClassDetailFixture {
protected:
    // A class of the names (see addStudents) with its page open.
    StudentsTab& open(const QStringList& names, std::optional<std::int64_t> color = std::nullopt) {
        // Class and students are stored before the page is made, so the page starts with them. The
        // returned tab belongs to screen and is valid only as long as screen is.
        group = addClass("4 Amanah", color);
        addStudents(group.id, names);
        screen = makeScreen(group.id);
        return *screen->studentsTab();
    }
    StudentsTabController& tab() { return screen->studentsTab()->controller(); }
    EditModePanel& panel() { return *screen->studentsTab()->panel(); }
    // Looks the id up in the store by the exact display name, so a draft order or a search doesn't
    // matter. It gives an empty string for a name that isn't stored, which is also the case after
    // a rename or a delete, and the first match if two students share a name.
    QString idOf(const QString& name) {
        const std::vector<Student> stored = students().getStudentsByClassGroup(group.id).value();
        for (const Student& student : stored)
            if (student.displayName == name) return student.id;
        return {};
    }
    // Reads the controller, so search, sort and an unsaved dragged order all count. Use
    // storedNames() to see what was really saved.
    QStringList shownNames() {
        QStringList names;
        for (const Student& student : tab().shownStudents()) names << student.displayName;
        return names;
    }
    // Moves the shown row one place down, as Alt+Down does.
    void moveDown(int row) {
        // The key acts on the list's current row, so focus and current index are set first. The
        // row counts in the order now shown, and the move only changes the draft: from Aina,
        // Badrul, Chong, row 0 gives Badrul, Aina, Chong.
        StudentListView* list = screen->studentsTab()->list();
        list->setFocus();
        list->setCurrentIndex(list->model()->index(row, 0));
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    }

    // A copy from when the class was added. Later saves don't reach it, so tests read the class
    // again by group.id to see a new name, code or colour.
    ClassGroup group;
    // As a member of the derived fixture it is destroyed before the members of the base, among
    // them the container that the page's sources are built on.
    std::unique_ptr<ClassDetailScreen> screen;
};

TEST_F(StudentsTabTest, CopyAsTextPutsTheNamesOneALineAndAnEmptyClassLeavesTheClipboardAlone) {
    // The star is a mark for addStudents and not part of the name: Badrul is copied without it,
    // and last although given second.
    open({"Aina", "Badrul*", "Chong Wei"});
    tab().copyStudentsAsText();
    EXPECT_EQ(desktop.clipboardText(), "Aina\nChong Wei\nBadrul") << "live order, every status, no line feed at the end";
    EXPECT_EQ(allNotices(), (QStringList{"Students copied as text."}));

    const ClassGroup empty = addClass("5 Bestari");
    auto other = makeScreen(empty.id);
    // Known text is put in first, so that a clipboard left alone can be told from one that was
    // overwritten with nothing.
    desktop.setClipboardText("kept");
    other->choose(ClassMenuAction::copyStudentsText);
    EXPECT_EQ(desktop.clipboardText(), "kept");
    // Only the last notice is compared, as the one from the first copy is still in the list.
    EXPECT_EQ(allNotices().back(), "No students yet");
}

TEST_F(StudentsTabTest, PlaceholderRowsShowUntilTheStudentsCome) {
    group = addClass("4 Amanah");
    addStudents(group.id, {"Aina"});
    // The page is built here and not with open(), so that the tab can be looked at before anything
    // has waited for the students. The fixture's screen stays null in this test, so tab() and
    // panel() can't be used.
    ClassDetailScreenSeams seams{classes(), students(), appBarRegistry(), tabSeams(), {}};
    ClassDetailScreen page(std::make_unique<ClassDetailSources>(*container, group.id), std::move(seams));
    EXPECT_EQ(page.studentsTab()->shown(), StudentsTab::Shown::loading);
    ASSERT_TRUE(spinUntil([&] { return page.studentsTab()->shown() == StudentsTab::Shown::content; }));
    EXPECT_EQ(page.studentsTab()->list()->model()->rowCount(), 1);
}

TEST_F(StudentsTabTest, ThereIsAnInvitationWithoutStudentsAndClearSearchWithoutMatches) {
    // Having no students is still content and not loading: the invitation is shown once it is
    // known that the class is empty.
    StudentsTab& shown = open({});
    ASSERT_EQ(shown.shown(), StudentsTab::Shown::content);
    ASSERT_TRUE(shown.emptyState());
    ASSERT_TRUE(shown.emptyState()->actionButton());
    EXPECT_EQ(shown.emptyState()->actionButton()->text(), "Add 1 Student");

    // These go straight to the store while the page is open, so the invitation must give way
    // through the change reaching the tab, without a reload by hand.
    addStudents(group.id, {"Aina", "Badrul"});
    settle();
    EXPECT_EQ(shown.emptyState(), nullptr);
    // Neither name contains "zz", so the list is empty for another reason than before and the
    // button offers another way out.
    QTest::keyClicks(shown.searchToolbar()->searchField(), "zz");
    settle();
    ASSERT_TRUE(shown.emptyState() && shown.emptyState()->actionButton());
    EXPECT_EQ(shown.emptyState()->actionButton()->text(), "Clear search");
    shown.emptyState()->actionButton()->click();
    settle();
    EXPECT_EQ(shownNames(), (QStringList{"Aina", "Badrul"}));
    EXPECT_EQ(shown.searchToolbar()->searchField()->text(), "");
}

TEST_F(StudentsTabTest, EditModeStartsWithoutTheSearchAndTheSortAndLeavesThemSo) {
    StudentsTab& shown = open({"Aina", "Badrul", "Chong"});
    // "n" is in Aina and Chong but not in Badrul, and the descending sort then puts Chong first.
    // Both settings are thus visibly at work before edit mode drops them.
    QTest::keyClicks(shown.searchToolbar()->searchField(), "n");
    tab().setSortOption(StudentSortOption::nameDesc);
    EXPECT_EQ(shownNames(), (QStringList{"Chong", "Aina"}));
    shown.enterEditMode();
    EXPECT_EQ(tab().state().searchText, "");
    EXPECT_EQ(tab().state().sortOption, StudentSortOption::classOrder);
    // Cancelling ends the session but doesn't bring the earlier search and sort back: all three
    // names return in class order.
    shown.cancelCurrentEditSession();
    settle();
    EXPECT_EQ(shownNames(), (QStringList{"Aina", "Badrul", "Chong"}));
    EXPECT_EQ(shown.searchToolbar()->searchField()->text(), "");
}

TEST_F(StudentsTabTest, OnlyAPanelChangeOrOnlyAnOrderChangeSaysChangesSavedOnceAndNeitherSaysNothing) {
    open({"Aina", "Badrul", "Chong"});
    screen->choose(ClassMenuAction::edit);
    screen->studentsTab()->saveCurrentEditSession();
    EXPECT_FALSE(tab().isEditMode());
    EXPECT_TRUE(allNotices().isEmpty()) << "nothing to save: the session just ends";

    screen->choose(ClassMenuAction::edit);
    panel().nameField()->setText("4 Amanah Baru");
    screen->studentsTab()->saveCurrentEditSession();
    EXPECT_EQ(allNotices(), (QStringList{"Changes saved"}));
    EXPECT_EQ(classes().getClassGroup(group.id).value().name, "4 Amanah Baru");

    // Notices pile up until cleared, so each round starts with none and can show that saving
    // speaks exactly once.
    notices.clear();
    screen->choose(ClassMenuAction::edit);
    moveDown(0);
    EXPECT_EQ(shownNames(), (QStringList{"Badrul", "Aina", "Chong"}));
    EXPECT_TRUE(tab().hasPendingEditChanges());
    screen->studentsTab()->saveCurrentEditSession();
    EXPECT_EQ(allNotices(), (QStringList{"Changes saved"}));
    EXPECT_EQ(storedNames(group.id), (QStringList{"Badrul", "Aina", "Chong"}));
    test::deliverChanges();  // the stored order reaches the list before the teacher's next edit

    notices.clear();
    screen->choose(ClassMenuAction::edit);
    // The list starts from the order saved in the round before, so Badrul, Aina, Chong becomes
    // Aina, Badrul, Chong. From the older order the same key would give Badrul, Aina, Chong and
    // the last check would fail.
    moveDown(0);
    panel().codeField()->setText("4A");
    screen->studentsTab()->saveCurrentEditSession();
    EXPECT_EQ(allNotices(), (QStringList{"Changes saved"})) << "the panel says it for both";
    EXPECT_EQ(storedNames(group.id), (QStringList{"Aina", "Badrul", "Chong"}));
}

TEST_F(StudentsTabTest, AnEmptyClassNameKeepsTheSessionOpenAndStoresNoOrder) {
    open({"Aina", "Badrul"});
    screen->choose(ClassMenuAction::edit);
    // Two changes wait at once, a valid order and a name of spaces only. The refused name has to
    // hold back the order too, so a save never goes through by half.
    moveDown(0);
    panel().nameField()->setText("   ");
    screen->studentsTab()->saveCurrentEditSession();
    EXPECT_TRUE(tab().isEditMode());
    // The saving flag must be off again after the refusal, while edit mode and the pending changes
    // stay.
    EXPECT_FALSE(tab().isSavingEditChanges());
    EXPECT_EQ(allNotices(), (QStringList{"Please enter a class name"}));
    EXPECT_EQ(storedNames(group.id), (QStringList{"Aina", "Badrul"}));
    EXPECT_EQ(classes().getClassGroup(group.id).value().name, "4 Amanah");
    EXPECT_TRUE(tab().hasPendingEditChanges()) << "everything still waits";
}

TEST_F(StudentsTabTest, EditingAStudentAfterADragDropsTheDraftButAnAvatarOnlyEditKeepsIt) {
    open({"Aina", "Badrul", "Chong"});
    screen->choose(ClassMenuAction::edit);
    moveDown(0);
    // The answer is set before editAvatar() opens the dialog, because the dialog is answered
    // within that call. The cast checks nothing, so the next dialog to open must be the avatar
    // one.
    desktop.answerModal([](QDialog& dialog) {
        auto& edit = static_cast<StudentAvatarEditDialog&>(dialog);
        edit.colorField()->setColor(QColor(0xFF43A047));
        QTest::mouseClick(edit.saveButton(), Qt::LeftButton);
        // Hands back what the click on Save led to and not a fixed Accepted, so a save that the
        // dialog refused wouldn't pass for a success.
        return dialog.QDialog::result();
    });
    screen->studentsTab()->editAvatar(idOf("Chong"));
    settle();
    EXPECT_EQ(students().getStudent(idOf("Chong")).value().color, 0xFF43A047);
    EXPECT_TRUE(tab().hasPendingEditChanges()) << "the dragged order stays";
    EXPECT_EQ(shownNames(), (QStringList{"Badrul", "Aina", "Chong"}));

    desktop.answerModal([](QDialog& dialog) {
        auto& profile = static_cast<StudentProfileDialog&>(dialog);
        EXPECT_TRUE(profile.pinSwitch()) << "editing offers the pin";
        profile.nameField()->setText("Chong Wei Ming");
        QTest::mouseClick(profile.submitButton(), Qt::LeftButton);
        return dialog.QDialog::result();
    });
    // Sent from the same session with the draft still in place, so the difference to the avatar
    // edit lies in the profile dialog alone. The list falls back to the stored order, with Aina
    // first again and the new name in it.
    screen->studentsTab()->editStudent(idOf("Chong"));
    settle();
    EXPECT_FALSE(tab().hasPendingEditChanges()) << "the dragged order is dropped";
    EXPECT_EQ(shownNames(), (QStringList{"Aina", "Badrul", "Chong Wei Ming"}));
    EXPECT_EQ(allNotices(), (QStringList{"Student updated successfully", "Student updated successfully"}));
}

TEST_F(StudentsTabTest, DeletingThreeAsksAndAFailureIsToldWithItsStudentStillSelected) {
    open({"Aina", "Badrul", "Chong", "Devi"});
    screen->choose(ClassMenuAction::edit);
    // Selected in this order, so Badrul is the second entry of selectedIds, which the lookup by
    // index below relies on.
    for (const char* name : {"Aina", "Badrul", "Chong"}) tab().setSelected(idOf(name), true);
    // Badrul goes elsewhere before the teacher confirms.
    ASSERT_TRUE(students().deleteStudent(idOf("Badrul")).isSuccess());
    // Taken from the selection, as idOf() can't find a student who is no longer stored. The
    // selection still holds the id, so the dialog goes on to count 3 students.
    const QString badrul = tab().state().selectedIds[1];
    desktop.answerModal([](QDialog& dialog) {
        EXPECT_EQ(textsOf(dialog).mid(0, 2),
                  (QStringList{"Delete Students",
                               "Are you sure you want to delete 3 students? This action cannot be undone."}));
        return int(QDialog::Accepted);
    });
    // Aina and Chong are deleted although Badrul between them fails: one failure doesn't stop the
    // others, and only the failed id remains selected.
    panel().deleteButton()->click();
    EXPECT_EQ(tab().state().selectedIds, (QStringList{badrul})) << "the one not deleted stays selected";
    EXPECT_EQ(allNotices(), (QStringList{"Student not found"})) << "not \"Students deleted\"";
    EXPECT_EQ(storedNames(group.id), (QStringList{"Devi"}));
    // Deletes are stored at once and aren't part of the draft, so cancelling has nothing to bring
    // back.
    screen->studentsTab()->cancelCurrentEditSession();
    settle();
    EXPECT_FALSE(tab().isEditMode());
    EXPECT_EQ(storedNames(group.id), (QStringList{"Devi"})) << "cancelling restores nobody";

    screen->choose(ClassMenuAction::edit);
    tab().setSelected(idOf("Devi"), true);
    desktop.answerModal(int(QDialog::Accepted));
    panel().deleteButton()->click();
    EXPECT_EQ(allNotices().back(), "Students deleted");
    EXPECT_TRUE(tab().state().selectedIds.isEmpty());
}

TEST_F(StudentsTabTest, TheCodeFieldTakesOnlyACodeAndAnEmptiedCodeAndDefaultClearWhatIsStored) {
    open({"Aina"}, 0xFFE53935);
    // The class must have a code to begin with, or finding none at the end would prove nothing.
    ASSERT_TRUE(classes().getClassGroup(group.id).value().code);
    screen->choose(ClassMenuAction::edit);
    QLineEdit* code = panel().codeField()->lineEdit();
    // Typing then replaces the stored code instead of adding to it. The lower-case "a" comes out
    // as "A", and three characters fill the field.
    code->selectAll();
    QTest::keyClicks(code, "a1-");
    EXPECT_EQ(panel().codeField()->text(), "A1-");
    QTest::keyClicks(code, "x");
    EXPECT_EQ(panel().codeField()->text(), "A1-") << "a fourth character is refused";
    code->clear();
    QTest::keyClicks(code, "b _c");
    EXPECT_EQ(panel().codeField()->text(), "BC") << "no space, no underscore";
    code->clear();
    QTest::mouseClick(panel().colorField()->noneChip(), Qt::LeftButton);
    EXPECT_TRUE(tab().hasPendingEditChanges()) << "\"Default\" on a red class is a change";
    screen->studentsTab()->saveCurrentEditSession();
    const ClassGroup stored = classes().getClassGroup(group.id).value();
    // An emptied field is stored as no code at all and not as an empty string.
    EXPECT_EQ(stored.code, std::nullopt);
    EXPECT_EQ(stored.color, std::nullopt);
    EXPECT_EQ(allNotices(), (QStringList{"Changes saved"}));
}

TEST_F(StudentsTabTest, SettingOneStudentInactiveAsksFirstAndTellsHowMany) {
    open({"Aina", "Badrul"});
    screen->choose(ClassMenuAction::edit);
    EXPECT_EQ(panel().selectButton()->text(), "Select All");
    EXPECT_FALSE(panel().setInactiveButton()->isEnabled());
    tab().setSelected(idOf("Aina"), true);
    // Makes a draft order while Aina is selected. The move keeps the selection, and the draft is
    // there to be dropped when she becomes inactive.
    moveDown(0);
    EXPECT_TRUE(panel().selectedChip()->isVisible());
    EXPECT_EQ(panel().selectedChip()->text(), "1 selected");
    // Refusing has to leave the selection in place too, since the second click below acts on the
    // same student without selecting her again.
    desktop.answerModal(int(QDialog::Rejected));
    panel().setInactiveButton()->click();
    EXPECT_TRUE(students().getStudent(idOf("Aina")).value().isActive) << "Cancel sets nothing";
    desktop.answerModal([](QDialog& dialog) {
        EXPECT_EQ(textsOf(dialog).mid(0, 2),
                  (QStringList{"Set Inactive?", "Are you sure you want to set this student as inactive? Inactive "
                                                "students will be hidden from attendance lists."}));
        return int(QDialog::Accepted);
    });
    panel().setInactiveButton()->click();
    settle();
    EXPECT_FALSE(students().getStudent(idOf("Aina")).value().isActive);
    EXPECT_EQ(allNotices(), (QStringList{"1 student set as inactive"}));
    EXPECT_TRUE(tab().state().selectedIds.isEmpty());
    EXPECT_FALSE(tab().state().draftOrder) << "the status groups changed: the dragged order is dropped";
    panel().selectButton()->click();
    EXPECT_EQ(panel().selectButton()->text(), "Deselect All");
    EXPECT_TRUE(tab().isEditMode()) << "stored at once, the session goes on";
}

TEST_F(StudentsTabTest, ANewTeacherAddsOneWithAPhotoPastesTenAndOpensOne) {
    StudentsTab& shown = open({});
    // The picker's answer waits here until the dialog's image button asks for a file, so it must
    // be set before the dialog opens.
    desktop.answerPickImage(writeFile("aina.png", test::sunsetPng(300, 200)));
    desktop.answerModal([this](QDialog& dialog) {
        auto& profile = static_cast<StudentProfileDialog&>(dialog);
        EXPECT_EQ(profile.windowTitle(), "Add Student");
        QTest::mouseClick(profile.photoButtons()->addImageButton(), Qt::LeftButton);
        // Submitting waits until the picked image has arrived in the editor; otherwise the student
        // could be sent off without the photo.
        EXPECT_TRUE(pickFinished(profile.editor()));
        profile.nameField()->setText("Aina");
        QTest::mouseClick(profile.submitButton(), Qt::LeftButton);
        return dialog.QDialog::result();
    });
    QTest::mouseClick(shown.addStudentButton(), Qt::LeftButton);
    // The photo is made ready in a worker before the student is stored.
    for (int round = 0; round < 20 && storedNames(group.id).isEmpty(); ++round)
        QSignalSpy(&notificationHost(), &AppNotificationHostController::changed).wait(2000);
    ASSERT_EQ(storedNames(group.id), (QStringList{"Aina"}));
    EXPECT_TRUE(students().getStudentsByClassGroup(group.id).value()[0].avatarImageSha256);

    QStringList ten;
    for (int n = 1; n <= 10; ++n) ten << QStringLiteral("Pelajar %1").arg(n);
    desktop.answerModal([&ten](QDialog& dialog) {
        auto& paste = static_cast<PasteStudentListDialog&>(dialog);
        paste.textField()->setPlainText(ten.join('\n'));
        paste.confirmButton()->click();
        // Pressed twice, yet the class ends with 11 students, Aina and the ten pasted ones, so no
        // name is stored a second time.
        paste.confirmButton()->click();
        return dialog.result();
    });
    shown.pasteListButton()->click();
    settle();
    EXPECT_EQ(storedNames(group.id).size(), 11);
    EXPECT_EQ(allNotices(), (QStringList{"Student created successfully", "10 students imported"}));
    const std::vector<Student> stored = students().getStudentsByClassGroup(group.id).value();
    EXPECT_EQ(stored[1].sortOrder, 1) << "the pasted ones follow the first";
    ASSERT_EQ(shown.list()->model()->rowCount(), 11);
    shown.list()->setFocus();
    // Row 1 is the first pasted student, the same one as stored[1], because list and store have
    // the same order here. Return then opens that student's route.
    shown.list()->setCurrentIndex(shown.list()->model()->index(1, 0));
    QTest::keyClick(shown.list(), Qt::Key_Return);
    EXPECT_EQ(routes, (QStringList{"/classes/" + group.id + "/students/" + stored[1].id}));
}

}  // namespace
}  // namespace students_tab_test
}  // namespace sk
