/*
 * Drives the image area under a student's note in a class selector through its limit, removal,
 * read-only display, picking, warnings, viewing, reordering and keyboard use. A test stores
 * students and images, opens a note, then acts on the hosted widgets or on the controller behind
 * them. Results are read both from the attachment store and from the controller's state, since
 * image work ends some event-loop turns later; that is why so many steps wait in settleUntil.
 * Answers for the file picker and for modal dialogs must be set before the click, key or signal
 * that needs them.
 */
#include "domain/schema/class_selector/class_selector_values.h"
#include "features/fill/class_selector/class_selector_block_fixture.h"
#include "features/fill/class_selector/class_selector_note_images.h"
#include "features/fill/class_selector/class_selector_student_note_row.h"
#include "features/fill/class_selector/class_selector_student_notes.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/attachments/pending_field_attachments.h"
#include "state/fields/attachment_field_controller.h"
#include "ui/dialogs/app_image_viewer_dialog.h"
#include "ui/dialogs/image_viewer_text_box.h"
#include "ui/fields/attachments/attachment_tile.h"
#include "ui/fields/attachments/attachment_tile_area.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_note_images_test {
namespace {

using test::fieldOf;
using test::pickedBytes;
using test::templateOf;

// EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value. A
// file that does not open is reported by name and the test goes on with empty bytes.
QByteArray fixtureImage(const char* name) {
    QFile file(QStringLiteral(SK_FIXTURES_DIR "/features/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The notes of a class selector whose notes take images; the file picker answers ahead and the
// warnings are kept in order.
class ClassSelectorNoteImagesTest : public test::ClassSelectorBlockFixture {
protected:
    ClassSelectorNoteImagesTest() {
        takeNoteImages();
        QObject::connect(&env.host, &AppNotificationHostController::changed, [this] {
            const auto& active = env.host.state().active;
            // Dismissing a notification can change the host and bring control back here, so its id
            // is remembered before the dismissal and one notification adds one entry to the list.
            if (!active || active->id == lastWarning) return;
            lastWarning = active->id;
            warnings << active->request.message;
            env.host.dismiss(active->id);
        });
    }

    // "Aina", "Badrul" and "Chong" on a fill whose notes take up to `limit` images.
    QStringList fillFor(int limit) {
        // Tests use a student's place in this list as the table row too: ids.at(1) is Badrul and
        // row 1.
        const QStringList ids = storeStudents("c1", {"Aina", "Badrul", "Chong"});
        // With a limit of 3 the %1 becomes 3 in the field's JSON. The UTF-8 bytes behind
        // constData() are a temporary that lives until the end of this whole statement, so the
        // call must stay inside it.
        start(templateOf("t1", {fieldOf("cs", FormFieldType::classSelector,
                                        QStringLiteral(R"({"version":3,"fieldType":"numeric",)"
                                                       R"("allowNoteImageAttachments":true,"maxNoteImageAttachments":%1})")
                                            .arg(limit)
                                            .toUtf8()
                                            .constData())}));
        fill().selectClass("c1");
        hostFill(560, 900);
        EXPECT_TRUE(listsRows(3));
        return ids;
    }
    // One field id per student, so the images of two notes are stored and counted apart even
    // though they share a record.
    QString imageField(const QString& studentId) { return buildClassSelectorNoteAttachmentFieldId("cs", studentId); }
    QString record() { return state().attachmentDraftRecordId(); }
    // A null name stores an image without a filename. The ASSERT leaves this helper alone; the
    // calling test runs on after a failure.
    void storeImage(const QString& studentId, const QByteArray& bytes, std::optional<QString> name) {
        ASSERT_TRUE(attachments()
                        .addAttachment({record(), imageField(studentId), bytes, "image/png", std::move(name), std::nullopt,
                                        std::nullopt})
                        .isSuccess());
    }
    // Names come in stored order, which the reorder tests rely on. An image without a name gives
    // an empty string, so the size still equals the number of images; a failed read gives an empty
    // list, just as a field without images does.
    QStringList storedNames(const QString& studentId) {
        QStringList names;
        const auto stored = attachments().getAttachmentsForField(imageField(studentId), record());
        if (stored.isFailure()) return names;
        for (const AttachmentWithBlob& image : stored.value()) names << image.link.originalFilename.value_or(QString());
        return names;
    }
    // The student's note opened from outside, shown with its stored images loaded.
    ClassSelectorNoteImages& openNote(const QString& studentId) {
        fill().setStudentNoteRowExpanded(studentId, true);
        // The image area may not exist yet right after expanding, so it is looked up anew on each
        // try and tested for null before use.
        EXPECT_TRUE(settleUntil([&] {
            ClassSelectorNoteImages* images = block->notes().imagesOf(studentId);
            return images && images->controller().isLoaded() && images->addButton()->isVisible();
        }));
        return *block->notes().imagesOf(studentId);
    }
    // Not being busy is no proof by itself, as it also holds before the work has begun. With two
    // images stored and three expected, the wait goes on until both the store and the controller's
    // list hold three.
    bool addEnds(ClassSelectorNoteImages& images, const QString& studentId, qsizetype count) {
        return settleUntil([&] {
            return !images.controller().state().busy && storedNames(studentId).size() == count &&
                   images.controller().state().attachments.size() == std::size_t(count);
        });
    }

    QStringList warnings;
    std::int64_t lastWarning = -1;
};

TEST_F(ClassSelectorNoteImagesTest, OneStoredImageOfOneAllowedTurnsTheButtonOffUntilItIsRemoved) {
    const QStringList ids = fillFor(1);
    storeImage(ids.at(0), fixtureImage("note_image_leaf.png"), QStringLiteral("leaf.png"));
    ClassSelectorNoteImages& images = openNote(ids.at(0));
    // A loaded controller does not mean that the tiles are built, so they get a wait of their own.
    ASSERT_TRUE(settleUntil([&] { return images.list()->storedTiles().size() == 1; }));
    EXPECT_FALSE(images.addButton()->isEnabled());
    EXPECT_EQ(images.addButton()->toolTip(), "Maximum of 1 images allowed");

    // "Cancel" in "Remove Image" keeps it; "Remove" takes it away and the button is on again.
    QString asked;
    // The answer is set first because the dialog opens and closes inside the emit below; the title
    // is checked right after it with no wait.
    env.desktop.answerModal([&asked](QDialog& dialog) {
        asked = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    Q_EMIT images.list()->storedTiles().front()->removeRequested();
    EXPECT_EQ(asked, "Remove Image");
    EXPECT_EQ(storedNames(ids.at(0)), QStringList{"leaf.png"});
    // Accepted stands for "Remove" here, Rejected for "Cancel" above.
    env.desktop.answerModal(QDialog::Accepted);
    Q_EMIT images.list()->storedTiles().front()->removeRequested();
    ASSERT_TRUE(settleUntil([&] { return images.controller().state().attachments.empty(); }));
    EXPECT_TRUE(storedNames(ids.at(0)).isEmpty());
    EXPECT_TRUE(images.addButton()->isEnabled());
    EXPECT_EQ(images.addButton()->toolTip(), "Add Image");
}

TEST_F(ClassSelectorNoteImagesTest, UntilTheStoredImagesLoadTheButtonStaysOffSoAQuickPressCannotPassTheLimit) {
    const QStringList ids = fillFor(1);
    storeImage(ids.at(0), fixtureImage("note_image_leaf.png"), QStringLiteral("leaf.png"));
    // openNote is not used, since it waits for loading to end and this test needs the moment
    // before that.
    fill().setStudentNoteRowExpanded(ids.at(0), true);
    ClassSelectorNoteImages* images = block->notes().imagesOf(ids.at(0));
    ASSERT_NE(images, nullptr);
    ASSERT_FALSE(images->controller().isLoaded());
    EXPECT_FALSE(images->addButton()->isEnabled());
    // Calls the controller directly, as a click on a disabled button would do nothing. This shows
    // that picking is also refused behind the button.
    auto picking = images->controller().pick();
    // Runs the event loop until the coroutine has finished, so an empty list of picker requests
    // afterwards means that none was made.
    QCoro::waitFor(picking);
    EXPECT_TRUE(picker.asked().empty());
    ASSERT_TRUE(settleUntil([&] { return images->controller().isLoaded(); }));
    // Still off after loading, now because the one stored image fills the limit of one.
    EXPECT_FALSE(images->addButton()->isEnabled());
    EXPECT_EQ(storedNames(ids.at(0)), QStringList{"leaf.png"});
}

TEST_F(ClassSelectorNoteImagesTest, AReadOnlyNoteShowsItsImagesWithoutActionsAndTheAddButtonOff) {
    // The block gets its arguments by hand instead of from a fill, so the image has to be stored
    // under the same record "r1" and the field id built from the student id "Aina".
    ClassSelectorBlockArgs args;
    args.field = fieldOf("cs", FormFieldType::classSelector,
                         R"({"version":3,"fieldType":"numeric","allowNoteImageAttachments":true,"maxNoteImageAttachments":2})");
    args.className = QStringLiteral("5 Bestari");
    Student aina;
    aina.id = QStringLiteral("Aina");
    aina.displayName = QStringLiteral("Aina");
    args.students.append(aina);
    args.studentNotes = {{"Aina", "Planted a seed"}};
    args.attachmentRecordId = QStringLiteral("r1");
    ASSERT_TRUE(attachments()
                    .addAttachment({"r1", buildClassSelectorNoteAttachmentFieldId("cs", "Aina"),
                                    fixtureImage("note_image_leaf.png"), "image/png", QStringLiteral("leaf.png"),
                                    std::nullopt, std::nullopt})
                    .isSuccess());
    host(std::move(args));
    ASSERT_TRUE(listsRows(1));
    ASSERT_TRUE(settleUntil([&] {
        ClassSelectorNoteImages* images = block->notes().imagesOf("Aina");
        return images && images->list()->storedTiles().size() == 1;
    }));
    ClassSelectorNoteImages& images = *block->notes().imagesOf("Aina");
    EXPECT_FALSE(images.addButton()->isEnabled());
    // One image of two leaves room, so the tooltip is the plain one and not the message about the
    // maximum.
    EXPECT_EQ(images.addButton()->toolTip(), "Add Image");
    StoredAttachmentTile* tile = images.list()->storedTiles().front();
    // isVisibleTo asks whether the control would show if the tile did, so a hidden parent cannot
    // make this check pass.
    EXPECT_FALSE(tile->findChild<QToolButton*>("attachment-remove")->isVisibleTo(tile));
    // Delete on a focused tile is the other way to remove an image, so it must do nothing here as
    // well. Events are processed before counting to let a queued removal show itself.
    QTest::keyClick(tile, Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(attachments().getAttachmentsForField(buildClassSelectorNoteAttachmentFieldId("cs", "Aina"), "r1").value().size(),
              1u);
}

TEST_F(ClassSelectorNoteImagesTest, ThreePickedWithRoomForOneAddTheFirstAndWarnOnceUnderTheNotesLabel) {
    const QStringList ids = fillFor(3);
    storeImage(ids.at(1), fixtureImage("note_image_leaf.png"), QStringLiteral("one.png"));
    storeImage(ids.at(1), fixtureImage("note_image_leaf.png"), QStringLiteral("two.png"));
    // Another note's placeholder does not count.
    auto& placeholders = container->read(pendingFieldAttachmentsControllerProvider);
    // If this placeholder counted, two stored plus one pending would reach the limit of three and
    // "sky.png" would not be added.
    const QString other = placeholders.enqueue("elsewhere.png", imageField(ids.at(2)), PendingFieldAttachmentKind::image, record());
    ClassSelectorNoteImages& images = openNote(ids.at(1));
    QStringList labels;
    QObject::connect(&container->read(attachmentProcessingTrackerProvider), &ProviderState::changed, [&] {
        // Keys are gathered at each change because a task may be gone from the tracker by the time
        // the test looks.
        labels << container->read(attachmentProcessingTrackerProvider).state().tasks.keys();
    });
    picker.answer({pickedBytes("sky.png", fixtureImage("note_image_sky.png")),
                   pickedBytes("leaf.png", fixtureImage("note_image_leaf.png")),
                   pickedBytes("more.png", fixtureImage("note_image_sky.png"))});
    images.addButton()->click();
    ASSERT_TRUE(addEnds(images, ids.at(1), 3));
    EXPECT_EQ(storedNames(ids.at(1)), (QStringList{"one.png", "two.png", "sky.png"}));
    // Comparing the whole list proves that the two files left out give one message, not two.
    EXPECT_EQ(warnings, QStringList{"Maximum of 3 images allowed"});
    // A task's key is its label, "-" and when it began.
    EXPECT_FALSE(labels.filter(QRegularExpression("^note-image:draft:t1:" + QRegularExpression::escape(imageField(ids.at(1))) + "-")).isEmpty());
    EXPECT_TRUE(picker.asked().front().many);
    placeholders.remove(other);
}

TEST_F(ClassSelectorNoteImagesTest, AFileThatIsNoImageIsToldByNameAndTheOthersAreAdded) {
    const QStringList ids = fillFor(4);
    ClassSelectorNoteImages& images = openNote(ids.at(0));
    // The text file comes first, so the image after it shows that one failure does not end the
    // batch. A limit of four keeps the maximum out of play.
    picker.answer({pickedBytes("notes.txt", "not a picture"), pickedBytes("sky.png", fixtureImage("note_image_sky.png"))});
    images.addButton()->click();
    ASSERT_TRUE(addEnds(images, ids.at(0), 1));
    EXPECT_EQ(storedNames(ids.at(0)), QStringList{"sky.png"});
    EXPECT_EQ(warnings, QStringList{"Unable to process image notes.txt."});
    EXPECT_TRUE(images.addButton()->isEnabled());
}

TEST_F(ClassSelectorNoteImagesTest, APendingImageAloneMarksTheNoteAndAnImageWithoutANameIsViewedAsAttachment) {
    const QStringList ids = fillFor(2);
    auto& placeholders = container->read(pendingFieldAttachmentsControllerProvider);
    const QString pending = placeholders.enqueue("sky.png", imageField(ids.at(2)), PendingFieldAttachmentKind::image, record());
    // Row 2 has neither text nor a stored image, so the placeholder is the one thing that can mark
    // it.
    ASSERT_TRUE(settleUntil([&] { return model().hasNote(2); }));
    EXPECT_FALSE(model().hasNote(0));
    placeholders.remove(pending);
    ASSERT_TRUE(settleUntil([&] { return !model().hasNote(2); }));

    storeImage(ids.at(0), fixtureImage("note_image_leaf.png"), std::nullopt);
    ClassSelectorNoteImages& images = openNote(ids.at(0));
    EXPECT_TRUE(model().hasNote(0));
    ASSERT_TRUE(settleUntil([&] { return images.list()->storedTiles().size() == 1; }));
    QString title;
    // The title is read while the viewer is open, and Rejected then closes it. With another
    // dialog, or no title box, it stays empty and the check below fails.
    env.desktop.answerModal([&title](QDialog& dialog) {
        if (auto* viewer = qobject_cast<AppImageViewerDialog*>(&dialog); viewer && viewer->titleBox())
            title = viewer->titleBox()->text();
        return int(QDialog::Rejected);
    });
    Q_EMIT images.list()->storedTiles().front()->tapped();
    EXPECT_EQ(title, "Attachment");
}

TEST_F(ClassSelectorNoteImagesTest, MovingTheFirstOfThreeToTheEndGivesSecondThirdFirstAndAFailedMoveWarns) {
    const QStringList ids = fillFor(3);
    // The three images share the same bytes, so their names are what tells the order.
    for (const char* name : {"first.png", "second.png", "third.png"})
        storeImage(ids.at(0), fixtureImage("note_image_leaf.png"), QString::fromUtf8(name));
    ClassSelectorNoteImages& images = openNote(ids.at(0));
    ASSERT_TRUE(settleUntil([&] { return images.list()->storedTiles().size() == 3; }));
    int changes = 0;
    // Connected after loading, so that changes made by opening the note are not counted.
    QObject::connect(&images, &ClassSelectorNoteImages::changed, [&changes] { ++changes; });
    // The second number is the final place: taking "first" from 0 and putting it at 2 gives
    // second, third, first.
    ASSERT_TRUE(images.controller().reorder(0, 2));
    EXPECT_EQ(storedNames(ids.at(0)), (QStringList{"second.png", "third.png", "first.png"}));
    // A wait for a count of one would stop at the first signal. A fixed number of turns lets a
    // second one arrive and be noticed.
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1) << "a stored move is one change of the block";

    changes = 0;
    links->failReorders = true;
    EXPECT_FALSE(images.controller().reorder(0, 1));
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    // value(0) gives an empty string when there is no warning, so the check fails without reading
    // past the end.
    EXPECT_EQ(warnings.value(0), "Unable to reorder note images right now.");
    EXPECT_EQ(storedNames(ids.at(0)), (QStringList{"second.png", "third.png", "first.png"}));
    EXPECT_EQ(images.controller().state().attachments.front().link.originalFilename, "second.png")
        << "the list shows the stored order again";
    EXPECT_EQ(changes, 0) << "a refused move changes nothing of the block";
    links->failReorders = false;
}

TEST_F(ClassSelectorNoteImagesTest, DraggingTheFirstOfThreeByItsGripPastTheThirdGivesSecondThirdFirst) {
    const QStringList ids = fillFor(3);
    for (const char* name : {"first.png", "second.png", "third.png"})
        storeImage(ids.at(0), fixtureImage("note_image_leaf.png"), QString::fromUtf8(name));
    ClassSelectorNoteImages& images = openNote(ids.at(0));
    // Dragging needs canReorder as well as the three tiles, so both are awaited before the press.
    ASSERT_TRUE(settleUntil([&] { return images.list()->storedTiles().size() == 3 && images.list()->canReorder(); }));
    int changes = 0;
    QObject::connect(&images, &ClassSelectorNoteImages::changed, [&changes] { ++changes; });

    const QList<StoredAttachmentTile*> tiles = images.list()->storedTiles();
    AttachmentDragHandle* grip = tiles.front()->handle();
    QTest::mousePress(grip, Qt::LeftButton, {}, grip->rect().center());
    // The pointer is placed 4 pixels inside the right edge of the third tile, well past its
    // middle, so the drop falls after it. The position is global, as the tiles have coordinates of
    // their own.
    images.list()->movePointer(tiles.back()->mapToGlobal(QPoint(tiles.back()->width() - 4, 10)));
    QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->rect().center());
    ASSERT_TRUE(settleUntil([&] { return storedNames(ids.at(0)) == QStringList{"second.png", "third.png", "first.png"}; }));
    EXPECT_TRUE(settleUntil([&] { return changes > 0; })) << "the block hears of the new order";
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(ClassSelectorNoteImagesTest, FromTheKeyboardANoteIsTypedTwoImagesAddedAndOneRemoved) {
    const QStringList ids = fillFor(3);
    table().setFocus();
    table().setCurrentIndex(model().index(1, ClassSelectorStudentTableModel::nameColumn));
    QTest::keyClick(&table(), Qt::Key_Return);
    // Later keys go to whichever widget has the focus, so typing must wait until that is this
    // note's editor.
    ASSERT_TRUE(settleUntil([&] {
        ClassSelectorStudentNoteRow* note = block->notes().noteOf(ids.at(1));
        return note && QApplication::focusWidget() == note->editor()->plainTextEdit();
    }));
    QTest::keyClicks(QApplication::focusWidget(), "Drew the water cycle");
    EXPECT_EQ(state().studentNotes.value(ids.at(1)), "Drew the water cycle");

    ClassSelectorNoteImages& images = *block->notes().imagesOf(ids.at(1));
    // Tab skips a disabled widget, and the button is off until the stored images have loaded;
    // without this wait the focus could land elsewhere.
    ASSERT_TRUE(settleUntil([&] { return images.addButton()->isEnabled(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), images.addButton());
    picker.answer({pickedBytes("leaf.png", fixtureImage("note_image_leaf.png")),
                   pickedBytes("sky.png", fixtureImage("note_image_sky.png"))});
    QTest::keyClick(images.addButton(), Qt::Key_Space);
    ASSERT_TRUE(addEnds(images, ids.at(1), 2));
    ASSERT_TRUE(settleUntil([&] { return images.list()->storedTiles().size() == 2; }));
    EXPECT_TRUE(model().hasNote(1));

    // The focus is back on the add control; Tab on to the first image, Delete, then Enter in
    // "Remove Image".
    ASSERT_EQ(QApplication::focusWidget(), images.addButton());
    StoredAttachmentTile* first = images.list()->storedTiles().front();
    QTest::keyClick(images.addButton(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), first);
    // The dialog's own result is returned, so it is the Enter key that decides between removing
    // and keeping.
    env.desktop.answerModal([](QDialog& dialog) {
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Return);
        return dialog.result();
    });
    QTest::keyClick(first, Qt::Key_Delete);
    ASSERT_TRUE(settleUntil([&] { return images.list()->storedTiles().size() == 1; }));
    // "leaf.png" was picked first and so was the first tile; "sky.png" is what remains.
    EXPECT_EQ(storedNames(ids.at(1)), QStringList{"sky.png"});
}

}  // namespace
}  // namespace class_selector_note_images_test
}  // namespace sk
