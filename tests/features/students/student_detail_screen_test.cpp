/*
 * Drives the student page as a user would, from opening it to editing the name, photo and notes
 * and browsing the records. Each fixture test starts with one class and two students, opens the
 * page, acts through clicks, keys or the app bar, and then compares the widgets with what the
 * services stored. Modal dialogs are answered by a function queued before the action that opens
 * them, since that action does not return until the dialog is done. The last tests compare whole
 * images in each look.
 */
#include "features/students/student_detail_screen.h"

#include "features/classes/class_detail_tabs/student_list_view.h"
#include "features/students/student_activity_list_model.h"
#include "features/students/student_detail_fixture.h"
#include "features/students/student_notes_dialog.h"
#include "features/students/student_profile_card.h"
#include "features/students/student_recent_activity_section.h"
#include "features/students/view_all_records_dialog.h"
#include "features/students/widgets/student_avatar_edit_dialog.h"
#include "features/students/widgets/student_dialog_parts.h"
#include "state/providers/service_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "support/time_zone_guard.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/lists/empty_state.h"
#include "ui/tags/student_avatar.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace student_detail_screen_test {
namespace {

class StudentDetailScreenTest : public test::StudentDetailFixture {
protected:
    StudentDetailScreenTest() {
        // The order of the names matters: added[0] and added[1] follow it, and the first student
        // gets the code S001 that the card test expects.
        group = addClass("Tahun 4 Amanah", 0xFFE53935);
        const auto added = addStudents(group.id, {"Nur Aisyah binti Hassan", "Daniel Lim"});
        aisyah = added[0];
        daniel = added[1];
    }
    std::unique_ptr<StudentDetailScreen> open(const Student& student) { return makeStudentScreen(group.id, student.id); }
    // Reads from the service and not from the screen, so a check on it proves that an edit was
    // really saved.
    Student stored(const Student& student) { return students().getStudent(student.id).value(); }
    // isVisibleTo asks whether a label would show if the widget itself were shown, so labels
    // hidden inside it are left out even when the widget is not on screen.
    static QStringList labelsOf(const QWidget& widget) {
        QStringList texts;
        for (const QLabel* label : widget.findChildren<QLabel*>())
            if (label->isVisibleTo(&widget) && !label->text().isEmpty()) texts << label->text();
        return texts;
    }

    // Set before the constructor body adds the class and students, so local times do not depend on
    // the machine's zone.
    test::TimeZoneGuard zone{"Asia/Kuala_Lumpur"};
    ClassGroup group;
    Student aisyah;
    Student daniel;
};

TEST(StudentNotesUpdate, BlankNotesClearOnlyWhatIsThere) {
    Student none;
    none.id = "s1";
    none.displayName = "Aina";
    Student noted = none;
    noted.notes = "Sits at the front";
    // Blank text asks for clearing only if there are notes to clear. Otherwise the update carries
    // neither notes nor the clear flag. Text is trimmed at both ends, line breaks included, and
    // the display name is passed along unchanged in every case.
    const struct {
        const char* name;
        // A reference to one of the two students above, which outlive the table.
        const Student& student;
        const char* typed;
        std::optional<QString> notes;
        bool clear;
    } cases[] = {
        {"blank, none stored", none, "   ", std::nullopt, false},
        {"blank, some stored", noted, "", std::nullopt, true},
        {"text is trimmed", none, "  Needs glasses \n", QString("Needs glasses"), false},
        {"text replaces", noted, "New", QString("New"), false},
    };
    for (const auto& row : cases) {
        const UpdateStudentInput input = studentNotesUpdate(row.student, row.typed);
        EXPECT_EQ(input.notes, row.notes) << row.name;
        EXPECT_EQ(input.clearNotes, row.clear) << row.name;
        EXPECT_EQ(input.displayName, "Aina") << row.name;
    }
}

TEST_F(StudentDetailScreenTest, AStudentReadAgainAsMissingGoesToItsClassOnce) {
    auto screen = open(aisyah);
    ASSERT_EQ(screen->shown(), StudentDetailScreen::Shown::content);
    students().deleteStudent(aisyah.id).value();
    // The deletion goes through the service, and the invalidation makes the open page read the
    // student again and find it missing.
    container->invalidate(studentProvider(aisyah.id));
    settle();
    // A second reading with the same result must not navigate again, or the user would be sent to
    // the class twice.
    container->invalidate(studentProvider(aisyah.id));
    settle();
    EXPECT_EQ(routes, QStringList({"/classes/" + group.id}));
    EXPECT_EQ(screen->shown(), StudentDetailScreen::Shown::nothing);
}

TEST_F(StudentDetailScreenTest, AStudentNeverLoadedIsNotFound) {
    // A student missing from the first load gets a message and stays on the page, unlike one that
    // vanishes after it was shown, which leads back to the class.
    auto screen = makeStudentScreen(group.id, "no-such-student");
    EXPECT_EQ(screen->shown(), StudentDetailScreen::Shown::notFound);
    ASSERT_TRUE(screen->messageState());
    EXPECT_TRUE(labelsOf(*screen->messageState()).contains("Student not found"));
    // Passes both when the message has no button and when it has a hidden one.
    EXPECT_FALSE(screen->messageState()->actionButton() && screen->messageState()->actionButton()->isVisible());
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_FALSE(studentAppBar(*screen)) << "no Edit without a student";
}

TEST_F(StudentDetailScreenTest, TheReadOnlyCardFollowsTheStudent) {
    auto screen = open(aisyah);
    const StudentProfileCard* card = screen->profileCard();
    EXPECT_EQ(card->nameLabel()->text(), "Nur Aisyah binti Hassan");
    EXPECT_EQ(card->codeLabel()->text(), "Code: S001");
    EXPECT_EQ(card->statusChip()->text(), "Active");
    EXPECT_EQ(screen->notesText()->text(), "No notes added yet.");
    EXPECT_EQ(appBarLabel(*screen), "Edit");
    auto other = open(daniel);
    students().setMultipleStudentsActive({daniel.id}, false).value();
    // The change was made outside the page, so the student is read again for the chip to follow
    // it.
    container->invalidate(studentProvider(daniel.id));
    settle();
    EXPECT_EQ(other->profileCard()->statusChip()->text(), "Inactive");
}

TEST_F(StudentDetailScreenTest, TheStoredNameWithBlanksIsNoChangeAndNamesStopAtAHundred) {
    auto screen = open(aisyah);
    ASSERT_TRUE(pressAppBar(*screen));
    StudentDetailController& controller = screen->controller();
    ASSERT_TRUE(controller.state().editing);
    QLineEdit* name = screen->profileCard()->nameField()->lineEdit();
    EXPECT_EQ(QApplication::focusWidget(), name) << "the field takes the focus";
    // Names are compared after trimming, so blanks around the stored name make no pending change
    // and Save gets no callback.
    name->setText("  Nur Aisyah binti Hassan  ");
    EXPECT_FALSE(controller.hasPendingEditChanges());
    auto bar = studentAppBar(*screen);
    ASSERT_TRUE(bar && bar->primary && bar->leading);
    EXPECT_EQ(bar->primary->label, "Save");
    EXPECT_FALSE(bar->primary->onPressed) << "Save stays off";

    name->clear();
    // One letter more than the limit is typed. The field keeps 100, and the controller must hold
    // the same 100 and not the text as typed.
    QTest::keyClicks(name, QString(101, QChar('a')));
    EXPECT_EQ(name->text().size(), 100);
    EXPECT_EQ(controller.state().name.size(), 100);
    EXPECT_TRUE(controller.canSave());
    // Blanks do differ from the stored name, but a name that is empty after trimming cannot be
    // saved.
    name->setText("   ");
    EXPECT_FALSE(controller.canSave()) << "a blank name";
}

TEST_F(StudentDetailScreenTest, ActiveOffUnpinsAndPinOnActivates) {
    auto screen = open(aisyah);
    screen->enterEditMode();
    StudentProfileCard* card = screen->profileCard();
    // The student starts active and unpinned. Pinning sets the pin, switching active off clears
    // both, and pinning again sets both, so the edit state never holds a pinned student who is
    // inactive.
    QTest::mouseClick(card->pinToggle(), Qt::LeftButton);
    EXPECT_TRUE(screen->controller().state().editPinned);
    QTest::mouseClick(card->activeToggle(), Qt::LeftButton);
    EXPECT_FALSE(screen->controller().state().editActive);
    EXPECT_FALSE(screen->controller().state().editPinned) << "off also unpins";
    // The controller changed the pin by itself here, so the toggle has to follow the state and not
    // just its own clicks.
    EXPECT_FALSE(card->pinToggle()->isSelected());
    QTest::mouseClick(card->pinToggle(), Qt::LeftButton);
    EXPECT_TRUE(screen->controller().state().editActive) << "pinning also activates";
    EXPECT_TRUE(card->activeToggle()->isSelected());
    EXPECT_TRUE(card->avatar()->look().isPinned) << "the edit card draws the student as edited";

    // While editing, the primary button is Save, so this press stores the pin and leaves edit
    // mode.
    ASSERT_TRUE(pressAppBar(*screen));
    EXPECT_TRUE(stored(aisyah).isPinned);
    EXPECT_FALSE(screen->controller().state().editing);
    EXPECT_EQ(allNotices().last(), "Student updated successfully");
}

TEST_F(StudentDetailScreenTest, CancelAsksOnlyWithChangesAndKeepsThemOnCancel) {
    auto screen = open(aisyah);
    screen->enterEditMode();
    // The leading button is Cancel while editing. No answer is queued for a dialog, because
    // without changes none should open.
    ASSERT_TRUE(pressAppBar(*screen, true));
    EXPECT_FALSE(screen->controller().state().editing) << "no changes, no question";

    screen->enterEditMode();
    screen->profileCard()->nameField()->lineEdit()->setText("Aisyah");
    // Rejecting the question means going on with the edit, so the typed name has to survive.
    desktop.answerModal(QDialog::Rejected);
    ASSERT_TRUE(pressAppBar(*screen, true));
    EXPECT_TRUE(screen->controller().state().editing);
    EXPECT_EQ(screen->controller().state().name, "Aisyah");
    desktop.answerModal(QDialog::Accepted);
    // Escape takes the same way out as the Cancel button and asks the same question. Accepting it
    // drops the edit, and the stored name shows that nothing was written.
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_FALSE(screen->controller().state().editing);
    EXPECT_EQ(stored(aisyah).displayName, "Nur Aisyah binti Hassan");
}

TEST_F(StudentDetailScreenTest, NotesAreEditedInTheirDialog) {
    auto screen = open(aisyah);
    // The function runs when the page opens its dialog. The cast is unchecked, so the queued
    // answers must match the order in which dialogs open.
    desktop.answerModal([](QDialog& dialog) {
        auto& notes = static_cast<StudentNotesDialog&>(dialog);
        notes.notesField()->plainTextEdit()->setPlainText("  Needs glasses  ");
        notes.saveButton()->click();
        // The click on Save has already set the result by now, and the page decides by this value
        // whether to store the notes.
        return dialog.result();
    });
    QTest::mouseClick(screen->editNotesButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(stored(aisyah).notes, "Needs glasses");
    EXPECT_EQ(screen->notesText()->text(), "Needs glasses");
    EXPECT_EQ(allNotices().last(), "Notes updated");

    desktop.answerModal([](QDialog& dialog) {
        auto& notes = static_cast<StudentNotesDialog&>(dialog);
        EXPECT_EQ(notes.notesField()->text(), "Needs glasses");
        notes.notesField()->plainTextEdit()->clear();
        notes.saveButton()->click();
        return dialog.result();
    });
    screen->editNotes();
    settle();
    // Cleared notes may come back either missing or as an empty text, and both are accepted.
    EXPECT_FALSE(stored(aisyah).notes && !stored(aisyah).notes->isEmpty()) << "blank notes clear them";
    EXPECT_EQ(screen->notesText()->text(), "No notes added yet.");
}

TEST_F(StudentDetailScreenTest, AColourOnlyChangeShowsNoProcessingLook) {
    auto screen = open(aisyah);
    bool everProcessing = false;
    // The processing state could come and go before the test looks at it, so each change is
    // watched and one sighting is enough to keep the flag set.
    QObject::connect(&screen->controller(), &StudentDetailController::changed, screen.get(),
                     [&] { everProcessing = everProcessing || screen->controller().state().avatarProcessing; });
    desktop.answerModal([](QDialog& dialog) {
        auto& avatar = static_cast<StudentAvatarEditDialog&>(dialog);
        avatar.editor().setColor(QColor(0x4C, 0xAF, 0x50));
        avatar.saveButton()->click();
        return dialog.result();
    });
    QTest::mouseClick(screen->profileCard()->avatar(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(everProcessing);
    // Colours are stored as the unsigned value with full alpha in front, 0xFF4CAF50 here. In 64
    // bits it stays positive.
    EXPECT_EQ(stored(aisyah).color, std::int64_t(QColor(0x4C, 0xAF, 0x50).rgba()));
    EXPECT_EQ(allNotices().last(), "Student updated successfully");
}

TEST_F(StudentDetailScreenTest, ANewPhotoShowsTheProcessingLookAndTheAvatarIgnoresClicksMeanwhile) {
    auto screen = open(aisyah);
    // Two answers are queued, one for the dialog itself and one for the file chooser that the add
    // button inside it opens.
    desktop.answerPickImage(writeFile("aisyah.png", test::sunsetPng(300, 200)));
    desktop.answerModal([this](QDialog& dialog) {
        auto& avatar = static_cast<StudentAvatarEditDialog&>(dialog);
        QTest::mouseClick(avatar.photoButtons()->addImageButton(), Qt::LeftButton);
        // The picked image is read in its own time, so Save waits until the editor has it. Saving
        // earlier would store no photo.
        EXPECT_TRUE(pickFinished(avatar.editor()));
        avatar.saveButton()->click();
        return dialog.result();
    });
    screen->editAvatar();
    EXPECT_TRUE(screen->controller().state().avatarProcessing);
    // The number of dialogs asked for so far is the baseline. Neither a click on the avatar nor a
    // direct call to editAvatar may raise it while the photo is being stored.
    const std::size_t asked = desktop.asked().size();
    QTest::mouseClick(screen->profileCard()->avatar(), Qt::LeftButton);
    screen->editAvatar();
    EXPECT_EQ(desktop.asked().size(), asked) << "no dialog while the photo is stored";
    // Storing goes on after editAvatar has returned, so the test waits for changes until the state
    // clears. With 20 rounds of at most 2 seconds it gives up after 40 seconds and lets the next
    // check fail.
    for (int round = 0; round < 20 && screen->controller().state().avatarProcessing; ++round)
        QSignalSpy(&screen->controller(), &StudentDetailController::changed).wait(2000);
    EXPECT_FALSE(screen->controller().state().avatarProcessing);
    settle();
    EXPECT_TRUE(stored(aisyah).avatarImageSha256.has_value());
}

TEST_F(StudentDetailScreenTest, RecentActivityCountsRecordsAndListsTheNewestFour) {
    // The records are 2, 26 and 50 hours old.
    for (int record = 0; record < 3; ++record) saveReadingRecord(group, aisyah, 2 + record * 24);
    ActivityLogService& log = container->read(activityLogServiceProvider);
    for (int entry = 0; entry < 4; ++entry) log.recordEntry(group.id, {}, QString("Entry %1").arg(entry), {aisyah.id}).value();
    auto screen = open(aisyah);
    StudentRecentActivitySection* section = screen->activitySection();
    ASSERT_EQ(section->shown(), StudentRecentActivitySection::Shown::entries);
    // The activity holds everything, while the model below is cut to four rows and the label
    // counts records alone. With 8 activities but 3 records there is no View all button, so its
    // rule looks at the records.
    EXPECT_EQ(section->activity().entries.size(), 8u) << "three records, four entries and the student's addition";
    EXPECT_EQ(section->countLabel()->text(), "(3 records)");
    EXPECT_EQ(section->model()->rowCount(), 4);
    EXPECT_FALSE(section->viewAllButton()->isVisible());
}

TEST_F(StudentDetailScreenTest, FiveRecordsOfferViewAllAndFourDoNot) {
    for (int record = 0; record < 4; ++record) saveReadingRecord(group, aisyah, 1 + record);
    auto screen = open(aisyah);
    EXPECT_FALSE(screen->activitySection()->viewAllButton()->isVisible());
    // The fifth record is saved while the page is open. No provider is invalidated by the test, so
    // the page has to notice the new record by itself.
    saveReadingRecord(group, aisyah, 9);
    settle();
    EXPECT_TRUE(screen->activitySection()->viewAllButton()->isVisible());
}

TEST_F(StudentDetailScreenTest, ARecordRowCountsTheStudentsNoteImagesAndOpensTheRecord) {
    const SavedRecord record = saveReadingRecord(group, aisyah, 3, "Reads fluently");
    attachNoteImages(record, aisyah, 2);
    auto screen = open(aisyah);
    StudentRecentActivitySection* section = screen->activitySection();
    // The student's addition to the class is logged now, after the record of three hours ago.
    ASSERT_EQ(section->model()->rowCount(), 2);
    // The number of images arrives after the row is first shown, so the test waits for the text.
    // The row is read only after that, with its final content.
    EXPECT_TRUE(spinUntil([&] { return !section->model()->row(1).trailingBelow.isEmpty(); }));
    const StudentActivityRow& row = section->model()->row(1);
    // The title joins the selector's label with the student's value, and the name of the form
    // moves to the subtitle.
    EXPECT_EQ(row.title, "Reading: B");
    EXPECT_EQ(row.note, "Note: Reads fluently");
    EXPECT_EQ(row.subtitle, "Reading Check");
    EXPECT_EQ(row.trailing, "3 hours ago");
    EXPECT_EQ(row.trailingBelow, "2 images");
    section->list()->setFocus();
    // Row 0 is the log entry, which has no page of its own. The Down key then moves to the record
    // in row 1, whose route ends in its id.
    QTest::keyClick(section->list(), Qt::Key_Return);
    EXPECT_TRUE(routes.isEmpty()) << "a log entry opens nothing";
    QTest::keyClick(section->list(), Qt::Key_Down);
    QTest::keyClick(section->list(), Qt::Key_Return);
    EXPECT_EQ(routes, QStringList({"/records/" + record.id}));
}

TEST_F(StudentDetailScreenTest, ViewAllSearchesFiltersClearsAndOpensARecord) {
    saveReadingRecord(group, aisyah, 1, {}, "Reading Check", "t-reading");
    saveReadingRecord(group, aisyah, 2, {}, "Maths Quiz", "t-maths");
    saveReadingRecord(group, aisyah, 3, {}, "Reading Check", "t-reading");
    saveReadingRecord(group, aisyah, 4, {}, "Report Card", "t-report");
    const SavedRecord oldest = saveReadingRecord(group, aisyah, 5, {}, "Report Card", "t-report");
    auto screen = open(aisyah);
    // The captures by reference hold because the click further down returns only after the dialog
    // is finished.
    desktop.answerModal([&](QDialog& dialog) {
        auto& all = static_cast<ViewAllRecordsDialog&>(dialog);
        EXPECT_EQ(all.windowTitle(), "All Records - Nur Aisyah binti Hassan");
        EXPECT_EQ(all.countLabel()->text(), "5 records");
        // Two of the five records use this form, and both titles contain "rep" when case is
        // ignored, so the search that follows leaves the same 2.
        all.toggleTemplate("t-report");
        EXPECT_EQ(all.filterBadge(), 1);
        EXPECT_EQ(all.chips().size(), 1);
        EXPECT_EQ(all.chips()[0]->text(), "Report Card");
        QTest::keyClicks(all.searchField(), "rEP");
        EXPECT_EQ(all.shownRecords().size(), 2u);
        all.toggleTemplate("t-reading");
        // The keys are added to what is in the field, so the search is now "rEPort". The form
        // t-reading is accepted as well, but "Reading Check" does not contain the text, which
        // keeps the result at 2.
        QTest::keyClicks(all.searchField(), "ort");
        EXPECT_EQ(all.countLabel()->text(), "2 records") << "search and forms both hold";
        all.clearTemplates();
        EXPECT_TRUE(all.chips().isEmpty());
        EXPECT_EQ(all.filterBadge(), 0);
        // With neither forms nor search left, the list holds the five records again. Sorted from
        // the oldest, its first row is the record of five hours ago, and Return opens that one.
        all.searchField()->clear();
        all.setSort(StudentRecordSort::dateAsc);
        all.list()->setFocus();
        QTest::keyClick(all.list(), Qt::Key_Return);
        return dialog.result();
    });
    QTest::mouseClick(screen->activitySection()->viewAllButton(), Qt::LeftButton);
    EXPECT_EQ(routes, QStringList({"/records/" + oldest.id}));
}

TEST(ViewAllRecordsDialogRows, AreMadeAsTheyScrollIntoView) {
    SavedRecordList records;
    for (int index = 0; index < 400; ++index) {
        SavedRecord record;
        record.id = QString("r%1").arg(index);
        record.templateSnapshot.title = "Daily Check";
        // Each record is one second older than the one before, so the list is already sorted from
        // the newest.
        record.savedAt = Timestamp::fromMicrosecondsSinceEpoch(1'710'000'000'000'000 - index * 1'000'000LL);
        records.push_back(std::make_shared<const SavedRecord>(record));
    }
    ViewAllRecordsDialog dialog(records, "s1", "Aina", {});
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.model()->rowCount(), 400);
    // The model knows all 400 rows but makes a row's content when the view asks for it. The limit
    // of 40 leaves room for different fonts and row heights and still fails if the whole list is
    // made at once.
    EXPECT_LT(dialog.model()->madeCount(), 40);
}

TEST_F(StudentDetailScreenTest, TheKeyboardAloneOpensAStudentRenamesItAndEditsItsNotes) {
    auto page = makeScreen(group.id);
    StudentListView* list = page->studentsTab()->list();
    list->setFocus();
    // Row 1 is the second student added, Daniel.
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(routes, QStringList({QString("/classes/%1/students/%2").arg(group.id, daniel.id)}));
    // The class page goes before the student page opens, so it can no longer hold the focus or
    // take keys.
    page.reset();

    auto screen = open(daniel);
    QTest::keyClick(screen.get(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(screen->controller().state().editing);
    QWidget* name = QApplication::focusWidget();
    ASSERT_EQ(name, screen->profileCard()->nameField()->lineEdit());
    // Selecting the whole name first makes the typed text replace it. Without this the new name
    // would be joined to the old one.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, "Daniel Lim Wei Jie");
    // The shortcut is sent to the name field and not to the page, so it also shows that saving
    // works while the field has the focus.
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_EQ(stored(daniel).displayName, "Daniel Lim Wei Jie");
    EXPECT_FALSE(screen->controller().state().editing);

    desktop.answerModal([](QDialog& dialog) {
        // The answer function has to show and activate the dialog itself, because a widget gets
        // the focus only in an active window.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QWidget* field = QApplication::focusWidget();
        EXPECT_TRUE(field && field->inherits("QPlainTextEdit"));
        QTest::keyClicks(field, "Sits by the window");
        QPushButton* save = static_cast<StudentNotesDialog&>(dialog).saveButton();
        // Tab would normally type a tab character in a plain text edit, so reaching the button
        // shows that the field lets it go. Five presses at most keep a broken tab order from
        // looping for ever.
        for (int press = 0; press < 5 && QApplication::focusWidget() != save; ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), save) << "Tab leaves the notes for the buttons";
        QTest::keyClick(save, Qt::Key_Space);
        return dialog.result();
    });
    screen->editNotesButton()->setFocus();
    QTest::keyClick(screen->editNotesButton(), Qt::Key_Space);
    settle();
    EXPECT_EQ(stored(daniel).notes, "Sits by the window");
}

TEST_F(StudentDetailScreenTest, ThePageLooksAsDesigned) {
    const Timestamp now = clock.now();
    saveReadingRecord(group, aisyah, 2, "Reads fluently");
    saveReadingRecord(group, aisyah, 30);
    students().updateStudent({.studentId = aisyah.id, .displayName = aisyah.displayName,
                              .notes = QString("Sits at the front. Needs glasses for the board.")})
        .value();
    // Puts the clock back to the moment noted at the start, so the ages drawn on the page count
    // from a known time.
    clock.set(now);
    for (const test::Look look : test::kAllLooks) {
        // The theme and texts are installed before the page is built and, being declared first,
        // are removed after it is destroyed. A page made earlier would carry parts of the previous
        // look.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto screen = open(aisyah);
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "student_detail_view", look.dark, look.malay));
        // Edit mode is entered after the first image and nothing is saved, so the next look starts
        // from the same stored student.
        screen->enterEditMode();
        settle();
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "student_detail_edit", look.dark, look.malay));
    }
}

TEST_F(StudentDetailScreenTest, TheAllRecordsDialogLooksAsDesigned) {
    SavedRecordList all;
    // The ages in hours spread over an hour, days and weeks, so the image covers several forms of
    // the age text. Rows with an empty note get no note at all, since saveReadingRecord skips it.
    const struct {
        double hoursAgo;
        const char* note;
        const char* title;
        const char* templateId;
    } kept[] = {{1, "Reads fluently", "Reading Check", "t-reading"},
                {26, "", "Maths Quiz", "t-maths"},
                {50, "", "Reading Check", "t-reading"},
                {200, "Needs help with long words", "Report Card", "t-report"},
                {900, "", "Report Card", "t-report"}};
    for (const auto& record : kept)
        all.push_back(std::make_shared<const SavedRecord>(
            saveReadingRecord(group, aisyah, record.hoursAgo, record.note, record.title, record.templateId)));
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        ViewAllRecordsDialog dialog(all, aisyah.id, aisyah.displayName, {});
        // The two forms let four of the five records through and leave out "Maths Quiz", so the
        // image shows the dialog with a filter in use.
        dialog.toggleTemplate("t-report");
        dialog.toggleTemplate("t-reading");
        // A fixed size, because the grabbed image has the size of the dialog.
        dialog.resize(600, 600);
        dialog.show();
        settle();
        EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "student_all_records", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace student_detail_screen_test
}  // namespace sk
