/*
 * Drives the builder screen through one long scenario: the footer editor is filled in, its preview
 * is read, the form is saved, the stored template is inspected, and a second screen loads that
 * template again. Each stage rests on the one before it, so ASSERT guards the pointers and list
 * sizes that later lines use, while EXPECT lets the run go on and report more. The body runs once
 * for each value of a boolean parameter, which names the case after the mouse or the keyboard.
 */
#include "features/builder/band_editor_road_fixture.h"
#include "features/builder/builder_page.h"
#include "features/builder/custom_footer_settings_editor.h"
#include "features/builder/footer_block_editor_card.h"
#include "features/builder/footer_field_editor.h"
#include "features/builder/page_artwork_card.h"
#include "ui/dialogs/crop_answer.h"
#include "ui/header_footer/custom_footer_block_card.h"
#include "ui/header_footer/custom_footer_section.h"
#include "ui/header_footer/footer_field_slot.h"
#include "ui/header_footer/footer_outlined_box.h"
#include "ui/header_footer/header_image_square.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace sk {
namespace form_builder_custom_footer_road_test {
namespace {

using SlotType = FooterContentFieldType;
using Content = FooterFieldSlot::Content;

// Both sets are compared whole with the keys of the stored options, so an option that is added,
// dropped or renamed fails the test. The image set holds these seven keys plus cameraCapture,
// defaultImages and forceSquareCrop.
const std::set<std::string> kDrawingKeys{"allowDefaultEdits", "customFooterFieldType", "displayStyle", "gridType",
                                         "hideWhenNoAttachmentsInExport", "maxCount", "showFileNamesInExport"};
const std::set<std::string> kImageKeys{"allowDefaultEdits",  "cameraCapture",  "customFooterFieldType",
                                       "defaultImages",      "displayStyle",   "forceSquareCrop",
                                       "gridType",           "hideWhenNoAttachmentsInExport",
                                       "maxCount",           "showFileNamesInExport"};

// The teacher switches the footer on with custom blocks, makes two: a drawn signature over the
// signer's name, and a crest over an approval dropdown; saves, and finds both again in the edit
// route: by mouse, or from the keyboard alone.
class FormBuilderCustomFooterRoadTest : public test::BandEditorRoadFixture {
protected:
    // A fatal assertion returns only from the function it stands in, so a null slot ends this
    // helper and the test body goes on with its next line. The base helper is called by its
    // qualified name because this overload hides it.
    void choose(FooterFieldEditor* slot, SlotType type) {
        ASSERT_NE(slot, nullptr);
        BandEditorRoadFixture::choose(slot->typeChoice(), static_cast<int>(type));
    }
};

TEST_P(FormBuilderCustomFooterRoadTest, ACustomFooterIsDesignedSavedAndShownAgain) {
    // No template id is passed, so the screen starts on a new form; that is why exactly one stored
    // template is expected after the save.
    auto screen = openScreen(std::nullopt, {1100, 1800});
    BuilderPage& page = *screen->page();
    PageArtworkCard* shownCard = startCustomBand(page, PageBand::footer);
    ASSERT_NE(shownCard, nullptr);
    PageArtworkCard& footer = *shownCard;
    CustomFooterSettingsEditor* editor = footer.customFooterEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    // The count is set before any card is fetched, because visibleCards() depends on it: two
    // blocks shown, two cards to fill.
    showBlocks(editor->countSlider(), 2);
    EXPECT_EQ(editor->countText()->text(), "2 footer blocks");
    ASSERT_EQ(editor->visibleCards().size(), 2);

    // The left block: the class teacher signs, with the name under the drawing.
    FooterBlockEditorCard* left = editor->visibleCards()[0];
    type(left->labelBox(), "Class Teacher");
    choose(left->slotEditor(0), SlotType::drawing);
    EXPECT_EQ(left->slotEditor(0)->note()->text(), "Users will draw one signature or sketch when filling the form.");
    // The type comes first: the box for the textbox name is looked up on a slot that is already a
    // text input.
    choose(left->slotEditor(1), SlotType::textInput);
    type(left->slotEditor(1)->box(FooterBox::textboxName), "Signer");

    // The right block: the crest, picked and cropped square, over the approval.
    FooterBlockEditorCard* right = editor->visibleCards()[1];
    choose(right->slotEditor(0), SlotType::image);
    FooterFieldEditor* crest = right->slotEditor(0);
    // The file and the crop dialog's answer are both set up before the button is pressed, since
    // the pick asks for them while it runs.
    inputs.desktop.answerPickImage(crestFile());
    QString hint;
    inputs.desktop.answerModal([&hint](QDialog& dialog) {
        // The cast is to a reference, so a dialog of another class throws std::bad_cast instead of
        // being answered as if it were the crop.
        auto& crop = dynamic_cast<ArtworkCropDialog&>(dialog);
        hint = crop.hintLabel()->text();
        return test::useCroppedImage(crop);
    });
    press(crest->pickButton());
    step();
    // The pick finishes some steps after the press. The wait needs both signs of its end: the
    // controller no longer lists a slot being picked, and the card has caught up by showing its
    // remove button.
    ASSERT_TRUE(stepUntil([&] { return screen->controller().state().pickingFooterSlots.isEmpty() &&
                                       crest->removeButton()->isVisible(); }));
    step();
    // The hint is checked out here and not in the callback, so a crop dialog that never opened
    // leaves it empty and fails this line.
    EXPECT_EQ(hint, "Adjust the frame to fit the banner area before saving.");
    EXPECT_TRUE(crest->imageSquare()->showsPicture());
    choose(right->slotEditor(1), SlotType::dropdown);
    QPlainTextEdit* choices = right->slotEditor(1)->box(FooterBox::choices)->plainTextEdit();
    type(choices, "Approved");
    // Return starts a new line in the box, and each line becomes one choice: the two lines typed
    // here are stored as Approved and Pending.
    QTest::keyClick(choices, Qt::Key_Return);
    QTest::keyClicks(choices, "Pending");
    step();

    // The preview shows the drawing's place, the crest and the choices.
    const QList<CustomFooterBlockCard*> shown = editor->preview()->visibleCards();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0]->heading()->text(), "Class Teacher");
    EXPECT_EQ(shown[0]->slotView(0)->content(), Content::drawingPlaceholder);
    EXPECT_EQ(shown[0]->slotView(0)->drawingPlaceholder()->text(), "Draw signature here");
    // No label was typed for this block, so its heading falls back to the name of its position.
    EXPECT_EQ(shown[1]->heading()->text(), "Right");
    EXPECT_TRUE(shown[1]->slotView(0)->imageSquare()->showsPicture());
    EXPECT_EQ(shown[1]->slotView(1)->content(), Content::input);
    EXPECT_TRUE(screen->controller().state().hasUnsavedChanges);

    saveByShortcut(*screen);
    ASSERT_EQ(storedTemplates().size(), 1u);
    // Kept as a copy, so the references taken from it below stay valid to the end of the test,
    // after the screen is gone as well.
    const FormTemplate stored = storedTemplates().front();
    EXPECT_TRUE(stored.footerEnabled);
    EXPECT_TRUE(stored.customFooterEnabled);
    const CustomFooterSettings& settings = stored.customFooterSettings;
    EXPECT_EQ(settings.contentCount, 2);
    const FooterContentBlock& teacher = settings.blocks[0];
    const FooterContentBlock& approval = settings.blocks[1];
    EXPECT_EQ(teacher.label, "Class Teacher");
    EXPECT_EQ(teacher.field1.type, SlotType::drawing);
    EXPECT_EQ(test::keysOf(teacher.field1.options), kDrawingKeys);
    EXPECT_EQ(teacher.field1.options["customFooterFieldType"], "drawing");
    EXPECT_EQ(teacher.field2.type, SlotType::textInput);
    // The comparison is between parsed JSON objects, so the order of keys does not matter but an
    // extra key would fail.
    EXPECT_EQ(teacher.field2.options, Json::parse(R"({"textboxName":"Signer"})"));
    // The third slot was never touched and must stay without a type.
    EXPECT_EQ(teacher.field3.type, SlotType::none);
    EXPECT_EQ(approval.field1.type, SlotType::image);
    EXPECT_EQ(test::keysOf(approval.field1.options), kImageKeys);
    // The crest lives inside the slot's own options as a default attachment, so it is parsed from
    // there and its bytes are decoded to measure the crop.
    const QList<FormFieldDefaultAttachment> images =
        parseDefaultAttachments(approval.field1.options["defaultImages"], FormFieldType::image);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0].filename, "crest.png");
    const QImage picture = QImage::fromData(*images[0].decodeBytes());
    EXPECT_EQ(picture.width(), picture.height()) << "cropped to a square";
    EXPECT_EQ(approval.field2.type, SlotType::dropdown);
    EXPECT_EQ(approval.field2.options, Json::parse(R"({"choices":["Approved","Pending"]})"));
    // The first screen is destroyed before the second opens, so what the second shows has to come
    // from the store.
    screen.reset();

    auto edit = openStoredScreen(stored.id, {1100, 1800});
    PageArtworkCard& editFooter = *edit->page()->footerArtwork();
    ASSERT_TRUE(editFooter.isVisible());
    CustomFooterSettingsEditor* editEditor = editFooter.customFooterEditor();
    ASSERT_NE(editEditor, nullptr);
    ASSERT_TRUE(editEditor->isVisible());
    EXPECT_EQ(editEditor->countSlider()->value(), 2);
    const QList<FooterBlockEditorCard*> cards = editEditor->visibleCards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0]->labelBox()->lineEdit()->text(), "Class Teacher");
    EXPECT_EQ(cards[0]->slotEditor(0)->typeChoice()->currentText(), "Drawing");
    EXPECT_EQ(cards[0]->slotEditor(1)->box(FooterBox::textboxName)->lineEdit()->text(), "Signer");
    EXPECT_TRUE(cards[1]->slotEditor(0)->imageSquare()->showsPicture());
    EXPECT_EQ(cards[1]->slotEditor(1)->box(FooterBox::choices)->plainTextEdit()->toPlainText(), "Approved\nPending");
    // Filling the editor from a stored form must not count as an edit.
    EXPECT_FALSE(edit->controller().state().hasUnsavedChanges);
}

// The generator turns false into ByMouse and true into ByKeyboard, which become the last part of
// each test's name.
INSTANTIATE_TEST_SUITE_P(Ways, FormBuilderCustomFooterRoadTest, testing::Values(false, true),
                         [](const auto& testRow) { return testRow.param ? "ByKeyboard" : "ByMouse"; });

}  // namespace
}  // namespace form_builder_custom_footer_road_test
}  // namespace sk
