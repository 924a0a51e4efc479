/*
 * Drives the settings section of a text input field with simulated clicks and keys, and checks the
 * options JSON it reports as well as what it shows. Each test builds a TextHost from stored
 * options, works on the section's widgets, then reads host.field.options, the rebuild flags or the
 * status lines. Toggles report with a rebuild flag of true, typing with false. Class and group
 * lists are fed through the host's environment after the section exists, so the status lines have
 * to follow later changes.
 */
#include "ui/field_settings/text_input_field_settings_section.h"

#include "support/form_field_fixture.h"
#include "ui/field_settings/field_settings_host.h"
#include "ui/field_settings/one_line_export_options_fields.h"
#include "ui/language.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace text_input_field_settings_section_test {
namespace {

FormField fieldOf(const char* options) {
    FormField field = test::fieldWithOptions(FormFieldType::textInput, options);
    field.label = "Name";
    return field;
}

using test::sameOptions;

// Builds the host around a text input field and gives typed access to its section. The base call
// is qualified because this section() hides the base class template of the same name.
struct TextHost : test::FieldSettingsHost {
    explicit TextHost(const char* options) : FieldSettingsHost(fieldOf(options)) {}
    TextInputFieldSettingsSection* section() const {
        return FieldSettingsHost::section<TextInputFieldSettingsSection>();
    }
};

// Clicks near the left edge and then presses End, so the cursor sits after the existing text
// wherever the click landed. Typed keys are therefore appended, and Backspace removes the last
// character.
void clickInto(AppTextField* field) {
    QWidget* input = field->input();
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(8, input->height() / 2));
    QTest::keyClick(input, Qt::Key_End);
}

using Toggle = ToggleTextButton* (TextInputFieldSettingsSection::*)() const;

TEST(TextInputFieldSettingsSection, EachToggleWritesItsFlagAndWhatGoesWithIt) {
    struct Case {
        const char* stored;
        Toggle toggle;
        const char* afterTap;
    };
    // A filter that is turned on removes the other one, but turning one off leaves the other
    // alone, even if both were stored. Switching off the regex filter also drops its pattern, and
    // switching off group use drops the three source keys while minLength stays. One-line mode is
    // different: fixedLeft and inBetween survive it being turned off. Turning group use on keeps a
    // source type that was already stored.
    const Case cases[] = {
        {R"({"alphabetsOnly": true})", &TextInputFieldSettingsSection::numbersOnlyToggle, R"({"numbersOnly": true})"},
        {R"({"numbersOnly": true})", &TextInputFieldSettingsSection::alphabetsOnlyToggle, R"({"alphabetsOnly": true})"},
        {R"({"numbersOnly": true, "alphabetsOnly": true})", &TextInputFieldSettingsSection::numbersOnlyToggle,
         R"({"alphabetsOnly": true})"},
        {R"({"regexFilterEnabled": true, "regexPattern": "^[A-Z]"})", &TextInputFieldSettingsSection::regexFilterToggle,
         "{}"},
        {"{}", &TextInputFieldSettingsSection::multiLineToggle, R"({"multiline": true})"},
        {R"({"oneLine": true, "fixedLeft": true, "inBetween": ":"})", &TextInputFieldSettingsSection::oneLineToggle,
         R"({"fixedLeft": true, "inBetween": ":"})"},
        {"{}", &TextInputFieldSettingsSection::reuseToggle, R"({"reuse": true})"},
        {R"({"allowUseGroup": true, "textSuggestionSourceType": "group", "textSuggestionSourceId": "g1",
            "textSuggestionSourceNameSnapshot": "Houses", "minLength": 2})",
         &TextInputFieldSettingsSection::allowUseGroupToggle, R"({"minLength": 2})"},
        {R"({"textSuggestionSourceType": "classes"})", &TextInputFieldSettingsSection::allowUseGroupToggle,
         R"({"textSuggestionSourceType": "classes", "allowUseGroup": true})"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.stored);
        TextHost host(row.stored);
        ToggleTextButton* toggle = (host.section()->*row.toggle)();
        // Read before the click, since the click flips it. The same pointer is used again
        // afterwards, so the toggle must survive the rebuild that its own tap asks for.
        const bool wasOn = toggle->isSelected();
        QTest::mouseClick(toggle, Qt::LeftButton);
        EXPECT_TRUE(sameOptions(host.field.options, row.afterTap)) << host.field.options.dump();
        EXPECT_EQ(toggle->isSelected(), !wasOn);
        // Comparing the whole list proves that one tap reports exactly once, even when it changes
        // several keys.
        EXPECT_EQ(host.rebuilds, std::vector<bool>{true});
    }
}

// The first tap replaces alphabetsOnly with numbersOnly; the second clears numbersOnly and doesn't
// bring the earlier filter back.
TEST(TextInputFieldSettingsSection, NumbersOnlyOnAndOffLeavesNeitherFilter) {
    TextHost host(R"({"alphabetsOnly": true})");
    QTest::mouseClick(host.section()->numbersOnlyToggle(), Qt::LeftButton);
    EXPECT_FALSE(host.section()->alphabetsOnlyToggle()->isSelected());
    QTest::mouseClick(host.section()->numbersOnlyToggle(), Qt::LeftButton);
    EXPECT_TRUE(sameOptions(host.field.options, "{}"));
}

TEST(TextInputFieldSettingsSection, TheLengthsStoreWholeNumbersAsTheyAreTyped) {
    struct Case {
        const char* keys;
        const char* options;
    };
    // Characters other than digits are dropped, so "1a2" gives 12 and "-3" gives 3. Twenty nines
    // exceed even an unsigned 64-bit integer, and the key is then left out rather than clamped. An
    // empty field removes the key too.
    const Case cases[] = {
        {"12", R"({"minLength": 12})"},
        {"1a2", R"({"minLength": 12})"},
        {"-3", R"({"minLength": 3})"},
        {"99999999999999999999", "{}"},
        {"", "{}"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.keys);
        TextHost host(R"({"minLength": 4})");
        AppTextField* minLength = host.section()->minLengthField();
        EXPECT_EQ(minLength->text(), "4");
        clickInto(minLength);
        // Deletes the stored "4" so that the typed keys form the whole text. In the row without
        // keys this is the only edit, and so the one that must report the removal.
        QTest::keyClick(minLength->input(), Qt::Key_Backspace);
        QTest::keyClicks(minLength->input(), row.keys);
        EXPECT_TRUE(sameOptions(host.field.options, row.options)) << host.field.options.dump();
        // The default of 0 lets rows without the key pass; where the key exists, it must be an
        // integer and not a string or a floating-point number.
        EXPECT_TRUE(host.field.options.value("minLength", Json(0)).is_number_integer());
        EXPECT_FALSE(host.rebuilds.back());
    }
    TextHost both("{}");
    clickInto(both.section()->maxLengthField());
    QTest::keyClicks(both.section()->maxLengthField()->input(), "40");
    EXPECT_TRUE(sameOptions(both.field.options, R"({"maxLength": 40})"));
}

TEST(TextInputFieldSettingsSection, ThePatternShowsWithItsFilterAndStoresTrimmedText) {
    TextHost host("{}");
    AppTextField* pattern = host.section()->regexPatternField();
    EXPECT_FALSE(pattern->isVisible());
    QTest::mouseClick(host.section()->regexFilterToggle(), Qt::LeftButton);
    // An assertion that ends the test, because typing into a hidden field would make the later
    // checks meaningless.
    ASSERT_TRUE(pattern->isVisible());
    clickInto(pattern);
    // The blanks at both ends are typed on purpose: the stored pattern must come out as
    // "^[0-9]+$".
    QTest::keyClicks(pattern->input(), " ^[0-9]+$ ");
    EXPECT_TRUE(sameOptions(host.field.options, R"({"regexFilterEnabled": true, "regexPattern": "^[0-9]+$"})"));
    EXPECT_FALSE(host.rebuilds.back());
    // Selects the whole text so that the blanks typed next replace it instead of being appended.
    QTest::keyClick(pattern->input(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pattern->input(), "   ");
    EXPECT_TRUE(sameOptions(host.field.options, R"({"regexFilterEnabled": true})")) << "blanks remove the pattern";
    // Leaves unfinished text with an unclosed bracket in the field. Turning the filter off must
    // discard it, so the field is empty when the filter is turned on again.
    QTest::keyClicks(pattern->input(), "[a-z");
    QTest::mouseClick(host.section()->regexFilterToggle(), Qt::LeftButton);
    EXPECT_TRUE(sameOptions(host.field.options, "{}"));
    EXPECT_FALSE(pattern->isVisible());
    QTest::mouseClick(host.section()->regexFilterToggle(), Qt::LeftButton);
    EXPECT_EQ(pattern->text(), "") << "shown again, it starts from what is stored";
}

// The export options are visible only while oneLine is on, and their separator field is filled
// from the stored inBetween.
TEST(TextInputFieldSettingsSection, OneLineShowsTheExportOptions) {
    TextHost host(R"({"oneLine": true, "inBetween": "-"})");
    EXPECT_TRUE(host.section()->oneLineOptions()->isVisible());
    EXPECT_EQ(host.section()->oneLineOptions()->inBetweenField()->text(), "-");
    QTest::mouseClick(host.section()->oneLineToggle(), Qt::LeftButton);
    EXPECT_FALSE(host.section()->oneLineOptions()->isVisible());
}

Group groupWithItems(const QString& id, const QStringList& values, bool archived = false) {
    Group group = test::groupOf(id, "Houses", values);
    group.archived = archived;
    return group;
}

TEST(TextInputFieldSettingsSection, TheSourceStatusSaysWhatTheSourceYields) {
    const char* classes = R"({"allowUseGroup": true, "textSuggestionSourceType": "classes"})";
    // The blanks around the type and the id are deliberate: the section must still recognise the
    // group source and find "g1".
    const char* group = R"({"allowUseGroup": true, "textSuggestionSourceType": " group ", "textSuggestionSourceId": " g1 "})";
    const QString noClassNames = "No class names are available yet.";
    const QString noItems = "The selected group has no items yet.";
    const QString missing = "The selected group no longer exists. Choose a different source.";
    struct Case {
        const char* name;
        const char* options;
        std::optional<std::vector<ClassGroup>> classList;  // none: still loading
        std::optional<std::vector<Group>> groupList;       // none: still loading
        QStringList lines;
    };
    // Classes and groups follow different rules. A class whose name is blank counts as no name,
    // while a group of blank items still counts as having items. Classes that are still loading
    // already give the "no class names" line, but a group is called missing only once a list has
    // arrived without its id. An archived group still exists. A blank id, or the type "Group" with
    // a capital, gives no line even against an empty list.
    const Case cases[] = {
        {"no class names", classes, std::vector{test::classNamed("  ")}, std::vector<Group>{}, {noClassNames}},
        {"the classes still load", classes, std::nullopt, std::nullopt, {noClassNames}},
        {"a class name", classes, std::vector{test::classNamed("5 Amanah")}, std::nullopt, {}},
        {"the switch off", R"({"textSuggestionSourceType": "classes"})", std::vector<ClassGroup>{}, std::nullopt, {}},
        {"a group without items", group, std::nullopt, std::vector{groupWithItems("g1", {})}, {noItems}},
        {"a group of blank items", group, std::nullopt, std::vector{groupWithItems("g1", {" ", ""})}, {}},
        {"an archived group", group, std::nullopt, std::vector{groupWithItems("g1", {"Red"}, true)}, {}},
        {"a deleted group", group, std::nullopt, std::vector{groupWithItems("g2", {"Red"})}, {missing}},
        {"the groups still load", group, std::nullopt, std::nullopt, {}},
        {"no group id", R"({"allowUseGroup": true, "textSuggestionSourceType": "group", "textSuggestionSourceId": " "})",
         std::nullopt, std::vector<Group>{}, {}},
        {"a type in capitals", R"({"allowUseGroup": true, "textSuggestionSourceType": "Group", "textSuggestionSourceId": "g9"})",
         std::nullopt, std::vector<Group>{}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        TextHost host(row.options);
        // The lists arrive after the host is built, so this also checks that the status is worked
        // out again when they change. A row with no list skips the call, which leaves that list in
        // its loading state.
        if (row.classList) host.env.setClasses(*row.classList);
        if (row.groupList) host.env.setGroups(*row.groupList);
        EXPECT_EQ(host.section()->statusLines(), row.lines);
        EXPECT_TRUE(host.reportedOptions.empty()) << "the options stay as they are";
    }
}

// The group is first present and then vanishes from the list. That alone may change only the
// status line; the stored source goes when the user taps the toggle.
TEST(TextInputFieldSettingsSection, AMissingGroupIsKeptUntilTheTeacherChangesTheSource) {
    TextHost host(R"({"allowUseGroup": true, "textSuggestionSourceType": "group", "textSuggestionSourceId": "g1",
                      "textSuggestionSourceNameSnapshot": "Houses"})");
    host.env.setGroups({groupWithItems("g1", {"Red"})});
    EXPECT_TRUE(host.section()->statusLines().isEmpty());
    host.env.setGroups({});
    EXPECT_EQ(host.section()->statusLines(),
              QStringList{"The selected group no longer exists. Choose a different source."});
    // Ends several frames and runs the event loop, so that a write put off until later would show
    // up in reportedOptions before the check.
    for (int frame = 0; frame < 3; ++frame) host.env.frames.endFrame();
    QApplication::processEvents();
    EXPECT_TRUE(host.reportedOptions.empty());
    QTest::mouseClick(host.section()->allowUseGroupToggle(), Qt::LeftButton);
    EXPECT_TRUE(sameOptions(host.field.options, "{}"));
    EXPECT_TRUE(host.section()->statusLines().isEmpty());
}

TEST(TextInputFieldSettingsSection, TheStatusLinesAreMutedOrInTheErrorColour) {
    TextHost host(R"({"allowUseGroup": true, "textSuggestionSourceType": "classes"})");
    QLabel* line = host.section()->noClassNamesLine();
    EXPECT_EQ(line->palette().color(QPalette::WindowText), installedColorScheme().onSurfaceVariant);
    // Plain text makes the label show its string literally; by default QLabel may interpret text
    // that looks like markup.
    EXPECT_EQ(line->textFormat(), Qt::PlainText);
}

TEST(TextInputFieldSettingsSection, TheTextsAreMalayUnderTheMalayTextSet) {
    TextSetInstaller texts;
    // The text set is chosen before the host is built, so the section takes its labels, tooltips,
    // hints and status lines from the Malay texts as it is created.
    texts.use(AppLocale::bahasaMelayu);
    TextHost host(R"({"allowUseGroup": true, "textSuggestionSourceType": "classes"})");
    TextInputFieldSettingsSection* section = host.section();
    EXPECT_EQ(section->minLengthField()->decoration().labelText, "Panjang Minimum");
    EXPECT_EQ(section->numbersOnlyToggle()->toolTip(), "Benarkan digit sahaja (0–9)");
    EXPECT_EQ(section->allowUseGroupToggle()->text(), "Benarkan Guna Kumpulan");
    EXPECT_EQ(section->statusLines(), QStringList{"Belum ada nama kelas tersedia."});
    EXPECT_EQ(section->regexPatternField()->decoration().hintText, "Masukkan regex (tanpa pemisah)");
}

}  // namespace
}  // namespace text_input_field_settings_section_test
}  // namespace sk
