/*
 * Checks the settings sections of a divider, a spacer and a section header by driving their
 * widgets with mouse and key events. Each test builds one or more fields from JSON option strings,
 * puts each into a FieldSettingsHost and asks the host for the section to examine. An edit travels
 * from the widget through the section into host.field.options, which is compared with the expected
 * JSON. host.reportedOptions and host.rebuilds record the changes passed on and the rebuild flag
 * that came with them. The table tests build a fresh host for each row, so no stored option
 * carries over to the next.
 */
#include "ui/field_settings/divider_settings_section.h"
#include "ui/field_settings/section_header_settings_section.h"
#include "ui/field_settings/spacer_settings_section.h"

#include "support/form_field_fixture.h"
#include "ui/field_settings/field_base_settings_section.h"
#include "ui/field_settings/field_settings_host.h"
#include "ui/field_settings/one_line_export_options_fields.h"
#include "ui/language.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/anchored_popover.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/colour/app_color_picker_dialog.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace layout_field_settings_sections_test {
namespace {

FormField fieldOf(FormFieldType type, const char* options) { return test::fieldWithOptions(type, options); }

using test::sameOptions;

// Replaces the text the way a user does: the click focuses the input, Ctrl+A and Delete empty it,
// and the characters then arrive one at a time. The section therefore also sees the texts in
// between, for "2.5" an empty input, "2" and "2.". When the new text is empty, Delete is the only
// change, so the input has to hold something beforehand for a change to happen.
void replaceText(AppTextField* field, const QString& text) {
    QWidget* input = field->input();
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(8, input->height() / 2));
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(input, Qt::Key_Delete);
    QTest::keyClicks(input, text);
}

constexpr const char* kNewDivider = R"({"thickness": 1.0, "alignment": "center", "color": "#FFFFFF"})";

TEST(DividerSettingsSection, ANewDividerShowsItsStartingValues) {
    test::FieldSettingsHost host(fieldOf(FormFieldType::divider, kNewDivider));
    auto* section = host.section<DividerSettingsSection>();
    ASSERT_NE(section, nullptr);
    // No length is stored, so the input stays empty instead of showing a default number.
    EXPECT_EQ(section->lengthField()->text(), "");
    EXPECT_EQ(section->thicknessField()->text(), "1.0");
    EXPECT_EQ(section->alignmentField()->displayedText(), "Center");
    EXPECT_EQ(section->colorField()->color(), QColor(Qt::white));
    EXPECT_EQ(section->colorField()->hexLabel()->text(), "#FFFFFF");
    EXPECT_EQ(section->colorField()->noneChip(), nullptr);
    EXPECT_FALSE(host.body->baseSection()->isVisible()) << "a divider has no label or description";
}

// Text that reads as a number is stored without clamping, so -3 and 5000 both go in as they are.
// Empty text and text that is no number, such as "thin", remove the key instead of leaving the old
// 1.0 behind. The last row edits the length and shows that the thickness next to it is left alone.
TEST(DividerSettingsSection, EveryChangeOfALengthIsStoredAsItReads) {
    struct Case {
        // A pointer to the accessor, so one loop can drive either input.
        AppTextField* (DividerSettingsSection::*field)() const;
        const char* typed;
        const char* options;
    };
    const Case cases[] = {
        {&DividerSettingsSection::thicknessField, "2.5", R"({"thickness": 2.5})"},
        {&DividerSettingsSection::thicknessField, "", "{}"},
        {&DividerSettingsSection::thicknessField, "-3", R"({"thickness": -3.0})"},
        {&DividerSettingsSection::thicknessField, "thin", "{}"},
        {&DividerSettingsSection::lengthField, "5000", R"({"thickness": 1.0, "length": 5000.0})"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.typed);
        test::FieldSettingsHost host(fieldOf(FormFieldType::divider, R"({"thickness": 1.0})"));
        auto* section = host.section<DividerSettingsSection>();
        replaceText((section->*row.field)(), row.typed);
        EXPECT_TRUE(sameOptions(host.field.options, row.options)) << host.field.options.dump();
        EXPECT_EQ((section->*row.field)()->text(), row.typed) << "the input keeps what was typed";
        // Reads the flag of the last change; back() needs at least one entry, which holds because
        // each row alters its input at least once.
        EXPECT_TRUE(host.rebuilds.back());
    }
}

// Without a stored alignment the list shows Center, yet nothing is written until a row is chosen.
// An unknown value such as "middle" selects no row, and choosing one replaces it. The rows run
// left, center, right, so row 2 stores "right".
TEST(DividerSettingsSection, TheAlignmentIsChosenFromItsList) {
    struct Case {
        const char* stored;
        // Empty when no row is expected to be selected.
        QString shown;
        int chosenRow;
        const char* afterChoice;
    };
    const Case cases[] = {
        {"{}", "Center", 0, R"({"alignment": "left"})"},
        {R"({"alignment": "right"})", "Right", 1, R"({"alignment": "center"})"},
        {R"({"alignment": "middle"})", "", 2, R"({"alignment": "right"})"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.stored);
        test::FieldSettingsHost host(fieldOf(FormFieldType::divider, row.stored));
        AppAnchorDropdownField* alignment = host.section<DividerSettingsSection>()->alignmentField();
        // A negative index means no selection and is turned into an empty string here, so the
        // check does not depend on what the field displays in that state.
        EXPECT_EQ(alignment->selectedIndex() < 0 ? QString() : alignment->displayedText(), row.shown);
        alignment->setFocus();
        QTest::keyClick(alignment, Qt::Key_Return);
        // The click below is aimed at a row inside the popover, so the test stops here if Return
        // did not open it.
        ASSERT_TRUE(alignment->popover().isShowing());
        QTest::mouseClick(&alignment->list(), Qt::LeftButton, {}, alignment->list().rowRect(row.chosenRow).center());
        EXPECT_TRUE(sameOptions(host.field.options, row.afterChoice)) << host.field.options.dump();
    }
}

// Reading is more lenient than writing. "0x80FF0000" is read with its leading 80 as alpha, which
// gives red at alpha 128, but picking that colour stores "#FF0000" without the alpha. Picking the
// colour already shown still writes, which turns "#ff8800" into "#FF8800". An unreadable or
// missing colour shows as white, and cancelling the dialog leaves the stored value as it was.
TEST(DividerSettingsSection, AStoredColourShowsAndAPickedOneIsStoredInUpperCase) {
    struct Case {
        const char* stored;
        QColor shown;
        // No value means the dialog is cancelled.
        std::optional<QColor> picked;
        const char* afterPick;
    };
    const Case cases[] = {
        {R"({"color": "#ff8800"})", QColor(0xFF, 0x88, 0x00), QColor(0x12, 0xab, 0xcd), R"({"color": "#12ABCD"})"},
        {R"({"color": "#ff8800"})", QColor(0xFF, 0x88, 0x00), QColor(0xFF, 0x88, 0x00), R"({"color": "#FF8800"})"},
        {R"({"color": "0x80FF0000"})", QColor(255, 0, 0, 128), QColor(255, 0, 0, 128), R"({"color": "#FF0000"})"},
        {R"({"color": "teal"})", QColor(Qt::white), std::nullopt, R"({"color": "teal"})"},
        {"{}", QColor(Qt::white), std::nullopt, "{}"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.stored);
        test::FieldSettingsHost host(fieldOf(FormFieldType::divider, row.stored));
        AppColorPickerField* color = host.section<DividerSettingsSection>()->colorField();
        // Comparing rgba() includes the alpha, which the 0x80 row depends on.
        EXPECT_EQ(color->color().rgba(), row.shown.rgba());
        // The answer is set up before the click because the dialog opens in response to it. The
        // lambda keeps a reference to row, which stays valid for this pass of the loop. The cast
        // is unchecked, so the dialog opened must really be an AppColorPickerDialog.
        host.env.desktop.answerModal([&row](QDialog& dialog) {
            auto& picker = static_cast<AppColorPickerDialog&>(dialog);
            if (!row.picked) return int(QDialog::Rejected);
            picker.pick(*row.picked);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(color->chooseButton(), Qt::LeftButton);
        EXPECT_EQ(host.env.desktop.asked().at(0).title, "Select Color");
        EXPECT_TRUE(sameOptions(host.field.options, row.afterPick)) << host.field.options.dump();
        // An accepted dialog reports exactly one change and a cancelled one reports none.
        EXPECT_EQ(host.reportedOptions.size(), row.picked ? 1u : 0u);
    }
}

TEST(SpacerSettingsSection, TheHeightShownIsReadWithinItsRangeAndTheSliderStoresWholePixels) {
    struct Case {
        const char* stored;
        int shown;
    };
    const Case cases[] = {
        {R"({"height": 50})", 35}, {R"({"height": "12"})", 12}, {R"({"height": "12.5"})", 20},
        {R"({"height": 2})", 5},   {R"({"height": 12.6})", 13}, {"{}", 20},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.stored);
        test::FieldSettingsHost host(fieldOf(FormFieldType::spacer, row.stored));
        auto* section = host.section<SpacerSettingsSection>();
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->heightLabel()->text(), QStringLiteral("%1 px").arg(row.shown));
        EXPECT_EQ(section->heightSlider()->value(), row.shown);
        EXPECT_TRUE(host.reportedOptions.empty()) << "a stored height stays until the slider moves";
        // The slider has to move to report anything. End would do nothing at 35, so that row goes
        // to the bottom with Home and the others go to the top.
        const bool atTop = row.shown == 35;
        section->heightSlider()->setFocus();
        QTest::keyClick(section->heightSlider(), atTop ? Qt::Key_Home : Qt::Key_End);
        EXPECT_EQ(host.field.option("height"), Json(atTop ? 5 : 35));
        // The comparison above is about the value; this one requires the stored type to be an
        // integer as well.
        EXPECT_TRUE(host.field.option("height").is_number_integer());
        EXPECT_EQ(section->heightLabel()->text(), atTop ? "5 px" : "35 px");
    }
}

// From 20, two steps right and one left give 21. Each key press is reported separately and asks
// for a rebuild, hence three entries in both records.
TEST(SpacerSettingsSection, EachStepOfTheSliderIsOnePixel) {
    test::FieldSettingsHost host(fieldOf(FormFieldType::spacer, R"({"height": 20})"));
    QSlider* slider = host.section<SpacerSettingsSection>()->heightSlider();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(host.field.option("height"), Json(21));
    EXPECT_EQ(host.reportedOptions.size(), 3u);
    EXPECT_EQ(host.rebuilds, (std::vector<bool>{true, true, true}));
}

// Turning one line off removes oneLine, fixedLeft and inBetween together, which leaves empty
// options. Turning it on again writes oneLine alone, so the export options start blank rather than
// being restored from what the widgets held before.
TEST(SectionHeaderSettingsSection, OneLineOffTakesItsExportOptionsWithIt) {
    test::FieldSettingsHost host(
        fieldOf(FormFieldType::sectionHeader, R"({"oneLine": true, "fixedLeft": true, "inBetween": ":"})"));
    auto* section = host.section<SectionHeaderSettingsSection>();
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->oneLineOptions()->isVisible());
    EXPECT_EQ(section->oneLineOptions()->inBetweenField()->text(), ":");
    QTest::mouseClick(section->oneLineToggle(), Qt::LeftButton);
    EXPECT_TRUE(sameOptions(host.field.options, "{}"));
    EXPECT_FALSE(section->oneLineOptions()->isVisible());
    QTest::mouseClick(section->oneLineToggle(), Qt::LeftButton);
    EXPECT_TRUE(sameOptions(host.field.options, R"({"oneLine": true})"));
    EXPECT_FALSE(section->oneLineOptions()->fixedLeftToggle()->isSelected());
    EXPECT_EQ(section->oneLineOptions()->inBetweenField()->text(), "") << "neither comes back";
}

// The string "yes" counts as off, so the first click turns the flag on and overwrites the string
// with true. Turning a flag off removes its key; false is not stored.
TEST(SectionHeaderSettingsSection, TheExportTogglesWriteTheirFlags) {
    test::FieldSettingsHost host(fieldOf(FormFieldType::sectionHeader, R"({"displayLabelInExport": "yes"})"));
    auto* section = host.section<SectionHeaderSettingsSection>();
    EXPECT_FALSE(section->displayLabelToggle()->isSelected()) << "only the boolean true is on";
    QTest::mouseClick(section->displayLabelToggle(), Qt::LeftButton);
    QTest::mouseClick(section->displayDescriptionToggle(), Qt::LeftButton);
    EXPECT_TRUE(sameOptions(host.field.options, R"({"displayLabelInExport": true, "displayDescriptionInExport": true})"));
    QTest::mouseClick(section->displayDescriptionToggle(), Qt::LeftButton);
    EXPECT_TRUE(sameOptions(host.field.options, R"({"displayLabelInExport": true})"));
    EXPECT_TRUE(host.body->baseSection()->isVisible()) << "a section header has its label and description";
}

// The Malay set is in use before any host is built, so the widgets are created with its texts and
// no change of language has to reach them. The alignment shows "Tengah" although the stored value
// is still "center": only the display is translated.
TEST(LayoutFieldSettingsSections, TheTextsAreMalayUnderTheMalayTextSet) {
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    test::FieldSettingsHost divider(fieldOf(FormFieldType::divider, kNewDivider));
    auto* dividerSection = divider.section<DividerSettingsSection>();
    EXPECT_EQ(dividerSection->lengthField()->decoration().labelText, "Panjang Pembahagi");
    EXPECT_EQ(dividerSection->thicknessField()->decoration().hintText, "Tinggi dalam piksel");
    EXPECT_EQ(dividerSection->alignmentField()->displayedText(), "Tengah");
    EXPECT_EQ(dividerSection->colorField()->chooseButton()->text(), "Pilih Warna");
    test::FieldSettingsHost spacer(fieldOf(FormFieldType::spacer, "{}"));
    EXPECT_EQ(spacer.section<SpacerSettingsSection>()->heightSlider()->accessibleName(), "Tinggi Ruang");
    test::FieldSettingsHost header(fieldOf(FormFieldType::sectionHeader, "{}"));
    EXPECT_EQ(header.section<SectionHeaderSettingsSection>()->displayDescriptionToggle()->text(),
              "Papar Keterangan dalam Eksport");
}

}  // namespace
}  // namespace layout_field_settings_sections_test
}  // namespace sk
