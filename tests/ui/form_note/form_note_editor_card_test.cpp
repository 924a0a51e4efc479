/*
 * Tests the card that edits a form note as a list of text, image, divider and spacer blocks. The
 * fixture puts the card in a window and connects it to a host that carries out its requests, so an
 * action travels from the widget to the host's note and back into the card. Tests then compare the
 * host's records with what the editors show. Much of this guards the way back: the returned note
 * must reuse existing editors and must not disturb text, cursor or focus while a user types. The
 * final test compares pictures in each theme and language.
 */
#include "ui/form_note/form_note_editor_card.h"

#include "ui/widgets/drag/drag_reorder_handle.h"
#include "ui/form_note/form_note_block_editor.h"
#include "ui/form_note/form_note_block_header.h"
#include "ui/form_note/form_note_builder_host.h"
#include "ui/form_note/form_note_fixture.h"
#include "ui/form_note/form_note_image_block_editor.h"
#include "ui/form_note/form_note_image_status_card.h"
#include "ui/form_note/form_note_layout_block_editors.h"
#include "ui/form_note/form_note_reorderable_list.h"
#include "ui/form_note/form_note_stored_image_preview.h"
#include "ui/form_note/form_note_text_block_editor.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/anchored_popover.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/popover/popover_window.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/text/app_text_field.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace form_note_editor_card_test {
namespace {

using test::noteOf;
using test::textBlock;

class FormNoteEditorCardTest : public ::testing::Test {
protected:
    // Builds the card inside the window, which owns it, and connects a new host that starts from
    // the card's note. The events are processed at the end so that the rows have their final
    // places before a test measures them. The fixed height of 1400 leaves room for several blocks.
    FormNoteEditorCard& open(const FormNote& note, bool isSelectingImage = false) {
        card = new FormNoteEditorCard(note, images.assets, isSelectingImage, &screen.window);
        card->setGeometry(20, 20, 560, 1400);
        card->show();
        host = std::make_unique<test::FormNoteBuilderHost>(*card);
        QApplication::processEvents();
        return *card;
    }
    // Looks the editor up anew on each call, so after a reorder the same index gives the block
    // that is now at that place.
    FormNoteBlockEditor* editor(int index) const { return card->list()->editors().at(index); }
    template <typename Editor>
    Editor* editorAs(int index) const {
        // The cast gives null for a block of another kind. The check records this but does not end
        // the test, since a fatal assertion cannot be used in a function that returns a value.
        auto* typed = qobject_cast<Editor*>(editor(index));
        EXPECT_NE(typed, nullptr) << "block " << index;
        return typed;
    }
    // The middle of a block's row (its editor and the gap below), `fraction` of the way down.
    QPoint rowPoint(int index, double fraction) const {
        // The rectangles are in global coordinates, which the pointer test depends on when it maps
        // these points into the handle. For a row 100 high, a fraction of 0.75 is 75 pixels below
        // its top; fractions above 1 lie below the row.
        const QRect row = *card->list()->rowRects().at(index);
        return {row.center().x(), row.top() + int(row.height() * fraction)};
    }
    QPlainTextEdit* textInput(int index) const {
        return editorAs<FormNoteTextBlockEditor>(index)->field()->plainTextEdit();
    }

    test::PopoverWindow screen{{600, 1440}};
    test::FormNoteImages images;
    // Owned by the window, not by the fixture. Each call of open points this at the newest card.
    FormNoteEditorCard* card = nullptr;
    std::unique_ptr<test::FormNoteBuilderHost> host;
};

// The middle text contains Markdown marks, so a test can see that the input shows the source and
// not formatted text.
FormNote threeTexts() {
    return noteOf({textBlock("x", "Bring the register"), textBlock("y", "Check the **uniforms**"),
                   textBlock("z", "Collect the homework")});
}

TEST_F(FormNoteEditorCardTest, AnEmptyNoteShowsTheTitleTheTextTheFourButtonsAndTheEmptyBox) {
    FormNoteEditorCard& card = open({});
    EXPECT_TRUE(card.emptyBox()->isVisible());
    EXPECT_EQ(card.emptyBox()->text(),
              "No Form Note blocks yet. Add text, images, dividers, or spacers for quick teacher guidance.");
    EXPECT_FALSE(card.list()->isVisible());
    const std::vector<std::pair<QPushButton*, QString>> buttons{{card.addTextButton(), "Add Text"},
                                                                {card.addImageButton(), "Add Image"},
                                                                {card.addDividerButton(), "Add Divider"},
                                                                {card.addSpacerButton(), "Add Spacer"}};
    for (const auto& [button, label] : buttons) {
        EXPECT_EQ(button->text(), label);
        EXPECT_TRUE(button->isVisible() && button->isEnabled()) << label.toStdString();
    }
    // The title is searched for among the visible labels, so the test does not depend on where the
    // card places it.
    const QList<QLabel*> labels = card.findChildren<QLabel*>();
    const bool titled = std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
        return label->isVisible() && label->text() == "Form Note";
    });
    EXPECT_TRUE(titled);
}

TEST_F(FormNoteEditorCardTest, TheFourButtonsAppendTheirKindsAndTheEmptyBoxGoes) {
    FormNoteEditorCard& card = open({});
    card.addTextButton()->click();
    card.addImageButton()->click();
    card.addDividerButton()->click();
    card.addSpacerButton()->click();
    // Four editors exist only if each request came back from the host as a changed note.
    ASSERT_EQ(card.list()->editors().size(), 4u);
    const std::vector<FormNoteBlockType> kinds{FormNoteBlockType::text, FormNoteBlockType::image,
                                               FormNoteBlockType::divider, FormNoteBlockType::spacer};
    for (int index = 0; index < 4; ++index) EXPECT_EQ(editor(index)->kind(), kinds[index]);
    EXPECT_FALSE(card.emptyBox()->isVisible());
    EXPECT_TRUE(card.list()->isVisible());
}

TEST_F(FormNoteEditorCardTest, TheFirstCannotMoveUpTheLastCannotMoveDownAndASingleBlockNeither) {
    open(threeTexts());
    EXPECT_FALSE(editor(0)->header().moveUpButton()->isEnabled());
    EXPECT_TRUE(editor(0)->header().moveDownButton()->isEnabled());
    EXPECT_TRUE(editor(1)->header().moveUpButton()->isEnabled());
    EXPECT_TRUE(editor(1)->header().moveDownButton()->isEnabled());
    EXPECT_TRUE(editor(2)->header().moveUpButton()->isEnabled());
    EXPECT_FALSE(editor(2)->header().moveDownButton()->isEnabled());

    // This note goes straight to the card and past the host, whose own note still has three
    // blocks. From here on only the host's list of reorders is of use.
    card->setNote(noteOf({textBlock("only", "Alone")}));
    EXPECT_FALSE(editor(0)->header().moveUpButton()->isEnabled());
    EXPECT_FALSE(editor(0)->header().moveDownButton()->isEnabled());
    // The point is far below the single row, where a longer list would take the drop as a move to
    // the end.
    card->list()->finishDrag(0, rowPoint(0, 3.0));
    EXPECT_TRUE(host->reorders.empty()) << "there is nothing to drop a single block onto";
}

struct DropCase {
    const char* name;
    int dragged;
    int target;           // the row the point is taken from
    double fraction;      // how far down that row
    // The old index and the insertion index, the latter counted while the dragged block is still
    // in the list.
    std::pair<int, int> reorder;
    QStringList order;
};

TEST_F(FormNoteEditorCardTest, ABlockReleasedByItsHandleLandsBeforeOrAfterTheNearestBlock) {
    // The upper half of a row means before it, the lower half after it. Dropping block 0 on the
    // upper half of row 2 gives {0, 2}: with x taken out, the target becomes index 1 and the order
    // y, x, z. On the lower half it gives {0, 3}, which puts x last. A block dropped on its own
    // upper half still reports {1, 1}, and the host leaves the note alone.
    const DropCase cases[] = {
        {"on the lower half of the last", 0, 2, 0.75, {0, 3}, {"y", "z", "x"}},
        {"on the upper half of the last", 0, 2, 0.25, {0, 2}, {"y", "x", "z"}},
        {"far below the list", 0, 2, 6.0, {0, 3}, {"y", "z", "x"}},
        {"where it started", 1, 1, 0.2, {1, 1}, {"x", "y", "z"}},
        {"on the upper half of the first", 2, 0, 0.1, {2, 0}, {"z", "x", "y"}},
    };
    for (const DropCase& drop : cases) {
        SCOPED_TRACE(drop.name);
        open(threeTexts());
        card->list()->finishDrag(drop.dragged, rowPoint(drop.target, drop.fraction));
        ASSERT_EQ(host->reorders.size(), 1u);
        EXPECT_EQ(host->reorders.front(), drop.reorder);
        EXPECT_EQ(host->ids(), drop.order);
        // Removes the card from the shared window before the next round opens another in the same
        // place.
        delete card;
    }
}

TEST_F(FormNoteEditorCardTest, DraggingAHandleWithThePointerCarriesTheBlockToWhereItIsReleased) {
    open(threeTexts());
    DragReorderHandle* handle = editor(0)->header().dragHandle();
    const QPoint grab(10, 10);
    const QPoint start = handle->mapToGlobal(grab);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grab);
    EXPECT_FALSE(handle->isDragging()) << "a press alone lifts nothing";
    // The feedback keeps the grab offset, so its top-left lands where the handle's would.
    const QPoint lowerHalfOfZ = rowPoint(2, 0.75);
    // The first move of 30 pixels is enough to turn the press into a drag. QTest expects positions
    // relative to the widget, so each global target is mapped back into the handle.
    QTest::mouseMove(handle, handle->mapFromGlobal(start + QPoint(0, 30)));
    ASSERT_TRUE(handle->isDragging());
    EXPECT_TRUE(handle->feedback()->isVisible());
    QTest::mouseMove(handle, handle->mapFromGlobal(lowerHalfOfZ + grab));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, handle->mapFromGlobal(lowerHalfOfZ + grab));
    EXPECT_FALSE(handle->isDragging());
    ASSERT_EQ(host->reorders.size(), 1u);
    // Index 3 is the place after the last of three blocks, as in the drop on its lower half above.
    EXPECT_EQ(host->reorders.front(), std::make_pair(0, 3));
    EXPECT_EQ(host->ids(), (QStringList{"y", "z", "x"}));
}

TEST_F(FormNoteEditorCardTest, MovingTheSecondOfThreeToTheTopKeepsItsEditorItsTextAndItsCursor) {
    open(threeTexts());
    // A QPointer becomes null if the editor is destroyed, so the comparison below fails if the
    // card rebuilds its editors instead of moving them.
    QPointer<FormNoteBlockEditor> moved = editor(1);
    QPlainTextEdit* input = textInput(1);
    input->setFocus();
    QTextCursor cursor = input->textCursor();
    cursor.setPosition(6);
    input->setTextCursor(cursor);
    editor(1)->header().moveUpButton()->click();
    EXPECT_EQ(host->ids(), (QStringList{"y", "x", "z"}));
    ASSERT_EQ(editor(0), moved.data()) << "the same editor, not a new one";
    EXPECT_EQ(textInput(0)->toPlainText(), "Check the **uniforms**");
    // The cursor survives only because the editor is kept and its unchanged text is not written
    // again.
    EXPECT_EQ(textInput(0)->textCursor().position(), 6);
    EXPECT_FALSE(editor(0)->header().moveUpButton()->isEnabled()) << "now first";
    EXPECT_TRUE(editor(1)->header().moveDownButton()->isEnabled());
}

TEST_F(FormNoteEditorCardTest, ADeletedBlocksEditorGoesAndTheSameTextAddedAgainGetsAFreshOne) {
    open(threeTexts());
    QPointer<FormNoteBlockEditor> deleted = editor(1);
    AppAnchorMenuButton* menu = deleted->header().menu();
    menu->trigger()->click();
    ASSERT_TRUE(menu->popover().isShowing());
    // Row 1 of the menu is Delete; row 0 is Duplicate.
    QTest::mouseClick(&menu->list(), Qt::LeftButton, Qt::NoModifier, menu->list().rowRect(1).center());
    EXPECT_EQ(host->ids(), (QStringList{"x", "z"}));
    EXPECT_EQ(card->list()->editorOf("y"), nullptr);
    // An editor released with deleteLater exists until its deferred delete event is delivered. No
    // event loop runs here to do so, so the event is sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(deleted.isNull());

    card->addTextButton()->click();
    // With y gone, the new block is third, at index 2. Typing the old text again shows that equal
    // content does not bring back the old id.
    auto* fresh = textInput(2);
    QTest::keyClicks(fresh, "Check the **uniforms**");
    EXPECT_EQ(host->ids(), (QStringList{"x", "z", "new-1"}));
    EXPECT_EQ(fresh->toPlainText(), "Check the **uniforms**");
}

TEST_F(FormNoteEditorCardTest, EachKeystrokeReplacesTheBlockWithoutMovingTheCursor) {
    open(threeTexts());
    QPlainTextEdit* input = textInput(0);
    input->setFocus();
    QTextCursor cursor = input->textCursor();
    // Position 5 is right after "Bring". Typing "up " there gives "Bringup " followed by the old "
    // the register", hence the two spaces, and the cursor ends at 5 + 3 = 8.
    cursor.setPosition(5);
    input->setTextCursor(cursor);
    QTest::keyClicks(input, "up ");
    // After each key the host hands the changed note back. If the card wrote that text into the
    // input again, the cursor could jump and the next letter would land in the wrong place.
    ASSERT_EQ(host->replaced.size(), 3u) << "one replacement per keystroke";
    EXPECT_EQ(std::get<FormNoteTextBlock>(host->replaced.back()).markdown, "Bringup  the register");
    EXPECT_EQ(std::get<FormNoteTextBlock>(host->note.blocks[0]).markdown, "Bringup  the register");
    EXPECT_EQ(input->toPlainText(), "Bringup  the register");
    EXPECT_EQ(input->textCursor().position(), 8);
}

TEST_F(FormNoteEditorCardTest, AChangeFromOutsideReachesTheTextButItsOwnEchoDoesNot) {
    open(threeTexts());
    // Changes the host's note directly, as if the edit came from elsewhere. Nothing was typed, so
    // the card has to notice that the text differs and write it into the input.
    host->note.blocks[2] = textBlock("z", "Collect the homework by Friday");
    host->give();
    EXPECT_EQ(textInput(2)->toPlainText(), "Collect the homework by Friday");
    // If writing the text counted as typing, the card would send the change back to where it came
    // from.
    EXPECT_TRUE(host->replaced.empty()) << "writing the outside text reports nothing";
}

TEST_F(FormNoteEditorCardTest, SpacesInAnEmptyCaptionStoreNoCaptionAndStayInTheField) {
    open(noteOf({test::emptyImageBlock("pic")}));
    auto* image = editorAs<FormNoteImageBlockEditor>(0);
    EXPECT_EQ(image->captionField()->text(), "") << "no caption starts empty";
    EXPECT_EQ(image->altTextField()->text(), "") << "no alt text starts empty";
    QTest::keyClicks(image->captionField()->lineEdit(), "   ");
    ASSERT_FALSE(host->replaced.empty());
    // A caption of spaces alone is stored as none. The note that comes back then has no caption,
    // and this must not empty the field, or a user could never begin with a space.
    EXPECT_EQ(std::get<FormNoteImageBlock>(host->note.blocks[0]).caption, std::nullopt);
    EXPECT_EQ(image->captionField()->text(), "   ");
    QTest::keyClicks(image->captionField()->lineEdit(), "Lab ");
    // Once there is a letter the caption is stored with its outer spaces, so typing between words
    // is not disturbed.
    EXPECT_EQ(std::get<FormNoteImageBlock>(host->note.blocks[0]).caption, QString("   Lab ")) << "kept as typed";
    QTest::keyClicks(image->altTextField()->lineEdit(), "Beaker");
    EXPECT_EQ(std::get<FormNoteImageBlock>(host->note.blocks[0]).altText, QString("Beaker"));
}

TEST_F(FormNoteEditorCardTest, ASpacerStoredAt50Shows35AndItsSliderStoresWholePixelsFromTheKeyboard) {
    open(noteOf({test::spacerBlock("gap", 50)}));
    auto* spacer = editorAs<FormNoteSpacerBlockEditor>(0);
    // The slider ends at 35, so a stored 50 is shown as 35. Showing it does not change the note:
    // the count below is 2, one for each key press and none for the opening.
    EXPECT_EQ(spacer->slider()->value(), 35);
    EXPECT_EQ(spacer->heightText(), "35 px");
    spacer->slider()->setFocus();
    screen.press(Qt::Key_Left);
    screen.press(Qt::Key_Left);
    ASSERT_EQ(host->replaced.size(), 2u);
    // Each press of Left takes off one pixel, 35 to 34 to 33, and Home goes to the lowest value,
    // 5.
    EXPECT_EQ(std::get<FormNoteSpacerBlock>(host->note.blocks[0]).height, 33);
    EXPECT_EQ(spacer->heightText(), "33 px");
    screen.press(Qt::Key_Home);
    EXPECT_EQ(std::get<FormNoteSpacerBlock>(host->note.blocks[0]).height, 5);
}

TEST_F(FormNoteEditorCardTest, WhileOneImageProcessesNoImageCanBeAttachedAndItCannotBeDuplicated) {
    FormNoteImageBlock processing = test::emptyImageBlock("busy").asProcessing();
    // Two separate states are set up here: the card as a whole is selecting an image, which is the
    // last argument, and one block is itself processing.
    open(noteOf({images.stored("ready"), processing, test::emptyImageBlock("waiting")}), true);
    auto* ready = editorAs<FormNoteImageBlockEditor>(0);
    auto* busy = editorAs<FormNoteImageBlockEditor>(1);
    auto* waiting = editorAs<FormNoteImageBlockEditor>(2);
    for (auto* image : {ready, busy, waiting}) EXPECT_FALSE(image->attachButton()->isEnabled());
    EXPECT_EQ(ready->attachButton()->text(), "Replace Image");
    EXPECT_EQ(waiting->attachButton()->text(), "Attach Image");
    EXPECT_TRUE(busy->statusCard()->isProcessing());
    EXPECT_EQ(busy->statusCard()->title(), "Processing...");
    EXPECT_EQ(waiting->statusCard()->title(), "No image attached yet.");
    EXPECT_FALSE(busy->captionField()->isEnabled());
    const auto duplicateEnabled = [](FormNoteBlockEditor* editor) {
        // The first entry of the menu is Duplicate.
        return editor->header().menu()->entries().front().enabled;
    };
    EXPECT_FALSE(duplicateEnabled(busy));
    EXPECT_TRUE(duplicateEnabled(ready));
    EXPECT_TRUE(duplicateEnabled(waiting));

    // Ending the selection frees the ready and the waiting block. The busy one stays locked by its
    // own state.
    card->setSelectingImage(false);
    EXPECT_TRUE(ready->attachButton()->isEnabled());
    EXPECT_FALSE(busy->attachButton()->isEnabled()) << "it still processes";
    waiting->attachButton()->click();
    EXPECT_EQ(host->selectedImages, (std::vector<QString>{"waiting"}));
}

TEST_F(FormNoteEditorCardTest, AReadyImageShowsItsThumbnailAndItsSize) {
    open(noteOf({images.stored("pic", 1200, 800)}));
    auto* image = editorAs<FormNoteImageBlockEditor>(0);
    ASSERT_TRUE(image->preview()->path().has_value());
    EXPECT_TRUE(image->preview()->path()->contains("thumbnails")) << "the thumbnail first";
    const auto& block = std::get<FormNoteImageBlock>(host->note.blocks[0]);
    // The size is rounded to whole kilobytes of 1024 bytes, so 1536 bytes would read 2 KB. The
    // expected number comes from the stored block because the length of the test picture is not
    // fixed here.
    EXPECT_EQ(image->sizeText(), QStringLiteral("1200 x 800 px \u2022 %1 KB").arg(std::llround(*block.byteLength / 1024.0)));
    EXPECT_FALSE(image->statusCard()->isVisible());
}

TEST_F(FormNoteEditorCardTest, AReadyImageTakesItsPicturesHeightBeforeItIsDecoded) {
    // Built without a card, so the preview can be looked at while its picture is still being
    // decoded.
    FormNoteImageBlockEditor image(images.stored("wide", 960, 540), images.assets);
    FormNoteStoredImagePreview* preview = image.preview();
    ASSERT_TRUE(preview->isDecoding());
    // 496 * 540 / 960 = 279. The height comes from the stored size, so the blocks below do not
    // jump when the picture appears.
    EXPECT_EQ(preview->heightForWidth(496), 279) << "the stored proportions, not a fixed room";
    // At a width of 1000 the proportions would give about 562, so here the upper limit applies.
    EXPECT_EQ(preview->heightForWidth(1000), FormNoteStoredImagePreview::kMaxHeight);
    // Waits for the decoded signal; before it the preview has no picture to check.
    ASSERT_TRUE(test::finishDecoding(*preview, &FormNoteStoredImagePreview::decoded));
    EXPECT_FALSE(preview->picture().isNull());
    EXPECT_EQ(preview->heightForWidth(496), 279) << "the same height once the picture is shown";
}

TEST_F(FormNoteEditorCardTest, TheKeyboardAloneMovesDuplicatesAndDeletesBlocks) {
    open(threeTexts());
    QAbstractButton* down = editor(0)->header().moveDownButton();
    down->setFocus();
    // Space presses the focused button, which moves x below y.
    screen.press(Qt::Key_Space);
    EXPECT_EQ(host->ids(), (QStringList{"y", "x", "z"}));

    // After the move, index 2 is z, so its copy is added at the end.
    AppAnchorMenuButton* menu = editor(2)->header().menu();
    menu->trigger()->setFocus();
    screen.press(Qt::Key_Space);
    ASSERT_TRUE(menu->popover().isShowing());
    // The menu opens on its first entry.
    screen.press(Qt::Key_Return);
    EXPECT_EQ(host->ids(), (QStringList{"y", "x", "z", "new-1"})) << "Duplicate, right after it";

    menu = editor(0)->header().menu();
    menu->trigger()->setFocus();
    screen.press(Qt::Key_Space);
    // The menu opens on Duplicate, so one press of Down reaches Delete. The block at index 0 is
    // now y.
    screen.press(Qt::Key_Down);
    screen.press(Qt::Key_Return);
    EXPECT_EQ(host->ids(), (QStringList{"x", "z", "new-1"})) << "Delete, without asking";
}

TEST_F(FormNoteEditorCardTest, LooksAsDesignedWithEveryKindOfBlock) {
    for (const test::Look look : test::kAllLooks) {
        SCOPED_TRACE(test::lookName(look));
        // A new frame is made for each look before the card is built in it, so the card starts
        // with that theme and language.
        test::LookFrame frame(look, {560, 1280});
        FormNoteImageBlock picture = images.stored("pic", 960, 540);
        picture.caption = "The volcano model";
        auto* shown = new FormNoteEditorCard(
            noteOf({textBlock("t", "Bring the **register** and:\n\n- pencils\n- rulers"), picture,
                    FormNoteDividerBlock{"d"}, test::spacerBlock("s", 24)}),
            images.assets, false, &frame.window);
        frame.column->addWidget(shown, 0, Qt::AlignTop);
        frame.window.show();
        // Index 1 is the picture in the note above, the one block whose content arrives late.
        auto* preview = qobject_cast<FormNoteImageBlockEditor*>(shown->list()->editors()[1])->preview();
        // The picture must be decoded and its row must have reached its final height before the
        // grab, or the image would depend on timing.
        ASSERT_TRUE(test::finishDecoding(*preview, &FormNoteStoredImagePreview::decoded));
        ASSERT_TRUE(test::settlesToItsHeight(*preview));
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(frame.window.grab().toImage(), "form_note_editor_card", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace form_note_editor_card_test
}  // namespace sk
