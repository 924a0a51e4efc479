/*
 * Drives the header settings editor and its block cards with synthetic keys and clicks, then
 * compares the visible widgets, the stored blocks and the settings that the signals carried. Most
 * tests open a shown editor through the first fixture, while the card tests build a single card
 * with no editor around it. An edit goes from a box, toggle or slider into a card's block or the
 * block count, and the editor then reports the whole settings. Settings also travel the other way,
 * through showSettings() or the builder's state, and there the checks are that existing cards,
 * typed text and preview values survive.
 */
#include "features/builder/custom_header_settings_editor.h"

#include "ui/header_footer/custom_header_blocks.h"
#include "features/builder/builder_page.h"
#include "features/builder/form_builder_screen_fixture.h"
#include "features/builder/header_block_editor_card.h"
#include "features/builder/page_artwork_card.h"
#include "application/assets/image_asset_store.h"
#include "support/temp_dir.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace custom_header_settings_editor_test {
namespace {

using Position = HeaderContentBlockPosition;
using FieldType = HeaderContentFieldType;

// What a signal with one value sent, in order.
template <class Value, class Sender, class Signal>
std::shared_ptr<QList<Value>> recorded(Sender* sender, Signal signal) {
    // The lambda and the caller share ownership of the list, so a test can still read it after the
    // sender is gone. The sender is also the connection's context, which ends the recording with
    // it.
    auto values = std::make_shared<QList<Value>>();
    QObject::connect(sender, signal, sender, [values](const Value& value) { values->append(value); });
    return values;
}

// Handling one event can post others, such as layout requests, so a single turn may leave geometry
// and visibility out of date. Checks on widths, positions or shown cards come after this.
void settle() {
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
}

// The settings pass through the sanitizer, so they can be compared directly with what the editor
// gives back. Each position has a different field type, which lets a test pick a card by the boxes
// it needs.
CustomHeaderSettings threeBlocks() {
    CustomHeaderSettings settings;
    settings.contentCount = 3;
    settings.blocks = {test::headerBlockOf(Position::left, FieldType::textInput, {{"hintText", "Name"}}, "Student"),
                       test::headerBlockOf(Position::center, FieldType::label, {{"title", "Report Card"}, {"subtitle", "Term 1"}}),
                       test::headerBlockOf(Position::right, FieldType::image, Json::object(), "Crest")};
    return sanitizeCustomHeaderSettings(settings);
}

// An editor from open() is a local of its test, so it is destroyed before the input environment
// and the image store that it was constructed with.
class EditorTest : public testing::Test {
protected:
    // The default width of 1000 lies above the 900 pixels from which the cards stand in a row. The
    // editor must be shown, because isVisible() is false for children of a hidden window.
    std::unique_ptr<CustomHeaderSettingsEditor> open(const CustomHeaderSettings& settings, int width = 1000) {
        auto editor = std::make_unique<CustomHeaderSettingsEditor>(settings, inputs.environment, images);
        editor->resize(width, 900);
        editor->show();
        settle();
        return editor;
    }
    test::InstalledTheme theme{false};
    test::FieldInputTestEnvironment inputs;
    test::TempDir folder;
    // Built from a path inside the temporary folder, so it has to stay declared after it: members
    // are constructed in order of declaration and destroyed in reverse.
    ImageAssetStore images{QString::fromStdString((folder / "custom_header_assets").string())};
};

// Steps the count 3, 2, 1 and back to 3. Two blocks leave the left and centre cards, one leaves
// the centre alone, so lowering the count hides the right card first and the left one next.
TEST_F(EditorTest, TheCountSliderHidesAndShowsBlocksAndTheirCardsKeepTheirIds) {
    auto editor = open(threeBlocks());
    auto reports = recorded<CustomHeaderSettings>(editor.get(), &CustomHeaderSettingsEditor::settingsChanged);
    EXPECT_EQ(editor->countText()->text(), "3 header blocks");
    ASSERT_EQ(editor->visibleCards().size(), 3);
    // The pointer is kept so that the end of the test can tell a card shown again from a newly
    // built one.
    HeaderBlockEditorCard* right = editor->visibleCards()[2];
    EXPECT_EQ(right->objectName(), "header-block-editor-header-right-block");
    editor->countSlider()->setFocus();
    QTest::keyClick(editor->countSlider(), Qt::Key_Left);
    settle();
    ASSERT_EQ(reports->size(), 1);
    const CustomHeaderSettings two = reports->front();
    EXPECT_EQ(two.contentCount, 2);
    EXPECT_EQ(two.blockFor(Position::right), threeBlocks().blockFor(Position::right)) << "the right block is kept";
    EXPECT_EQ(editor->visibleCards().size(), 2);
    EXPECT_FALSE(right->isVisible());
    EXPECT_EQ(editor->countText()->text(), "2 header blocks");
    QTest::keyClick(editor->countSlider(), Qt::Key_Left);
    settle();
    ASSERT_EQ(editor->visibleCards().size(), 1);
    EXPECT_EQ(editor->visibleCards()[0]->block().position, Position::center);
    EXPECT_EQ(editor->countText()->text(), "1 header block");
    // End jumps to the slider's maximum, so the count goes from 1 to 3 in one key press and both
    // hidden cards must return together.
    QTest::keyClick(editor->countSlider(), Qt::Key_End);
    settle();
    ASSERT_EQ(editor->visibleCards().size(), 3);
    EXPECT_EQ(editor->visibleCards()[2], right) << "the same card, with its boxes";
    // Lowering the count must not drop the content of hidden blocks: after 3, 2, 1 and 3 the
    // settings equal those at the start, including the label and hint of the left block.
    EXPECT_EQ(editor->settings(), threeBlocks());
}

TEST_F(EditorTest, CountsHandedInOutsideTheRangeShowOneOrThreeAndTheFirstChangeReportsTheClampedCount) {
    for (const auto& [given, shown] : {std::pair{0, 1}, std::pair{5, 3}}) {
        CustomHeaderSettings settings = threeBlocks();
        // Set after threeBlocks() has sanitized its result, so the values 0 and 5 really reach the
        // editor's constructor.
        settings.contentCount = given;
        auto editor = open(settings);
        EXPECT_EQ(editor->visibleCards().size(), shown) << given;
        // Recording starts once the editor is open, so the single report expected below comes from
        // the one typed character.
        auto reports = recorded<CustomHeaderSettings>(editor.get(), &CustomHeaderSettingsEditor::settingsChanged);
        // The title box belongs to the centre label block. That card has index 0 when it stands
        // alone and index 1 between the left and right cards.
        AppTextField* title = editor->visibleCards()[shown == 1 ? 0 : 1]->box(HeaderBox::title);
        title->lineEdit()->setFocus();
        QTest::keyClicks(title->lineEdit(), "!");
        ASSERT_EQ(reports->size(), 1) << given;
        EXPECT_EQ(reports->front().contentCount, shown);
    }
}

// Three hand-overs are tried in turn: equal settings, a changed label and a changed field type.
// The first two must emit nothing, keep the left card and keep its preview value. Emitting here
// would send the owner's own settings back to it as if the user had edited them.
TEST_F(EditorTest, SettingsHandedInAreTakenQuietlyAndOnlyWhenTheyDiffer) {
    auto editor = open(threeBlocks());
    auto reports = recorded<CustomHeaderSettings>(editor.get(), &CustomHeaderSettingsEditor::settingsChanged);
    HeaderBlockEditorCard* left = editor->visibleCards()[0];
    // Preview values are keyed by field id and are not part of the settings, so comparing settings
    // would not reveal their loss. This one is set first to see which hand-over clears it.
    editor->setPreviewValue(defaultHeaderFieldId(Position::left), Json("typed"));
    editor->showSettings(threeBlocks());
    CustomHeaderSettings relabelled = threeBlocks();
    relabelled.blocks[0].label = "Pupil";
    editor->showSettings(relabelled);
    settle();
    EXPECT_TRUE(reports->isEmpty());
    EXPECT_EQ(editor->visibleCards()[0], left);
    EXPECT_EQ(left->box(HeaderBox::label)->text(), "Pupil") << "an unfocused box follows";
    EXPECT_EQ(editor->previewValues().value(defaultHeaderFieldId(Position::left)), Json("typed"));
    CustomHeaderSettings retyped = relabelled;
    // A value typed for a text input has no meaning for a label, so changing the type of the block
    // drops its preview value, while changing only its label did not.
    retyped.blocks[0].field.type = FieldType::label;
    editor->showSettings(retyped);
    EXPECT_TRUE(editor->previewValues().isEmpty()) << "the value goes with the type";
}

// A row needs both a width of at least 900 and more than one card. So 900 with two cards gives a
// row, 899 with three does not, and neither does 1000 with a single card.
TEST_F(EditorTest, FromNineHundredPixelsTheCardsStandInARowOfFiveAndThreeShares) {
    const struct {
        int width;
        int count;
        bool row;
    } rows[] = {{1000, 3, true}, {900, 2, true}, {899, 3, false}, {800, 3, false}, {1000, 1, false}};
    for (const auto& row : rows) {
        CustomHeaderSettings settings = threeBlocks();
        settings.contentCount = row.count;
        auto editor = open(settings, row.width);
        EXPECT_EQ(editor->cardsInRow(), row.row) << row.width << " px, " << row.count;
        if (row.row && row.count == 3) {
            const QList<HeaderBlockEditorCard*> cards = editor->visibleCards();
            // The centre card takes five shares against three for a side card, about 1.67 times
            // the width. The tolerance accepts ratios from about 1.57 to 1.77, since widths are
            // whole pixels.
            EXPECT_NEAR(double(cards[1]->width()) / cards[0]->width(), 5.0 / 3, 0.1);
            EXPECT_EQ(cards[0]->geometry().top(), cards[1]->geometry().top());
        }
    }
}

// Cards in these tests stand alone, with no editor to hand a block back, so block() shows what the
// card stored by itself.
class CardTest : public EditorTest {};

// The rows run in order on one card, and later rows depend on earlier ones. Once the maximum is 8,
// a minimum of 9 is marked and not stored, while 3 is accepted. Emptying a box also removes its
// key, but without a mark, because having no limit is a valid choice.
TEST_F(CardTest, LengthBoxesStoreOnlyPositiveWholeNumbersAndMarkOtherText) {
    HeaderBlockEditorCard card(test::headerBlockOf(Position::left, FieldType::textInput), images);
    card.resize(400, 900);
    card.show();
    settle();
    AppTextField* min = card.box(HeaderBox::minLength);
    AppTextField* max = card.box(HeaderBox::maxLength);
    ASSERT_TRUE(min->isVisible());
    EXPECT_EQ(min->decoration().labelText, "Left - Min Length");
    const struct {
        AppTextField* box;
        QString typed;
        const char* key;
        Json stored;  // null: absent
        bool marked;
    } rows[] = {
        {min, " 12 ", "minLength", 12, false},  {min, "1.5", "minLength", nullptr, true},
        {min, "abc", "minLength", nullptr, true}, {min, "", "minLength", nullptr, false},
        {max, "8", "maxLength", 8, false},      {min, "9", "minLength", nullptr, true},
        {min, "3", "minLength", 3, false},
    };
    for (const auto& row : rows) {
        row.box->lineEdit()->setFocus();
        // The text left by the previous row is selected so that the first key replaces it. Without
        // this, "abc" would be appended to "1.5".
        row.box->lineEdit()->selectAll();
        // keyClicks() with an empty string sends no key at all, so the empty row deletes the
        // selection with Backspace instead.
        if (row.typed.isEmpty())
            QTest::keyClick(row.box->lineEdit(), Qt::Key_Backspace);
        else
            QTest::keyClicks(row.box->lineEdit(), row.typed);
        const Json& options = card.block().field.options;
        // A missing key is turned into a null Json, which matches the rows that store nullptr. The
        // contains() check has to come first, as the object is const and indexing cannot add the
        // key.
        EXPECT_EQ(options.contains(row.key) ? options[row.key] : Json(), row.stored) << row.typed.toStdString();
        EXPECT_EQ(!row.box->errorText().isEmpty(), row.marked) << row.typed.toStdString();
    }
}

TEST_F(CardTest, TogglesAndTheTypeChoiceWorkFromTheKeyboard) {
    HeaderBlockEditorCard card(test::headerBlockOf(Position::center, FieldType::label, {{"title", "Report"}}), images);
    card.resize(500, 1200);
    card.show();
    settle();
    auto edits = recorded<HeaderContentBlock>(&card, &HeaderBlockEditorCard::blockChanged);
    ToggleTextButton* description = card.toggle("displayDescriptionInExport");
    ASSERT_TRUE(description->isVisible());
    // The block was given a title only, yet this toggle starts on. Switching it off must therefore
    // store an explicit false, since an absent key would read as on again.
    EXPECT_TRUE(description->isSelected()) << "on for a centre label";
    description->setFocus();
    QTest::keyClick(description, Qt::Key_Space);
    EXPECT_EQ(card.block().field.options["displayDescriptionInExport"], false);
    QComboBox* type = card.typeChoice();
    EXPECT_EQ(type->count(), 3) << "none, label and text input at the centre";
    type->setFocus();
    // Down moves from label to the next choice, text input, and the card swaps its boxes at once.
    // The pattern box stays hidden until the regex filter is on.
    QTest::keyClick(type, Qt::Key_Down);
    EXPECT_EQ(card.block().field.type, FieldType::textInput);
    EXPECT_TRUE(card.box(HeaderBox::subTextboxName)->isVisible());
    EXPECT_FALSE(card.box(HeaderBox::regexPattern)->isVisible());
    card.toggle("regexFilterEnabled")->setFocus();
    QTest::keyClick(card.toggle("regexFilterEnabled"), Qt::Key_Space);
    EXPECT_TRUE(card.box(HeaderBox::regexPattern)->isVisible());
    // The two filters exclude each other: choosing numbers removes the alphabets key altogether
    // instead of storing false. click() is enough here, as the Space key was already tried on
    // other toggles.
    card.toggle("sub_alphabetsOnly")->click();
    card.toggle("sub_numbersOnly")->click();
    const Json& options = card.block().field.options;
    EXPECT_FALSE(options.contains("sub_alphabetsOnly"));
    EXPECT_EQ(options["sub_numbersOnly"], true);
    EXPECT_FALSE(card.toggle("sub_alphabetsOnly")->isSelected());
    // The five edits are the description toggle, the type, the regex filter, alphabets and
    // numbers. Replacing alphabets by numbers counts as one change, so a listener does not see a
    // block with both or neither in between.
    EXPECT_EQ(edits->size(), 5);
}

// The stored hint is trimmed while the box still holds "Name  ". If the stored text were written
// back into the focused box, the space before a second word would vanish as soon as it was typed.
TEST_F(CardTest, TheBoxBeingTypedInKeepsItsTextWhileTheOthersFollowTheStoredBlock) {
    HeaderBlockEditorCard card(test::headerBlockOf(Position::left, FieldType::textInput), images);
    card.show();
    settle();
    AppTextField* hint = card.box(HeaderBox::hintText);
    hint->lineEdit()->setFocus();
    QTest::keyClicks(hint->lineEdit(), "Name  ");
    EXPECT_EQ(card.block().field.options["hintText"], "Name");
    HeaderContentBlock stored = card.block();
    // A second option is changed from outside to show that the card does take in the block and
    // spares only the box with the focus.
    stored.field.options["textboxName"] = "student";
    card.showBlock(stored);
    settle();
    EXPECT_EQ(hint->text(), "Name  ") << "trailing spaces stay while typing";
    EXPECT_EQ(card.box(HeaderBox::textboxName)->text(), "student");
}

// Switching the filter off deletes the stored pattern, and the box must forget it too. Otherwise
// the box would show "^[A-Z]+$" after switching on again while the options hold no pattern.
TEST_F(EditorTest, ARegexFilterSwitchedOffAndOnShowsAnEmptyPatternBox) {
    auto editor = open(threeBlocks());
    auto handed = recorded<CustomHeaderSettings>(editor.get(), &CustomHeaderSettingsEditor::settingsChanged);
    HeaderBlockEditorCard* card = editor->visibleCards().front();
    ToggleTextButton* filter = card->toggle("regexFilterEnabled");
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Space);
    AppTextField* pattern = card->box(HeaderBox::regexPattern);
    ASSERT_TRUE(pattern->isVisible());
    pattern->lineEdit()->setFocus();
    QTest::keyClicks(pattern->lineEdit(), "^[A-Z]+$");
    EXPECT_EQ(card->block().field.options["regexPattern"], "^[A-Z]+$");

    // The focus leaves the pattern box before the filter goes off, so the box no longer counts as
    // being typed in and can follow the stored block.
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Space);
    settle();
    EXPECT_FALSE(pattern->isVisible());
    EXPECT_FALSE(card->block().field.options.contains("regexPattern"));
    QTest::keyClick(filter, Qt::Key_Space);
    settle();
    ASSERT_TRUE(pattern->isVisible());
    EXPECT_EQ(pattern->text(), "") << "the removed pattern does not come back";
    EXPECT_FALSE(card->block().field.options.contains("regexPattern"));
    // last() needs a list that is not empty, so this check has to stop the test before the next
    // line runs.
    ASSERT_FALSE(handed->isEmpty());
    EXPECT_FALSE(handed->last().blockFor(Position::left).field.options.contains("regexPattern"));
}

class EditorInBuilderTest : public test::FormBuilderScreenFixture {};

// Follows an edit through the whole screen: from the widget into the controller's state and from
// there back to the editor.
TEST_F(EditorInBuilderTest, TheHeaderCardHoldsTheEditorAndItsEditsAreUnsavedChanges) {
    auto screen = openScreen(std::nullopt, {1200, 1400});
    FormBuilderController& builder = screen->controller();
    builder.toggleHeader();
    step();
    // The header card is fetched only after the header was switched on and the screen has had a
    // step to react.
    PageArtworkCard& header = *screen->page()->headerArtwork();
    CustomHeaderSettingsEditor* editor = header.customHeaderEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(screen->page()->footerArtwork()->customHeaderEditor(), nullptr);
    EXPECT_FALSE(editor->isVisible());
    header.customButton()->click();
    step();
    ASSERT_TRUE(editor->isVisible());
    editor->countSlider()->setFocus();
    // The count starts at 1, so one press of Right gives 2. The left and centre cards are then
    // visible, which puts the centre one at index 1 below.
    QTest::keyClick(editor->countSlider(), Qt::Key_Right);
    step();
    EXPECT_EQ(builder.state().page.header.customSettings.contentCount, 2);
    HeaderBlockEditorCard* center = editor->visibleCards()[1];
    center->typeChoice()->setFocus();
    QTest::keyClick(center->typeChoice(), Qt::Key_Down);
    step();
    center->box(HeaderBox::title)->lineEdit()->setFocus();
    QTest::keyClicks(center->box(HeaderBox::title)->lineEdit(), "Report Card");
    step();
    const HeaderContentBlock stored = builder.state().page.header.customSettings.blockFor(Position::center);
    EXPECT_EQ(stored.field.type, FieldType::label);
    EXPECT_EQ(stored.field.options["title"], "Report Card");
    EXPECT_TRUE(builder.state().hasUnsavedChanges);
    // Each edit returns to the editor as new state. If the cards were rebuilt for it, the box
    // being typed in would lose its focus in the middle of the title.
    EXPECT_EQ(editor->visibleCards()[1], center) << "the state coming back keeps the card";
}

// The two widths lie on either side of the 900 pixel limit, so each look is compared once with the
// cards in a row and once with them stacked.
TEST_F(EditorTest, TheEditorLooksAsDesignedAtEachWidth) {
    for (const test::Look look : test::kAllLooks) {
        // The theme and texts are installed before the editor is made and outlive it, because the
        // editor is a local of the inner loop.
        const test::InstalledTheme themed(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        for (const int width : {1000, 800}) {
            auto editor = open(threeBlocks(), width);
            // heightForWidth() is negative for a widget whose height does not depend on its width,
            // and the size hint is used then. Fitting the height keeps the picture free of the
            // spare space left by the 900 pixels set in open().
            editor->resize(width, editor->heightForWidth(width) > 0 ? editor->heightForWidth(width)
                                                                    : editor->sizeHint().height());
            settle();
            EXPECT_TRUE(test::matchesThemedReference(editor->grab().toImage(),
                                                     QStringLiteral("custom_header_editor_%1").arg(width), look.dark,
                                                     look.malay))
                << test::lookName(look) << " " << width;
        }
    }
}

}  // namespace
}  // namespace custom_header_settings_editor_test
}  // namespace sk
