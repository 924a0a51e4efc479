/*
 * Drives the footer settings editor as a user would, with real key presses on its slider, boxes
 * and toggles, and checks three things against each other: the visible cards, the settings it
 * holds and the settings it reports. The fixture opens an editor and records each settingsChanged
 * signal in reports. Tests call settle() after input, before they look at the widgets, because
 * layout and repainting run from the event loop. Hidden blocks have to keep their content
 * throughout, while the preview values typed for them do not.
 */
#include "features/builder/custom_footer_settings_editor.h"

#include "features/builder/footer_block_editor_card.h"
#include "features/builder/footer_field_editor.h"
#include "ui/header_footer/custom_footer_section.h"
#include <QComboBox>
#include "ui/fields/field_input_test_environment.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace custom_footer_settings_editor_test {
namespace {

// Takes several turns, because handling one event can queue more, such as a layout that follows a
// resize.
void settle() {
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
}

// Labels all three blocks whatever the count, so that hidden ones have something to lose.
// labelled(1) and labelled(3) differ only in their count, which lets a test compare the whole
// settings after moving the slider.
CustomFooterSettings labelled(int count) {
    CustomFooterSettings settings;
    settings.contentCount = count;
    for (int index = 0; index < 3; ++index) settings.blocks.append(defaultFooterContentBlock(index));
    settings.blocks[0].label = QStringLiteral("Class Teacher");
    settings.blocks[1].label = QStringLiteral("Head of Panel");
    settings.blocks[2].label = QStringLiteral("Principal");
    return sanitizeCustomFooterSettings(settings);
}

class FooterEditorTest : public testing::Test {
protected:
    // Shows an editor and waits until it has settled. The caller owns it and has to let go of it
    // before the fixture ends, because the connection writes into reports. The default width is
    // wide enough for the cards to stand in a row.
    std::unique_ptr<CustomFooterSettingsEditor> open(const CustomFooterSettings& settings, int width = 1000) {
        auto editor = std::make_unique<CustomFooterSettingsEditor>(settings, inputs.environment);
        // Connected before the editor is shown, so a report sent while opening would be caught as
        // well. The editor is also the context object, which ends the connection with it.
        QObject::connect(editor.get(), &CustomFooterSettingsEditor::settingsChanged, editor.get(),
                         [this](const CustomFooterSettings& reported) { reports.append(reported); });
        editor->resize(width, 600);
        editor->show();
        settle();
        return editor;
    }
    static QStringList headings(const CustomFooterSettingsEditor& editor) {
        QStringList texts;
        for (const FooterBlockEditorCard* card : editor.visibleCards()) texts << card->heading()->text();
        return texts;
    }

    // Declared first, so the theme is in place before the members below are made and is removed
    // after them.
    test::InstalledTheme theme{false};
    test::FieldInputTestEnvironment inputs;
    // One entry for each signal, oldest first.
    QList<CustomFooterSettings> reports;
};

TEST_F(FooterEditorTest, TheCountPlacesTheBlocksAndHiddenOnesComeBackUnchanged) {
    auto editor = open(labelled(1));
    EXPECT_EQ(editor->countText()->text(), "1 footer block");
    // The heading follows the place and not the index: block 0 is "Center" when alone but "Left"
    // among two or three.
    EXPECT_EQ(headings(*editor), QStringList{"Center"});
    QSlider* slider = editor->countSlider();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_End);
    settle();
    EXPECT_EQ(headings(*editor), (QStringList{"Left", "Center", "Right"}));
    EXPECT_EQ(editor->visibleCards()[2]->labelBox()->lineEdit()->text(), "Principal");
    // Kept to find out later whether the card is reused. Hiding must not delete it, since the
    // pointer is still read after the count drops.
    FooterBlockEditorCard* third = editor->visibleCards()[2];
    QTest::keyClick(slider, Qt::Key_Left);
    settle();
    EXPECT_EQ(editor->countText()->text(), "2 footer blocks");
    EXPECT_EQ(headings(*editor), (QStringList{"Left", "Right"})) << "two blocks have no centre";
    EXPECT_EQ(editor->visibleCards()[1]->labelBox()->decoration().labelText, "Right - Block Label");
    EXPECT_FALSE(third->isVisible());
    QTest::keyClick(slider, Qt::Key_Home);
    settle();
    EXPECT_EQ(headings(*editor), QStringList{"Center"});
    QTest::keyClick(slider, Qt::Key_End);
    settle();
    EXPECT_EQ(editor->visibleCards()[2], third) << "the same card";
    // One report for each change of the count: End to 3, Left to 2, Home to 1 and End to 3 again.
    ASSERT_EQ(reports.size(), 4);
    EXPECT_EQ(reports.last(), labelled(3)) << "the hidden blocks kept their labels";
}

TEST_F(FooterEditorTest, ALabelIsStoredAsTypedAndTheExportToggleTurnsOffAndOnAgain) {
    auto editor = open(labelled(2));
    FooterBlockEditorCard* right = editor->visibleCards()[1];
    QLineEdit* box = right->labelBox()->lineEdit();
    box->setFocus();
    // With the old label selected, the first key typed replaces it.
    box->selectAll();
    QTest::keyClicks(box, " Guardian ");
    settle();
    // keyClicks sends one key at a time, so there may be a report for each letter. Only the last
    // one matters, and last() needs a list that is not empty.
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last().blocks[1].label, " Guardian ");
    EXPECT_EQ(box->text(), " Guardian ") << "the box keeps what is typed";
    ToggleTextButton* toggle = right->displayLabelToggle();
    EXPECT_TRUE(toggle->isSelected());
    toggle->setFocus();
    // Space presses the focused button. The second press below proves that the toggle works both
    // ways.
    QTest::keyClick(toggle, Qt::Key_Space);
    settle();
    EXPECT_FALSE(reports.last().blocks[1].displayLabelInExport);
    EXPECT_FALSE(toggle->isSelected());
    QTest::keyClick(toggle, Qt::Key_Space);
    settle();
    EXPECT_TRUE(reports.last().blocks[1].displayLabelInExport);
    // What the editor holds must agree with what it last reported.
    EXPECT_TRUE(editor->settings().blocks[1].displayLabelInExport);
}

TEST_F(FooterEditorTest, SettingsHandedInAreTakenWithoutAReportAndReachAnUnfocusedBox) {
    auto editor = open(labelled(3));
    // Settings equal to those already shown must not be reported either.
    editor->showSettings(labelled(3));
    CustomFooterSettings renamed = labelled(3);
    renamed.blocks[0].label = QStringLiteral("Form Teacher");
    renamed.contentCount = 7;  // held to 3
    editor->showSettings(renamed);
    settle();
    // Only the user's edits are reported. If settings handed in were reported too, an owner that
    // hands each report back would go round in a circle.
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(editor->settings().contentCount, 3);
    EXPECT_EQ(editor->visibleCards()[0]->labelBox()->lineEdit()->text(), "Form Teacher");
}

TEST_F(FooterEditorTest, PreviewValuesGoWithAHiddenBlockOrATypeChangeAndOutliveAnOptionEdit) {
    // Each block gets a text input in its first slot, so that the preview has a fillable slot in
    // all three.
    CustomFooterSettings settings = labelled(3);
    for (int index = 0; index < 3; ++index)
        settings.blocks[index].field1 = withFooterSlotType(settings.blocks[index].field1, FooterContentFieldType::textInput);
    auto editor = open(sanitizeCustomFooterSettings(settings));
    ASSERT_EQ(editor->preview()->visibleCards().size(), 3);
    const QString first = defaultFooterFieldId(0, 0);
    const QString third = defaultFooterFieldId(2, 0);
    editor->setPreviewValue(first, Json("Aminah"));
    editor->setPreviewValue(third, Json("Encik Lim"));
    QSlider* slider = editor->countSlider();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Home);
    settle();
    EXPECT_EQ(editor->preview()->visibleCards().size(), 1) << "the preview hides the blocks too";
    // Only the value goes with the hidden block; its type and label stay in the settings, as the
    // comparison after the next key press shows.
    EXPECT_EQ(editor->previewValues().keys(), QStringList{first}) << "a hidden block's value goes";
    QTest::keyClick(slider, Qt::Key_End);
    settle();
    EXPECT_EQ(editor->preview()->visibleCards().size(), 3);
    EXPECT_EQ(editor->settings(), sanitizeCustomFooterSettings(settings)) << "the blocks come back unchanged";

    FooterFieldEditor* slot = editor->visibleCards()[0]->slotEditor(0);
    QLineEdit* hint = slot->box(FooterBox::hintText)->lineEdit();
    hint->setFocus();
    // The hint is an option of the slot. Its type stays textInput, so "Aminah" stays in the
    // preview.
    QTest::keyClicks(hint, "Name");
    settle();
    EXPECT_EQ(editor->previewValues().value(first), Json("Aminah")) << "an option edit keeps the value";
    slot->typeChoice()->setFocus();
    QTest::keyClick(slot->typeChoice(), Qt::Key_Down);  // Text Input -> Label
    settle();
    EXPECT_EQ(reports.last().blocks[0].field1.type, FooterContentFieldType::label);
    EXPECT_FALSE(editor->previewValues().contains(first)) << "a type change drops it";
}

TEST_F(FooterEditorTest, ASuggestionSourceChosenInThePreviewIsWrittenIntoItsSlot) {
    CustomFooterSettings settings = labelled(1);
    settings.blocks[0].field2 = withFooterSlotType(settings.blocks[0].field2, FooterContentFieldType::textInput);
    auto editor = open(sanitizeCustomFooterSettings(settings));
    // Type, name and id, in that order. The id is stored because the type is a group.
    const TextInputSuggestionSourceSelection chosen{kGroupSuggestionSource, QStringLiteral("Teachers"),
                                                    QStringLiteral("g1")};
    // Called directly, in place of a click in the preview. Slot 1 of block 0 is field2, which was
    // made a text input above.
    editor->chooseSuggestionSource(defaultFooterFieldId(0, 1), chosen);
    ASSERT_EQ(reports.size(), 1);
    const Json& options = reports.last().blocks[0].field2.options;
    EXPECT_EQ(options["allowUseGroup"], true);
    EXPECT_EQ(options["textSuggestionSourceId"], "g1");
    editor->chooseSuggestionSource(QStringLiteral("no-such-slot"), chosen);
    // The unknown id sends no report at all, not even one with the same settings.
    EXPECT_EQ(reports.size(), 1) << "an unknown slot changes nothing";
}

TEST_F(FooterEditorTest, FromNineHundredPixelsTheCardsStandInARow) {
    const struct {
        int width;
        int count;
        // Both conditions have to hold: at least 900 pixels and more than one block. 900 is in and
        // 899 is out, and a single block is no row even at 1000.
        bool row;
    } rows[] = {{1000, 3, true}, {900, 2, true}, {899, 3, false}, {1000, 1, false}};
    for (const auto& row : rows) {
        auto editor = open(labelled(row.count), row.width);
        EXPECT_EQ(editor->cardsInRow(), row.row) << row.width << " " << row.count;
        if (row.row) {
            const QList<FooterBlockEditorCard*> cards = editor->visibleCards();
            // Compares the widgets that hold the cards, as these are what the row places. Equal y
            // values mean that they stand side by side.
            EXPECT_EQ(cards.first()->parentWidget()->width(), cards.last()->parentWidget()->width()) << "equal widths";
            EXPECT_EQ(cards.first()->parentWidget()->y(), cards.last()->parentWidget()->y());
        }
    }
}

TEST_F(FooterEditorTest, TheEditorLooksAsDesignedAtEachWidth) {
    for (const test::Look look : test::kAllLooks) {
        // Replaces the fixture's light theme for this turn of the loop, and is installed before
        // the editor is made.
        const test::InstalledTheme themed(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        // One width on each side of the 900 pixel limit, so both the row and the stacked
        // arrangement are drawn.
        for (const int width : {1000, 800}) {
            auto editor = open(labelled(3), width);
            // open() gives a height of 600. Taking the hinted height instead puts the whole editor
            // in the picture, and it is asked for once the cards are in place.
            editor->resize(width, editor->sizeHint().height());
            // A focus frame or text cursor would make the picture depend on which widget happened
            // to have the focus. There may be none, hence the check.
            if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
            settle();
            EXPECT_TRUE(test::matchesThemedReference(editor->grab().toImage(),
                                                     QStringLiteral("custom_footer_editor_%1").arg(width), look.dark,
                                                     look.malay))
                << test::lookName(look) << " " << width;
        }
    }
}

}  // namespace
}  // namespace custom_footer_settings_editor_test
}  // namespace sk
