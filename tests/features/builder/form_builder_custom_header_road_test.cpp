/*
 * Takes a three-block header from the first click to the reopened form: the blocks are filled in,
 * the preview is tried, the form is saved, and both the stored settings and a second screen are
 * checked. Two kinds of data are kept apart on the way: the design, which must reach the store,
 * and text typed into the preview, which must not. The crest is stored as a reference by hash,
 * with its bytes held by the header asset service. The body runs once by mouse and once by
 * keyboard.
 */
#include "application/assets/custom_header_asset_service.h"
#include "domain/entities/custom_header_settings_json.h"
#include "features/builder/builder_page.h"
#include "features/builder/custom_header_settings_editor.h"
#include "features/builder/band_editor_road_fixture.h"
#include "features/builder/header_block_editor_card.h"
#include "features/builder/page_artwork_card.h"
#include "state/providers/service_providers.h"
#include "support/temp_dir.h"
#include "ui/dialogs/crop_answer.h"
#include "ui/dialogs/picture_fixtures.h"
#include "ui/fields/form_field_renderer.h"
#include "ui/header_footer/custom_header_preview_block.h"
#include "ui/header_footer/custom_header_section.h"
#include "ui/header_footer/header_image_square.h"
#include "ui/widgets/text/app_text_field.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace sk {
namespace form_builder_custom_header_road_test {
namespace {

using Position = HeaderContentBlockPosition;
using FieldType = HeaderContentFieldType;

// The teacher designs a header of three blocks, a cropped crest on the left, the school's name
// to be typed in the centre with a subtitle under it and the term on the right, tries the centre
// input in the preview, saves, and finds it all again in the edit route: by mouse, or from the
// keyboard alone.
class FormBuilderCustomHeaderRoadTest : public test::BandEditorRoadFixture {
protected:
    // Lets the test pass a header field type; the base helper takes its number and is called by
    // its qualified name because this overload hides it.
    void choose(QComboBox* choice, FieldType type) { BandEditorRoadFixture::choose(choice, static_cast<int>(type)); }
};

TEST_P(FormBuilderCustomHeaderRoadTest, ACustomHeaderIsDesignedSavedAndShownAgain) {
    // With no template id the screen starts on a new form, so the save below adds the only stored
    // template.
    auto screen = openScreen(std::nullopt, {1100, 1600});
    BuilderPage& page = *screen->page();
    PageArtworkCard* shownCard = startCustomBand(page, PageBand::header);
    ASSERT_NE(shownCard, nullptr);
    PageArtworkCard& header = *shownCard;
    CustomHeaderSettingsEditor* editor = header.customHeaderEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    // The cards are fetched by index after this, 0 for left, 1 for centre and 2 for right, so all
    // three blocks have to be shown first.
    showBlocks(editor->countSlider(), 3);
    EXPECT_EQ(editor->countText()->text(), "3 header blocks");
    ASSERT_EQ(editor->visibleCards().size(), 3);

    // The left block: a crest, picked and cropped to a square.
    HeaderBlockEditorCard* left = editor->visibleCards()[0];
    choose(left->typeChoice(), FieldType::image);
    // Checked once the type is an image, because the button is pressed below through this pointer.
    ASSERT_NE(left->pickButton(), nullptr);
    // Both answers, the file and the crop, have to be ready before the press, as the pick asks for
    // them while it runs.
    inputs.desktop.answerPickImage(crestFile());
    QString hint;
    inputs.desktop.answerModal([&hint](QDialog& dialog) {
        // Casting to a reference throws std::bad_cast if some other dialog opens, so the wrong one
        // is never answered.
        auto& crop = dynamic_cast<ArtworkCropDialog&>(dialog);
        hint = crop.hintLabel()->text();
        return test::useCroppedImage(crop);
    });
    press(left->pickButton());
    // The pick ends some steps after the press; the card's own flag tells when, and one more step
    // follows before its picture is read.
    ASSERT_TRUE(stepUntil([&] { return !left->isPicking(); }));
    step();
    // Read after the pick, so a crop dialog that never opened would leave the hint empty and fail
    // here.
    EXPECT_EQ(hint, "Crop the image to a square so it fits the side header block.");
    EXPECT_TRUE(left->imagePreview()->showsPicture());
    EXPECT_TRUE(left->removeButton()->isVisible());

    // The centre block: the school's name to type, with a subtitle under it.
    HeaderBlockEditorCard* centre = editor->visibleCards()[1];
    choose(centre->typeChoice(), FieldType::textInput);
    type(centre->box(HeaderBox::textboxName), "School");
    type(centre->box(HeaderBox::subTextboxName), "Address");

    // The right block: the term as a label.
    HeaderBlockEditorCard* right = editor->visibleCards()[2];
    choose(right->typeChoice(), FieldType::label);
    type(right->box(HeaderBox::text), "Term 1");

    // The preview takes a school's name without storing it.
    const QList<CustomHeaderPreviewBlock*> shown = editor->preview()->visibleBlocks();
    ASSERT_EQ(shown.size(), 3);
    // The preview block loads its picture separately from the card, so the end of the pick is not
    // enough and its own loading flag is awaited too.
    ASSERT_TRUE(stepUntil([&] { return !shown[0]->isLoadingPicture(); }));
    EXPECT_TRUE(shown[0]->imageSquare() && shown[0]->imageSquare()->showsPicture());
    EXPECT_EQ(shown[2]->text()->text(), "Term 1");
    ASSERT_NE(shown[1]->input(), nullptr);
    // Typed into the live preview input, not into the block's card. It is held in previewValues(),
    // where it is the single entry.
    type(shown[1]->input()->findChild<QLineEdit*>(), "SK Taman Melati");
    EXPECT_EQ(editor->previewValues().size(), 1);
    EXPECT_TRUE(screen->controller().state().hasUnsavedChanges);

    saveByShortcut(*screen);
    ASSERT_EQ(storedTemplates().size(), 1u);
    // A copy, so the settings reference below stays valid after the screen is destroyed, and the
    // id can be used to open the form again.
    const FormTemplate stored = storedTemplates().front();
    EXPECT_TRUE(stored.headerEnabled);
    EXPECT_TRUE(stored.customHeaderEnabled);
    const CustomHeaderSettings& settings = stored.customHeaderSettings;
    EXPECT_EQ(settings.contentCount, 3);
    const HeaderContentBlock crest = settings.blockFor(Position::left);
    const HeaderContentBlock school = settings.blockFor(Position::center);
    const HeaderContentBlock term = settings.blockFor(Position::right);
    EXPECT_EQ(crest.field.type, FieldType::image);
    // The whole key set is compared: an image block stores the edit flag and the asset, and
    // nothing else.
    EXPECT_EQ(test::keysOf(crest.field.options), (std::set<std::string>{"allowDefaultEdits", "asset"}));
    EXPECT_EQ(crest.field.options["allowDefaultEdits"], Json(true));
    // The option holds a description of the image and not its bytes, so two things are checked:
    // that the JSON reads back as an asset, and that the asset service can find display bytes
    // under its hash.
    const std::optional<HeaderImageAsset> asset = headerImageAssetFromJson(crest.field.options["asset"]);
    ASSERT_TRUE(asset.has_value());
    EXPECT_EQ(asset->width, asset->height) << "cropped to a square";
    EXPECT_TRUE(container->read(customHeaderAssetServiceProvider).readDisplayBytes(asset->sha256).isSuccess());
    EXPECT_EQ(school.field.type, FieldType::textInput);
    EXPECT_EQ(school.field.options, Json::parse(R"({"textboxName":"School","sub_textboxName":"Address"})"));
    EXPECT_EQ(term.field.type, FieldType::label);
    EXPECT_EQ(term.field.options, Json::parse(R"({"text":"Term 1"})"));
    // The settings are written out as one JSON text and searched, so the typed name would be found
    // in whichever block or key it had slipped into.
    EXPECT_FALSE(QString::fromStdString(customHeaderSettingsToJson(settings).dump()).contains("Taman Melati"))
        << "no preview value is stored";
    // Destroying the first screen leaves the store as the source of what the second one shows.
    screen.reset();

    auto edit = openStoredScreen(stored.id, {1100, 1600});
    PageArtworkCard& editHeader = *edit->page()->headerArtwork();
    ASSERT_TRUE(editHeader.isVisible());
    CustomHeaderSettingsEditor* editEditor = editHeader.customHeaderEditor();
    ASSERT_NE(editEditor, nullptr);
    ASSERT_TRUE(editEditor->isVisible());
    EXPECT_EQ(editEditor->countSlider()->value(), 3);
    const QList<HeaderBlockEditorCard*> cards = editEditor->visibleCards();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_TRUE(cards[0]->imagePreview()->showsPicture());
    EXPECT_EQ(cards[1]->box(HeaderBox::textboxName)->lineEdit()->text(), "School");
    EXPECT_EQ(cards[2]->box(HeaderBox::text)->lineEdit()->text(), "Term 1");
    const QList<CustomHeaderPreviewBlock*> again = editEditor->preview()->visibleBlocks();
    ASSERT_EQ(again.size(), 3);
    ASSERT_NE(again[1]->input(), nullptr);
    // The design comes back, but the name typed in the first screen does not, since it was never
    // part of the settings.
    EXPECT_TRUE(again[1]->input()->findChild<QLineEdit*>()->text().isEmpty()) << "the preview starts empty";
    EXPECT_TRUE(editEditor->previewValues().isEmpty());
    // Opening a stored form, loading its crest included, must not mark it as changed.
    EXPECT_FALSE(edit->controller().state().hasUnsavedChanges);
}

// The parameter false gives the case ending in ByMouse, and true the one ending in ByKeyboard.
INSTANTIATE_TEST_SUITE_P(Ways, FormBuilderCustomHeaderRoadTest, testing::Values(false, true),
                         [](const auto& testRow) { return testRow.param ? "ByKeyboard" : "ByMouse"; });

}  // namespace
}  // namespace form_builder_custom_header_road_test
}  // namespace sk
