/*
 * Runs the legacy dropdown field against replaceable class and group lists, and checks which
 * control it shows, the choices and selection it derives, and what it reports. Depending on
 * options, mode and lists, the input shows a single choice field, a multi choice field, a
 * read-only box or a missing group notice, and the tests tell these apart by which accessor is not
 * null. Host holds the lists, the window and the reports. Setting a list after build has to
 * refresh the input already on screen.
 */
#include "ui/fields/legacy/dropdown_input.h"

#include "ui/fields/field_input_test_environment.h"
#include "ui/fields/legacy/missing_group_link_notice.h"
#include "ui/fields/legacy/multi_choice_dropdown_field.h"
#include "ui/fields/legacy/outlined_value_box.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/popover/popover_window.h"
#include "ui/texts/text_set_installer.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace dropdown_input_test {
namespace {

struct Host {
    test::FieldInputTestEnvironment env;
    test::PopoverWindow screen;
    std::vector<Json> changes;
    FieldDropdownInput* input = nullptr;

    // Both lists start empty rather than loading; a test about loading sets that state itself.
    Host() {
        env.setClasses({});
        env.setGroups({});
    }

    FieldDropdownInput& build(FormFieldType type, const char* options, std::optional<Json> value,
                              FieldDisplayMode mode = FieldDisplayMode::fill) {
        // The lambda reads the member when it is called, so it finds the input assigned further
        // down and not the pointer held at this point.
        FieldInputArgs args =
            test::keptValueArgs(type, options, std::move(value), mode, changes, [this] { return input; });
        args.field.label = QStringLiteral("Subjects");
        // On the first build the pointer is null and delete does nothing.
        delete input;
        input = new FieldDropdownInput(std::move(args), "legacy-f1", env.environment, &screen.window);
        input->setGeometry(20, 20, 360, 60);
        input->show();
        return *input;
    }
};

TEST(FieldDropdownInput, FirstOptionDefaultShowsTheFirstChoiceWithoutAHintAndReportsNothing) {
    Host host;
    FieldDropdownInput& input =
        host.build(FormFieldType::dropdown, R"({"choices": ["A", "B"], "firstOptionDefault": true, "dropdownHint": "Pick"})",
                   std::nullopt);
    ASSERT_NE(input.singleChoice(), nullptr);
    // The default is a matter of display: A is shown and the configured hint is dropped, yet
    // showing it reports nothing.
    EXPECT_EQ(input.singleChoice()->displayedText(), "A");
    EXPECT_FALSE(input.singleChoice()->showsHint());
    EXPECT_EQ(input.view().hint, "");
    EXPECT_TRUE(host.changes.empty());
}

TEST(FieldDropdownInput, IsChosenFromTheKeyboard) {
    Host host;
    FieldDropdownInput& input = host.build(FormFieldType::dropdown, R"({"choices": ["A", "B", "C"]})", std::nullopt);
    AppAnchorDropdownField* field = input.singleChoice();
    field->setFocus();
    host.screen.press(Qt::Key_Space);
    ASSERT_TRUE(field->popover().isShowing());
    // One Down in the freshly opened list has to land on B, so the highlight is expected to begin
    // at A although nothing is chosen.
    host.screen.press(Qt::Key_Down);
    host.screen.press(Qt::Key_Return);
    ASSERT_FALSE(host.changes.empty());
    EXPECT_EQ(host.changes.back(), Json("B"));
    EXPECT_EQ(input.singleChoice(), field) << "the control stays while its shape does";
    EXPECT_EQ(field->displayedText(), "B");
}

TEST(FieldDropdownInput, ReadOnlyShowsTheSelectionTheHintOrNotFilled) {
    struct Case {
        const char* options;
        std::optional<Json> value;
        FieldDisplayMode mode;
        QString text;
        bool muted;
    };
    using enum FieldDisplayMode;
    // The first case stores B before A and expects "B / A", so the text follows the stored order
    // and not that of the choices. A default first option counts as real text and is not muted,
    // while a hint or the not-filled text is.
    for (const Case& row : {
             Case{R"({"choices": ["A", "B"], "multiChoice": true, "separator": " / "})", Json::parse(R"(["B", "A"])"),
                  readOnly, "B / A", false},
             Case{R"({"choices": ["A", "B"]})", std::nullopt, readOnly, "Not filled", true},
             Case{R"({"choices": ["A", "B"], "dropdownHint": "Pick one"})", std::nullopt, locked, "Pick one", true},
             Case{R"({"choices": ["A", "B"], "firstOptionDefault": true})", std::nullopt, readOnly, "A", false},
             // A stored choice that left the list is dropped.
             Case{R"({"choices": ["A", "B"]})", Json("Gone"), readOnly, "Not filled", true},
         }) {
        Host host;
        FieldDropdownInput& input = host.build(FormFieldType::dropdown, row.options, row.value, row.mode);
        ASSERT_NE(input.readOnlyBox(), nullptr) << row.options;
        EXPECT_EQ(input.readOnlyBox()->text(), row.text) << row.options;
        EXPECT_EQ(input.readOnlyBox()->isMuted(), row.muted) << row.options;
    }
    TextSetInstaller texts;
    // The language is switched after the English cases and before the last input is built, and the
    // installer outlives that input.
    texts.use(AppLocale::bahasaMelayu);
    Host malay;
    EXPECT_EQ(malay.build(FormFieldType::dropdown, R"({"choices": ["A"]})", std::nullopt, readOnly).readOnlyBox()->text(),
              "Tidak diisi");
}

TEST(FieldDropdownInput, ClassesComeInCodeUnitOrderAfterNoClass) {
    Host host;
    ClassGroup archived = test::classNamed("Zed");
    archived.archived = true;
    // Of these six, the blank name and the archived class fall out, and the outer spaces of 2B are
    // trimmed. Code unit order puts digits before capitals and capitals before small letters: 2A,
    // 2B, Alpha, alpha.
    host.env.setClasses({test::classNamed("alpha"), test::classNamed(" 2B "), test::classNamed("Alpha"),
                         test::classNamed("2A"), test::classNamed("  "), archived});
    FieldDropdownInput& input = host.build(FormFieldType::classesDropdown, "{}", Json("Old class"));
    EXPECT_EQ(input.view().choices, QStringList({"__no_class__", "2A", "2B", "Alpha", "alpha"}));
    ASSERT_NE(input.singleChoice(), nullptr);
    EXPECT_EQ(input.singleChoice()->choices().front().label, "No Class");
    EXPECT_EQ(input.view().selected, QStringList({"Old class"})) << "a classes dropdown keeps a class that left";

    // A loading list offers no classes, so only the fixed entry is left.
    host.env.classes.set(AsyncValue<std::vector<ClassGroup>>::loading());
    EXPECT_EQ(input.view().choices, QStringList({"__no_class__"}));

    Host linked;
    // Linking to the class selector gives a read-only box even in fill mode, and the stored key is
    // shown by its label.
    EXPECT_NE(linked.build(FormFieldType::classesDropdown, R"({"linkToClassSelector": true})", Json("__no_class__"))
                  .readOnlyBox(),
              nullptr);
    EXPECT_EQ(linked.input->readOnlyBox()->text(), "No Class");
}

TEST(FieldDropdownInput, MultiChoiceDialogAddsInTickOrderClearsAndCancels) {
    Host host;
    const char* options = R"({"choices": ["Art", "Maths", "Music"], "multiChoice": true})";
    FieldDropdownInput& input = host.build(FormFieldType::dropdown, options, Json::parse(R"(["Music"])"));
    ASSERT_NE(input.multiChoice(), nullptr);
    // The dialog is answered during the press that opens it, so the answer has to be registered
    // beforehand.
    host.env.desktop.answerModal([](QDialog& dialog) {
        auto& multi = static_cast<MultiChoiceDialog&>(dialog);
        dialog.show();
        EXPECT_TRUE(multi.rows()[2]->isChecked());
        QCheckBox* art = multi.rows()[0];
        // A check box reacts only to clicks on its indicator or label, and the middle of a wide
        // row may lie outside both, so the click goes 8 pixels in from the left.
        QTest::mouseClick(art, Qt::LeftButton, {}, QPoint(8, art->height() / 2));
        multi.rows()[1]->setFocus();
        QTest::keyClick(multi.rows()[1], Qt::Key_Space);  // Maths
        QTest::keyClick(multi.rows()[1], Qt::Key_Return);  // Save
        return dialog.result();
    });
    input.multiChoice()->box()->setFocus();
    QTest::keyClick(input.multiChoice()->box(), Qt::Key_Space);
    ASSERT_EQ(host.changes.size(), 1u);
    // Music was stored and stays first; Art and Maths follow as they were ticked. The order of the
    // choices would have given Art, Maths, Music.
    EXPECT_EQ(host.changes[0], Json::parse(R"(["Music", "Art", "Maths"])"));
    EXPECT_EQ(input.multiChoice()->box()->text(), "Music, Art, Maths");

    host.env.desktop.answerModal([](QDialog& dialog) {
        QTest::mouseClick(static_cast<MultiChoiceDialog&>(dialog).clearButton(), Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(input.multiChoice()->box(), Qt::LeftButton);
    ASSERT_EQ(host.changes.size(), 2u);
    // Clearing reports an empty array, not null.
    EXPECT_EQ(host.changes[1], Json::array());
    EXPECT_EQ(input.multiChoice()->box()->text(), "Not filled");

    host.env.desktop.answerModal(QDialog::Rejected);
    QTest::mouseClick(input.multiChoice()->box(), Qt::LeftButton);
    EXPECT_EQ(host.changes.size(), 2u) << "dismissing reports nothing";
}

TEST(FieldDropdownInput, AGroupIsMissingOnlyOnceTheListsSaySo) {
    const char* options = R"({"optionSourceType": "group", "optionSourceId": "g1",
        "optionSourceNameSnapshot": " Fruits ", "optionSourceItemsSnapshot": ["Apple", "Pear"]})";
    Host host;
    host.env.groups.set(AsyncValue<std::vector<Group>>::loading());
    FieldDropdownInput& input = host.build(FormFieldType::dropdown, options, Json("Pear"));
    ASSERT_NE(input.singleChoice(), nullptr) << "while the lists load the group is not known to be gone";
    // Until the groups are loaded, the choices come from the items snapshot in the options.
    EXPECT_EQ(input.view().choices, QStringList({"Apple", "Pear"}));
    EXPECT_EQ(input.singleChoice()->displayedText(), "Pear");

    host.env.setGroups({test::groupOf("g1", "Fruit", {"Apple", "Mango"})});
    ASSERT_NE(input.singleChoice(), nullptr);
    EXPECT_EQ(input.view().choices, QStringList({"Apple", "Mango"}));
    EXPECT_TRUE(input.view().selected.isEmpty()) << "Pear left the group";

    Group deleted = test::groupOf("g1", "Fruit", {"Apple"});
    // A group can be in the list and still count as gone: the deletion time is enough to bring up
    // the notice.
    deleted.deletedAt = Timestamp::fromDateTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4), Qt::UTC));
    host.env.setGroups({deleted});
    ASSERT_NE(input.missingGroupNotice(), nullptr);
    EXPECT_EQ(input.missingGroupNotice()->title(), "REQUIRE GROUP LINK");
    // The message names the group by the trimmed snapshot, Fruits, and not by the name in the
    // list, Fruit.
    EXPECT_TRUE(input.missingGroupNotice()->message().endsWith(" (Fruits)"))
        << input.missingGroupNotice()->message().toStdString();

    host.env.setGroups({});
    EXPECT_NE(input.missingGroupNotice(), nullptr);
    // This Host has an empty group list, so g1 is missing here too, but read-only mode shows the
    // box instead of the notice.
    Host readOnly;
    FieldDropdownInput& shown = readOnly.build(FormFieldType::dropdown, options, Json("Pear"), FieldDisplayMode::readOnly);
    ASSERT_NE(shown.readOnlyBox(), nullptr) << "readOnly shows the selection from the snapshot";
    EXPECT_EQ(shown.readOnlyBox()->text(), "Pear");
}

}  // namespace
}  // namespace dropdown_input_test
}  // namespace sk
