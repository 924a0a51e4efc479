/*
 * Drives the profile dialog, used both to add and to edit a student, and checks the result it
 * holds after submitting. A test starts from addArgs() or editArgs(), changes a field where
 * needed, opens the dialog and works it through its widgets. Photos come from answers prepared on
 * the recording desktop or the fixture camera, pass through a worker and end in the fixture's
 * crop, which records what it was asked. Those answers must therefore be in place before the
 * button is clicked, and the pick must be finished before its outcome is checked.
 */
#include "features/students/widgets/student_profile_dialog.h"

#include "application/images/image_fixtures.h"
#include "features/students/student_fixture.h"
#include "features/students/widgets/student_dialog_parts.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/tags/student_avatar.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/buttons/switch_button.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace student_profile_dialog_test {
namespace {

// Two sets of arguments serve as starting points, returned by value so that a test can alter its
// own copy without touching another's.
class StudentProfileDialogTest : public test::StudentPhotoFixture {
protected:
    // A new student: the initial name, code, colour and photo stay at their defaults, and the
    // pinned switch is not asked for.
    static StudentProfileDialogArgs addArgs() {
        StudentProfileDialogArgs args;
        args.title = QStringLiteral("Add Student");
        args.submitLabel = QStringLiteral("Add Student");
        args.previewClassGroupId = QStringLiteral("class-4b");
        args.previewRosterPosition = 3;
        return args;
    }
    // An existing, pinned student with the pinned switch shown. Passing the SHA-256 of a stored
    // photo opens the dialog with that photo in place, which disables the code field.
    static StudentProfileDialogArgs editArgs(std::optional<QString> photo = std::nullopt) {
        StudentProfileDialogArgs args;
        args.title = QStringLiteral("Edit Student");
        args.submitLabel = QStringLiteral("Save");
        args.initialDisplayName = QStringLiteral("Nur Aisyah binti Hassan");
        args.initialStudentCode = QStringLiteral("S001");
        args.initialColor = QColor(0xFF, 0x43, 0x36);
        args.previewClassGroupId = QStringLiteral("class-4b");
        args.previewRosterPosition = 0;
        args.initialIsPinned = true;
        args.initialAvatarImageSha256 = std::move(photo);
        args.showPinnedToggle = true;
        return args;
    }
    // Without a camera the seams carry a null pointer, and the capture button is then disabled.
    // The window is activated and events are processed because the keyboard tests depend on
    // QApplication::focusWidget(), which is null while no window is active.
    std::unique_ptr<StudentProfileDialog> open(StudentProfileDialogArgs args, bool withCamera = false) {
        auto dialog = std::make_unique<StudentProfileDialog>(std::move(args), photoSeams(withCamera), &photos);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QCoreApplication::processEvents();
        return dialog;
    }
    // Sends a press and a release for each character, so the field takes the text as typing rather
    // than as a value set from code.
    static void type(QWidget* field, const QString& text) { QTest::keyClicks(field, text); }
    static QLineEdit* input(AppTextField* field) { return field->lineEdit(); }
    // Deletes the selection with a key before typing, so that the old text is gone even when the
    // new text is empty.
    static void clearAndType(AppTextField* field, const QString& text) {
        input(field)->selectAll();
        QTest::keyClick(input(field), Qt::Key_Delete);
        type(input(field), text);
    }
};

TEST_F(StudentProfileDialogTest, NamesOfOneToAHundredCharactersAreAcceptedTrimmed) {
    struct Case {
        QString typed;
        std::optional<QString> error;
    };
    // The limits are measured after trimming: 100 letters between two pairs of blanks are 104
    // characters as typed but still pass, while 101 letters do not. Three blanks trim to nothing
    // and count as a missing name, just like an empty field.
    const Case cases[] = {
        {QString(100, QChar('a')), std::nullopt},
        {QStringLiteral("  ") + QString(100, QChar('b')) + QStringLiteral("  "), std::nullopt},
        {QString(101, QChar('c')), QStringLiteral("Student name is too long")},
        {QStringLiteral("   "), QStringLiteral("Student name is required")},
        {QString(), QStringLiteral("Student name is required")},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh dialog, since an accepted name ends the one it was typed in.
        auto dialog = open(addArgs());
        dialog->nameField()->setText(c.typed);
        QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
        if (c.error) {
            EXPECT_EQ(dialog->result(), std::nullopt) << c.typed.size();
            EXPECT_EQ(dialog->errorLine()->text(), *c.error);
            EXPECT_TRUE(dialog->isVisible()) << "it stays open";
            // The edit itself hides the message, not a new check of the name: adding a letter to
            // the 101 does not make them fit.
            type(input(dialog->nameField()), "x");
            EXPECT_TRUE(dialog->errorLine()->isHidden()) << "typing clears the message";
        } else {
            ASSERT_TRUE(dialog->result()) << c.typed.size();
            EXPECT_EQ(dialog->result()->displayName, c.typed.trimmed());
        }
    }
}

TEST_F(StudentProfileDialogTest, TheSwitchesKeepPinnedStudentsActiveAndThePinOnlyWhenItIsShown) {
    auto edit = open(editArgs());
    ASSERT_NE(edit->pinSwitch(), nullptr);
    EXPECT_TRUE(edit->pinSwitch()->isChecked());
    EXPECT_EQ(edit->pinSubtitle()->text(), "Pinned");
    // The two clicks test the rule from both sides. Active off takes the pin with it, and the pin
    // on brings Active back, so a student who is pinned but inactive cannot be submitted this way.
    QTest::mouseClick(edit->activeSwitch(), Qt::LeftButton);
    EXPECT_FALSE(edit->activeSwitch()->isChecked());
    EXPECT_FALSE(edit->pinSwitch()->isChecked()) << "switching Active off clears the pin";
    EXPECT_EQ(edit->pinSubtitle()->text(), "");
    QTest::mouseClick(edit->pinSwitch(), Qt::LeftButton);
    EXPECT_TRUE(edit->activeSwitch()->isChecked()) << "pinning turns Active on";
    QTest::mouseClick(edit->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(edit->result());
    EXPECT_TRUE(edit->result()->isPinned && edit->result()->isActive);
    EXPECT_EQ(edit->result()->studentCode, "S001");
    EXPECT_EQ(edit->result()->color, QColor(0xFF, 0x43, 0x36));

    StudentProfileDialogArgs hidden = editArgs();
    // The arguments still say the student is pinned at the start, so the unpinned result below
    // comes from the missing switch and not from the initial value.
    hidden.showPinnedToggle = false;
    auto add = open(hidden);
    EXPECT_EQ(add->pinSwitch(), nullptr);
    QTest::mouseClick(add->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(add->result());
    EXPECT_FALSE(add->result()->isPinned) << "no pinned switch: never pinned";
}

TEST_F(StudentProfileDialogTest, AStoredPhotoHoldsTheCodeUntilRemoveImage) {
    // The photo has to be in the attachment store before the dialog opens, as the arguments refer
    // to it by its SHA-256 alone.
    const QString photo = storePhoto();
    auto dialog = open(editArgs(photo));
    EXPECT_FALSE(dialog->codeField()->isEnabled());
    EXPECT_EQ(dialog->captionLine()->text(), "Student Avatar");
    EXPECT_TRUE(dialog->photoButtons()->removeImageButton()->isVisibleTo(dialog.get()));
    // Removing the photo changes four things at once: the code can be edited, the caption invites
    // a photo, the button hides itself and the preview loses the picture.
    QTest::mouseClick(dialog->photoButtons()->removeImageButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->codeField()->isEnabled());
    EXPECT_EQ(dialog->captionLine()->text(), "Add a profile photo or keep the initials avatar.");
    EXPECT_FALSE(dialog->photoButtons()->removeImageButton()->isVisibleTo(dialog.get()));
    EXPECT_EQ(dialog->preview()->look().avatarImageSha256, std::nullopt) << "the preview drops the stored photo";
    // Possible only now that the code field is enabled again. The three blanks are trimmed away,
    // which gives no code at all rather than an empty one.
    clearAndType(dialog->codeField(), "   ");
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog->result());
    EXPECT_TRUE(dialog->result()->clearAvatarImage);
    EXPECT_EQ(dialog->result()->studentCode, std::nullopt) << "a code of blanks is none";
}

TEST_F(StudentProfileDialogTest, ACameraPickIsACaptureAndAGalleryPickStandard) {
    // The camera returns whatever path is set here, so it must be set before the capture button is
    // clicked.
    camera.photo = writeFile("camera.jpg", test::gradientPhotoJpeg(1600, 1200));
    auto dialog = open(addArgs(), true);
    EXPECT_TRUE(dialog->photoButtons()->captureImageButton()->isEnabled());
    QTest::mouseClick(dialog->photoButtons()->captureImageButton(), Qt::LeftButton);
    ASSERT_TRUE(pickFinished(dialog->editor()));
    EXPECT_EQ(camera.captures, 1);
    dialog->nameField()->setText("Daniel Lim");
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->avatarImageProfile, AttachmentImageProfile::capture);
    const QImage cropped = QImage::fromData(*dialog->result()->avatarImageBytes);
    // The centred square of a 1600 by 1200 photo is 1200 pixels wide and is then scaled down to
    // the limit of 1024.
    EXPECT_EQ(cropped.size(), QSize(1024, 1024)) << "square, at most 1024 pixels";
    ASSERT_EQ(cropCalls.size(), 1u);
    // The crop receives the picture at its full 1600 by 1200 size; the limit is only passed along
    // for the crop to apply.
    EXPECT_EQ(cropCalls[0], (test::CropCall{1024, "Student Avatar", 1.0,
                                            "Adjust the frame to center the student photo before saving.",
                                            QSize(1600, 1200)}));

    desktop.answerPickImage(writeFile("gallery.png", test::sunsetPng(300, 200)));
    // The camera is present here as well, so the standard profile follows from the button that was
    // used and not from the lack of a camera.
    auto gallery = open(addArgs(), true);
    QTest::mouseClick(gallery->photoButtons()->addImageButton(), Qt::LeftButton);
    ASSERT_TRUE(pickFinished(gallery->editor()));
    gallery->nameField()->setText("Mei Ling");
    QTest::mouseClick(gallery->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(gallery->result() && gallery->result()->avatarImageBytes);
    EXPECT_EQ(gallery->result()->avatarImageProfile, AttachmentImageProfile::standard);

    // With no pick at all the profile still reads standard, so the missing bytes are what tell
    // that no photo was chosen.
    auto untouched = open(addArgs());
    EXPECT_FALSE(untouched->photoButtons()->captureImageButton()->isEnabled()) << "no camera on this desktop";
    untouched->nameField()->setText("Ravi");
    QTest::mouseClick(untouched->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(untouched->result());
    EXPECT_EQ(untouched->result()->avatarImageBytes, std::nullopt);
    EXPECT_EQ(untouched->result()->avatarImageProfile, AttachmentImageProfile::standard);
}

TEST_F(StudentProfileDialogTest, AFileThatIsNoPhotoWeTakeIsRefusedAndTheEarlierChoiceStays) {
    auto dialog = open(addArgs());
    desktop.answerPickImage(writeFile("first.png", test::sunsetPng(300, 200)));
    QTest::mouseClick(dialog->photoButtons()->addImageButton(), Qt::LeftButton);
    ASSERT_TRUE(pickFinished(dialog->editor()));
    // Copied before the refusals, so that the comparisons below are against the bytes of the first
    // pick.
    const std::optional<QByteArray> first = dialog->editor().state().photo.pickedBytes;
    ASSERT_TRUE(first);
    // One is a genuine PNG of 40,000 by 200 pixels, the other is plain text under a .png name, so
    // neither the suffix nor being readable is enough to be accepted.
    const QString refused[] = {writeFile("banner.png", test::bannerPng()),
                               writeFile("notes.png", "these are my notes, not a picture")};
    for (const QString& path : refused) {
        desktop.answerPickImage(path);
        QTest::mouseClick(dialog->photoButtons()->addImageButton(), Qt::LeftButton);
        ASSERT_TRUE(pickFinished(dialog->editor()));
        EXPECT_EQ(dialog->errorLine()->text(), "Failed to pick image. Please try again.") << path.toStdString();
        EXPECT_EQ(dialog->editor().state().photo.pickedBytes, first) << "the earlier photo stays";
    }
    // The one call belongs to first.png. This has to be checked before the cancelled pick below,
    // which does reach the crop and is recorded there too.
    EXPECT_EQ(cropCalls.size(), 1u) << "nothing refused reaches the crop";
    cancelCrop = true;
    desktop.answerPickImage(writeFile("second.png", test::sunsetPng(200, 300)));
    QTest::mouseClick(dialog->photoButtons()->addImageButton(), Qt::LeftButton);
    ASSERT_TRUE(pickFinished(dialog->editor()));
    EXPECT_TRUE(dialog->errorLine()->isHidden()) << "a pick clears the message; a cancelled crop adds none";
    EXPECT_EQ(dialog->editor().state().photo.pickedBytes, first);
}

TEST_F(StudentProfileDialogTest, TheKeyboardAloneFillsAndSubmitsTheForm) {
    auto dialog = open(addArgs());
    ASSERT_EQ(QApplication::focusWidget(), input(dialog->nameField())) << "the name is focused first";
    type(QApplication::focusWidget(), "Siti Nurhaliza");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), input(dialog->codeField()));
    type(QApplication::focusWidget(), " S010 ");
    // Tabs on until the Active switch has the focus, whatever lies between it and the code field.
    // The limit of 12 keeps a broken tab order from looping for ever; the ASSERT after the loop
    // then reports it.
    for (int tab = 0; tab < 12 && QApplication::focusWidget() != dialog->activeSwitch(); ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), dialog->activeSwitch());
    // Space toggles the switch, which starts on for a new student, and Return submits the form
    // although the focus is on a switch and not in a text field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(dialog->result());
    EXPECT_EQ(dialog->result()->displayName, "Siti Nurhaliza");
    EXPECT_EQ(dialog->result()->studentCode, "S010");
    EXPECT_FALSE(dialog->result()->isActive);
    EXPECT_FALSE(dialog->result()->color.isValid());

    // Opening a second dialog makes it the active window, so Escape goes to the field focused
    // there and not to the form submitted above.
    auto cancelled = open(addArgs());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(cancelled->isVisible());
    EXPECT_EQ(cancelled->result(), std::nullopt);
}

TEST_F(StudentProfileDialogTest, AskRunsThroughTheDesktop) {
    // Must be queued before ask() runs the dialog through the desktop. The name is filled in
    // because an empty one would keep the dialog from being submitted.
    desktop.answerModal([](QDialog& dialog) {
        auto& profile = static_cast<StudentProfileDialog&>(dialog);
        profile.nameField()->setText("Farah");
        QTest::mouseClick(profile.submitButton(), Qt::LeftButton);
        // The qualified call returns QDialog's integer code for the desktop to pass on; the
        // entered values reach the test through ask() instead.
        return dialog.QDialog::result();
    });
    const auto result = StudentProfileDialog::ask(nullptr, addArgs(), photoSeams());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->displayName, "Farah");
    EXPECT_EQ(desktop.asked().back().dialogClass, "sk::StudentProfileDialog");
}

TEST_F(StudentProfileDialogTest, LooksAsDesigned) {
    const QString photo = storePhoto();
    for (const test::Look look : test::kAllLooks) {
        // Theme and language are set up before a dialog is opened, and their declaration order
        // keeps them in place until the dialogs of this round are destroyed.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        StudentProfileDialogArgs add = addArgs();
        // The title and the submit label are arguments of the dialog, so installing the Malay
        // texts does not translate them and the test has to supply them itself.
        add.title = add.submitLabel = look.malay ? QStringLiteral("Tambah Pelajar") : QStringLiteral("Add Student");
        auto empty = open(add);
        type(input(empty->nameField()), "Daniel Lim");
        // A focused line edit shows a blinking cursor, which could make two grabs of the same
        // dialog differ.
        empty->nameField()->clearFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(empty->grab().toImage(), "student_profile_dialog_add", look.dark,
                                                 look.malay));
        StudentProfileDialogArgs edit = editArgs(photo);
        // The comma joins both assignments into one statement, so the condition covers the label
        // as well as the title.
        if (look.malay) edit.title = QStringLiteral("Sunting Pelajar"), edit.submitLabel = QStringLiteral("Simpan");
        auto stored = open(edit);
        // The stored photo is decoded in the background, so the picture is grabbed only once that
        // has ended and the events below have let the preview repaint.
        ASSERT_TRUE(photosDecoded());
        stored->nameField()->clearFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(stored->grab().toImage(), "student_profile_dialog_edit", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace student_profile_dialog_test
}  // namespace sk
