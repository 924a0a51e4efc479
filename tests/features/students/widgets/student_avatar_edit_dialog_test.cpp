/*
 * Drives the avatar dialog with mouse and key events and checks the result it holds after Save. A
 * test builds a student, opens the dialog on it, edits the code, colour or photo, and compares the
 * flags and values that come back. A photo pick runs from an answer queued on the recording
 * desktop, through a worker, to the fixture's crop, so the answer has to be queued before the
 * click and the pick awaited before its outcome is checked. The tests share the tracker with the
 * dialog, which lets them start work outside it and see the dialog blocked.
 */
#include "features/students/widgets/student_avatar_edit_dialog.h"

#include "features/students/student_fixture.h"
#include "features/students/widgets/student_dialog_parts.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/tags/student_avatar.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace student_avatar_edit_dialog_test {
namespace {

const QColor kRed(0xF4, 0x43, 0x36);

class StudentAvatarEditDialogTest : public test::StudentPhotoFixture {
protected:
    // The colour is set only when one is given, so a student without a colour stays distinct from
    // one with it. It is stored as 32-bit ARGB: kRed becomes 0xFFF44336.
    Student aisyah(std::optional<QString> photo = std::nullopt, std::optional<QColor> color = std::nullopt) {
        Student student = test::studentOfClass("s1", "Nur Aisyah binti Hassan", QString("S001"));
        student.avatarImageSha256 = std::move(photo);
        if (color) student.color = color->rgba();
        return student;
    }
    // The seams passed here capture the fixture, so the dialog must not outlive it. Tests hold the
    // dialog in a local, which is destroyed before the fixture is.
    std::unique_ptr<StudentAvatarEditDialog> open(Student student) {
        auto dialog = std::make_unique<StudentAvatarEditDialog>(std::move(student), photoSeams(), tracker(),
                                                                notifications, &photos);
        dialog->show();
        // QApplication::focusWidget() answers for the active window only, so the keyboard tests
        // need the dialog activated and the pending events delivered before they send keys.
        QApplication::setActiveWindow(dialog.get());
        QCoreApplication::processEvents();
        return dialog;
    }
    AttachmentProcessingTracker& tracker() { return container->read(attachmentProcessingTrackerProvider); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If Save gave
    // no result, the default one is returned and the test goes on to report its other checks.
    static StudentAvatarEditResult saved(StudentAvatarEditDialog& dialog) {
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.result());
        return dialog.result().value_or(StudentAvatarEditResult{});
    }
    void pick(StudentAvatarEditDialog& dialog, const QString& path) {
        // Queued first, because the click on the next line is what asks the desktop for a file.
        desktop.answerPickImage(path);
        QTest::mouseClick(dialog.photoButtons()->addImageButton(), Qt::LeftButton);
        // The wait ends for a refused file or a cancelled crop too, since it only watches the
        // picking flag. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(pickFinished(dialog.editor()));
    }
    QString goodPhoto() { return writeFile("photo.png", test::sunsetPng(320, 240)); }
};

TEST_F(StudentAvatarEditDialogTest, SavingUntouchedChangesNothing) {
    auto dialog = open(aisyah(std::nullopt, kRed));
    // The student's own code and colour come back filled in, so hasChanges, not the presence of a
    // value, tells whether something was edited.
    const StudentAvatarEditResult result = saved(*dialog);
    EXPECT_FALSE(result.hasChanges);
    EXPECT_EQ(result.studentCode, "S001");
    EXPECT_EQ(result.color, kRed);
    EXPECT_FALSE(result.clearColor || result.clearStudentCode || result.clearAvatarImage);

    auto blanks = open(aisyah());
    blanks->codeField()->setText("  S001 ");
    EXPECT_FALSE(saved(*blanks).hasChanges) << "the same code once trimmed";
}

TEST_F(StudentAvatarEditDialogTest, DefaultClearsAColourOnlyWhenThereWasOne) {
    auto red = open(aisyah(std::nullopt, kRed));
    QTest::mouseClick(red->colorField()->noneChip(), Qt::LeftButton);
    StudentAvatarEditResult result = saved(*red);
    EXPECT_FALSE(result.color.isValid());
    EXPECT_TRUE(result.clearColor);
    EXPECT_TRUE(result.hasChanges);

    // The same click on a student who had no colour is no edit: clearColor is set only when a
    // colour is really taken away.
    auto none = open(aisyah());
    QTest::mouseClick(none->colorField()->noneChip(), Qt::LeftButton);
    result = saved(*none);
    EXPECT_FALSE(result.clearColor);
    EXPECT_FALSE(result.hasChanges);
}

TEST_F(StudentAvatarEditDialogTest, AStoredPhotoHoldsTheCodeAndRemoveImageThenANewPickTakesTheRemovalBack) {
    const QString photo = storePhoto();
    auto dialog = open(aisyah(photo));
    EXPECT_FALSE(dialog->codeField()->isEnabled());
    // A second, temporary dialog is saved here so that the first stays open for the steps below.
    // The disabled code field must not be taken for an emptied one.
    EXPECT_FALSE(saved(*open(aisyah(photo))).clearStudentCode);

    QTest::mouseClick(dialog->photoButtons()->removeImageButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->codeField()->isEnabled());
    EXPECT_FALSE(dialog->photoButtons()->removeImageButton()->isVisibleTo(dialog.get()));
    // Asking the editor directly gives the result without closing the dialog, which still has to
    // take a new pick.
    EXPECT_TRUE(dialog->editor().save()->clearAvatarImage);
    EXPECT_TRUE(dialog->editor().save()->hasChanges);

    pick(*dialog, goodPhoto());
    EXPECT_FALSE(dialog->codeField()->isEnabled()) << "a new photo holds the code again";
    const StudentAvatarEditResult result = saved(*dialog);
    EXPECT_FALSE(result.clearAvatarImage);
    ASSERT_TRUE(result.avatarImageBytes);
    // The centred square of a 320 by 240 picture has the length of its shorter side, 240.
    EXPECT_EQ(QImage::fromData(*result.avatarImageBytes).size(), QSize(240, 240));
    EXPECT_EQ(result.avatarImageProfile, AttachmentImageProfile::standard);
    EXPECT_TRUE(result.hasChanges);

    auto emptied = open(aisyah());
    emptied->codeField()->setText(" ");
    EXPECT_TRUE(saved(*emptied).clearStudentCode) << "without a photo an emptied code is cleared";
}

TEST_F(StudentAvatarEditDialogTest, RefusedFilesAndACancelledCropLeaveTheEarlierChoice) {
    auto dialog = open(aisyah());
    pick(*dialog, goodPhoto());
    // A copy of the bytes, kept to compare with the state after each failed pick.
    const auto first = dialog->editor().state().photo.pickedBytes;
    ASSERT_TRUE(first);
    // The two files fail in different ways: the banner is a real PNG but far too wide, while the
    // notes only carry the .png suffix.
    for (const QString& path :
         {writeFile("banner.png", test::bannerPng()),
          writeFile("notes.png", "these are my notes, not a picture")}) {
        pick(*dialog, path);
        EXPECT_EQ(dialog->errorLine()->text(), "Failed to pick image. Please try again.");
        EXPECT_FALSE(dialog->errorLine()->isHidden());
        EXPECT_EQ(dialog->editor().state().photo.pickedBytes, first);
    }
    // From here the fixture's crop still records its call but returns nothing. The message left by
    // the last refused file must be gone after this pick, although no new photo was chosen.
    cancelCrop = true;
    pick(*dialog, goodPhoto());
    EXPECT_TRUE(dialog->errorLine()->isHidden()) << "a cancelled crop says nothing";
    EXPECT_EQ(dialog->editor().state().photo.pickedBytes, first);
    EXPECT_EQ(cropCalls.back().title, "Student Avatar");
}

TEST_F(StudentAvatarEditDialogTest, APickIsTrackedWorkOfTheStudentsScope) {
    auto dialog = open(aisyah());
    desktop.answerPickImage(goodPhoto());
    // Shows that the hook really ran. Without this flag, a pick that never reached the crop would
    // skip the checks inside it unnoticed.
    bool checkedWhilePicking = false;
    // The crop is asked for in the middle of the pick, so the hook sees the busy state without
    // depending on how fast the worker reads the file.
    whileCropping = [&] {
        checkedWhilePicking = true;
        const auto& tasks = tracker().state().tasks;
        ASSERT_EQ(tasks.size(), 1);
        // The task's key extends its scope with a dash and more text, while the scope itself is
        // exactly the student's.
        EXPECT_TRUE(tasks.firstKey().startsWith("student-avatar:s1-"));
        EXPECT_EQ(tasks.first().scope, "student-avatar:s1");
        EXPECT_TRUE(dialog->editor().isBlocked());
        EXPECT_FALSE(dialog->saveButton()->isEnabled());
        EXPECT_FALSE(dialog->photoButtons()->addImageButton()->isEnabled());
        EXPECT_TRUE(dialog->photoButtons()->showsBusy());
        EXPECT_EQ(dialog->photoButtons()->addImageButton()->text(), "Processing...");
        dialog->cancelButton()->click();
        EXPECT_TRUE(dialog->isVisible()) << "Cancel is refused while the pick runs";
        EXPECT_EQ(shownNotification(), "Please wait until image and file processing finishes.");
    };
    QTest::mouseClick(dialog->photoButtons()->addImageButton(), Qt::LeftButton);
    ASSERT_TRUE(pickFinished(dialog->editor()));
    EXPECT_TRUE(checkedWhilePicking);
    EXPECT_TRUE(tracker().state().tasks.isEmpty()) << "the work ended with the pick";
    EXPECT_TRUE(dialog->saveButton()->isEnabled());
    EXPECT_FALSE(dialog->photoButtons()->showsBusy());
}

TEST_F(StudentAvatarEditDialogTest, WhileWorkOfItsScopeIsPendingEveryWayOutIsRefused) {
    auto dialog = open(aisyah());
    // begin() returns the handle that end() needs to finish this work. The dialog did not start
    // it, yet must respect it because the scope is its own.
    const QString other = tracker().begin("student-avatar:s1", "student-avatar:s1");  // started elsewhere
    const QString unrelated = tracker().begin("record-fill:x", "record-fill:x");
    EXPECT_FALSE(dialog->saveButton()->isEnabled());
    int warnings = 0;
    const auto refused = [&](const char* how) {
        EXPECT_TRUE(dialog->isVisible()) << how;
        EXPECT_EQ(shownNotification(), "Please wait until image and file processing finishes.") << how;
        // One warning is on show and the others wait in the queue, so the total is the queued
        // count plus one: after the third refusal, 2 queued + 1 shown = 3.
        EXPECT_EQ(notificationHost().state().queuedCount + 1, ++warnings) << how << ": one warning each";
    };
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    refused("Cancel");
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    refused("Escape");
    dialog->close();
    refused("closing the window");
    // Return must not get round the disabled Save button, so no result may appear.
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), std::nullopt) << "Save is off";

    // The unrelated work is still pending here, so the Escape that follows closes the dialog only
    // if its own scope alone counts.
    tracker().end(other);
    EXPECT_TRUE(dialog->saveButton()->isEnabled()) << "other scopes do not block";
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    tracker().end(unrelated);
}

TEST_F(StudentAvatarEditDialogTest, TheKeyboardAloneEditsTheCodeAndSaves) {
    auto dialog = open(aisyah());
    dialog->codeField()->lineEdit()->setFocus();
    // End puts the cursor after "S001", Backspace leaves "S00", and typing 7 makes "S007".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->studentCode, "S007");
    EXPECT_TRUE(dialog->result()->hasChanges);
    EXPECT_EQ(dialog->preview()->look().studentCode, "S007") << "the preview follows the code";
}

TEST_F(StudentAvatarEditDialogTest, AskRunsThroughTheDesktop) {
    // Queued before ask(), which hands the dialog to the desktop and returns once this answer has
    // run. The qualified call gives QDialog's integer code, not the edit result.
    desktop.answerModal([](QDialog& dialog) {
        QTest::mouseClick(static_cast<StudentAvatarEditDialog&>(dialog).saveButton(), Qt::LeftButton);
        return dialog.QDialog::result();
    });
    const auto result = StudentAvatarEditDialog::ask(nullptr, aisyah(), photoSeams(), tracker(), notifications);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->hasChanges);
    EXPECT_EQ(desktop.asked().back().title, "Student Avatar");
}

TEST_F(StudentAvatarEditDialogTest, LooksAsDesigned) {
    const QString photo = storePhoto();
    for (const test::Look look : test::kAllLooks) {
        // Theme and texts are installed before the dialogs open. Being declared first, they are
        // also destroyed last in each round.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto badge = open(aisyah(std::nullopt, kRed));
        EXPECT_TRUE(test::matchesThemedReference(badge->grab().toImage(), "student_avatar_edit_dialog", look.dark,
                                                 look.malay));
        auto stored = open(aisyah(photo));
        // Grabbing earlier could catch the avatar before its photo is decoded. The events
        // processed next let the dialog repaint with it.
        ASSERT_TRUE(photosDecoded());
        QCoreApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(stored->grab().toImage(), "student_avatar_edit_dialog_photo",
                                                 look.dark, look.malay));
    }
}

}  // namespace
}  // namespace student_avatar_edit_dialog_test
}  // namespace sk
