/*
 * Draws the legacy inputs into images and compares them with references, once for each look, which
 * fixes the theme and the language. The fixture installs the look before the test body builds its
 * widgets. Sheet then stacks inputs in one column: add the rows first, then take the shot, which
 * lays out the page, clears the focus and grabs the picture. The dialog is grabbed on its own,
 * without a Sheet.
 */
#include "support/form_field_fixture.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/fields/legacy/legacy_field_input.h"
#include "ui/fields/legacy/multi_choice_dropdown_field.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace legacy_inputs_look_test {
namespace {

using test::fieldWithOptions;

struct Shown {
    FormFieldType type;
    const char* options;
    std::optional<Json> value;
    FieldDisplayMode mode;
};

// A column of inputs on the theme's surface, as a form card holds them.
class Sheet {
public:
    // The environment is held by reference and must outlive the sheet, so the tests declare it
    // first. The page owns the layout, which is created with the page as its parent.
    explicit Sheet(test::FieldInputTestEnvironment& env) : env_(env) {
        column_ = new QVBoxLayout(&page);
        column_->setContentsMargins(16, 16, 16, 16);
        column_->setSpacing(12);
        // Filling with the Base role paints the page in the palette's Base colour in place of the
        // usual window colour.
        page.setAutoFillBackground(true);
        page.setBackgroundRole(QPalette::Base);
    }

    void add(const Shown& shown) {
        FieldInputArgs args;
        args.field = fieldWithOptions(shown.type, shown.options);
        // The count is read before this input is added, so the ids run f0, f1, f2 and stay
        // distinct within a sheet.
        args.field.id = QStringLiteral("f%1").arg(column_->count());
        args.field.label = QStringLiteral("Subjects");
        args.value = shown.value;
        args.mode = shown.mode;
        column_->addWidget(buildLegacyFieldInput(std::move(args), env_.environment, &page));
    }

    QImage shot(int width) {
        // The stretch takes up spare height so that the inputs keep to the top. Each call adds
        // another, and later rows would land below it, so take the shot once, after the last add.
        column_->addStretch(1);
        page.resize(width, page.sizeHint().height());
        page.show();
        QApplication::processEvents();
        // The shot shows the inputs at rest, whichever of them took the focus.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QApplication::processEvents();
        return page.grab().toImage();
    }

    QWidget page;

private:
    test::FieldInputTestEnvironment& env_;
    QVBoxLayout* column_;
};

// Each test runs in its look's theme and language.
class LegacyInputsLookTest : public ::testing::TestWithParam<test::Look> {
protected:
    // Members are set up in declaration order, the theme before the language, and both last until
    // the test body is done.
    LegacyInputsLookTest() : theme_(GetParam().dark) { texts_.use(test::localeOf(GetParam().malay)); }

    ::testing::AssertionResult matchesReference(const QImage& shot, const QString& name) const {
        return test::matchesThemedReference(shot, name, GetParam().dark, GetParam().malay);
    }

private:
    const test::InstalledTheme theme_;
    TextSetInstaller texts_;
};

TEST_P(LegacyInputsLookTest, ChoiceInputsLookAsDesigned) {
    test::FieldInputTestEnvironment env;
    env.setClasses({test::classNamed("2A")});
    // With an empty group list, the g1 row below finds no group behind its link, so the sheet
    // covers that state too.
    env.setGroups({});
    using enum FormFieldType;
    using enum FieldDisplayMode;
    Sheet sheet(env);
    sheet.add({dropdown, R"({"choices": ["Art", "Maths"]})", Json("Maths"), fill});
    sheet.add({dropdown, R"({"choices": ["Art", "Maths"], "dropdownHint": "Choose a subject"})", std::nullopt, fill});
    sheet.add({dropdown, R"({"choices": ["Art", "Maths", "Music"], "multiChoice": true})",
               Json::parse(R"(["Music", "Art"])"), fill});
    sheet.add({classesDropdown, "{}", Json("__no_class__"), readOnly});
    sheet.add({dropdown, R"({"choices": ["Art"]})", std::nullopt, locked});
    sheet.add({dropdown, R"({"optionSourceType": "group", "optionSourceId": "g1", "optionSourceNameSnapshot": "Fruits"})",
               std::nullopt, fill});
    sheet.add({radioGroup, R"({"choices": ["Yes", "No", "Not sure"], "tagStyle": true})", Json("No"), fill});
    // The long choice is there to make a chip label wrap: at 420 wide with margins of 16 on both
    // sides, the column has 388 pixels.
    sheet.add({checkboxGroup,
               R"({"choices": ["Reading", "Writing", "A very long choice that needs more than one line to be read whole"],
                   "tagStyle": true})",
               Json::parse(R"(["Reading", "A very long choice that needs more than one line to be read whole"])"), fill});
    sheet.add({radioGroup, R"({"choices": ["Yes", "No"]})", Json("Yes"), readOnly});
    sheet.add({checkboxGroup, R"({"choices": ["Reading", "Writing"]})", Json::parse(R"(["Writing"])"), readOnly});
    EXPECT_TRUE(matchesReference(sheet.shot(420), "legacy_choice_inputs"));
}

TEST_P(LegacyInputsLookTest, ReadOnlyInputsLookAsDesigned) {
    test::FieldInputTestEnvironment env;
    using enum FormFieldType;
    using enum FieldDisplayMode;
    Sheet sheet(env);
    sheet.add({date, "{}", Json("2026-03-05"), readOnly});
    sheet.add({date, "{}", std::nullopt, readOnly});
    // A lone 9 does not read as a time, so this row shows the raw text muted.
    sheet.add({time, "{}", Json("9"), readOnly});
    sheet.add({dateTime, "{}", Json("2026-03-05T14:30:00"), readOnly});
    sheet.add({toggle, R"({"toggleName": "Present"})", Json(true), readOnly});
    sheet.add({checkbox, R"({"checkedLabel": "Signed by a parent"})", Json(false), readOnly});
    sheet.add({number, R"({"textboxName": "Marks"})", Json(42), readOnly});
    sheet.add({textInput, R"({"textboxName": "Status", "placeholder": "Pending"})", std::nullopt, readOnly});
    sheet.add({rating, "{}", Json(3), fill});
    sheet.add({slider, R"({"min": 0, "max": 1, "step": 0.1})", Json(0.5), fill});
    EXPECT_TRUE(matchesReference(sheet.shot(420), "legacy_read_only_inputs"));
}

TEST_P(LegacyInputsLookTest, MultiChoiceDialogLooksAsDesigned) {
    // The third argument holds the choices ticked at the start, and the last one maps each choice
    // to itself.
    MultiChoiceDialog dialog("Subjects", {"Art", "Maths", "Music", "Science"}, {"Music", "Art"},
                             [](const QString& choice) { return choice; });
    // show() returns at once, where exec() would hold the test until the dialog closed.
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(matchesReference(dialog.grab().toImage(), "multi_choice_dialog"));
}

INSTANTIATE_TEST_SUITE_P(Looks, LegacyInputsLookTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace legacy_inputs_look_test
}  // namespace sk
