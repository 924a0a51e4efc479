/*
 * Checks the two export options for one-line output, a text placed in between and a fixed-left
 * toggle, without a surrounding settings section. OneLineHost takes the section's place: it
 * applies each edit to its own options, records the rebuild flag and passes the result back
 * through refresh.
 */
#include "ui/field_settings/one_line_export_options_fields.h"

#include "ui/popover/popover_window.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace one_line_export_options_fields_test {
namespace {

// The options as a section keeps them, each update taken and handed back.
struct OneLineHost {
    test::PopoverWindow screen;
    Json options;
    std::vector<bool> rebuilds;
    // Placed in the window's layout, so the window owns and deletes it.
    OneLineExportOptionsFields* fields;

    explicit OneLineHost(const char* stored) : options(Json::parse(stored)) {
        // The callback uses this and fields, so the host must stay where it was built, and no edit
        // may arrive before the constructor has returned and fields is set.
        fields = new OneLineExportOptionsFields(
            options,
            [this](const FieldOptionsEdit& edit, bool rebuild) {
                edit(options);
                rebuilds.push_back(rebuild);
                fields->refresh(options);
            },
            &screen.window);
        (new QVBoxLayout(&screen.window))->addWidget(fields);
        QApplication::processEvents();
    }
};

// The stored text is trimmed but the input is not. Typing " - " starts with a lone blank, which
// stores nothing, and then stores "-" twice. The three backspaces pass through a blank again,
// which removes the key. None of these edits asks for a rebuild.
TEST(OneLineExportOptionsFields, InBetweenWritesTheTrimmedTextAndBlanksRemoveIt) {
    OneLineHost host(R"({"oneLine": true, "inBetween": ":"})");
    AppTextField* inBetween = host.fields->inBetweenField();
    EXPECT_EQ(inBetween->text(), ":");
    inBetween->input()->setFocus();
    QTest::keyClick(inBetween->input(), Qt::Key_Backspace);
    EXPECT_FALSE(host.options.contains("inBetween"));
    QTest::keyClicks(inBetween->input(), " - ");
    EXPECT_EQ(host.options["inBetween"], "-");
    EXPECT_EQ(inBetween->text(), " - ") << "what is typed stays while the field has the focus";
    QTest::keyClicks(inBetween->input(), "\b\b\b");
    EXPECT_FALSE(host.options.contains("inBetween")) << "only blanks remove the key";
    EXPECT_EQ(host.rebuilds, std::vector<bool>(host.rebuilds.size(), false));
}

// Unlike typing in the text input, each press of the toggle asks for a rebuild. Turning it off
// erases the key instead of storing false.
TEST(OneLineExportOptionsFields, FixedLeftTurnedOffRemovesItAndKeepsInBetween) {
    OneLineHost host(R"({"oneLine": true, "inBetween": ":"})");
    ToggleTextButton* fixedLeft = host.fields->fixedLeftToggle();
    EXPECT_FALSE(fixedLeft->isSelected());
    fixedLeft->setFocus();
    QTest::keyClick(fixedLeft, Qt::Key_Space);
    EXPECT_EQ(host.options, Json::parse(R"({"oneLine": true, "inBetween": ":", "fixedLeft": true})"));
    EXPECT_TRUE(fixedLeft->isSelected());
    QTest::mouseClick(fixedLeft, Qt::LeftButton);
    EXPECT_EQ(host.options, Json::parse(R"({"oneLine": true, "inBetween": ":"})"));
    EXPECT_FALSE(fixedLeft->isSelected());
    EXPECT_EQ(host.rebuilds, (std::vector<bool>{true, true}));
}

// refresh is called directly here, so host.options keeps its "=" throughout. Once the input has
// the focus, even options without the key do not clear it, which protects text that is being
// typed.
TEST(OneLineExportOptionsFields, AnOutsideChangeReachesInBetweenOnlyWithoutTheFocus) {
    OneLineHost host(R"({"inBetween": "="})");
    AppTextField* inBetween = host.fields->inBetweenField();
    host.fields->refresh(Json::parse(R"({"inBetween": "->"})"));
    EXPECT_EQ(inBetween->text(), "->");
    inBetween->input()->setFocus();
    host.fields->refresh(Json::parse(R"({})"));
    EXPECT_EQ(inBetween->text(), "->");
    EXPECT_TRUE(host.options.contains("inBetween")) << "a refresh writes nothing";
}

}  // namespace
}  // namespace one_line_export_options_fields_test
}  // namespace sk
