/*
 * Drives the settings section of choice-carrying form fields with simulated clicks, keys and
 * pastes, then checks the JSON options the field ends up holding. A test builds a ChoiceHost from
 * a field type and options text, adding groups or other form fields where the case needs them, and
 * reaches the widgets through section() and source(). Results are read back from host.field for
 * the stored options, host.reportedOptions for the number of reports, and host.rebuilds for the
 * flag sent with them. Groups come in through host.env, which one test changes again while the
 * section is alive. Table-driven tests make a fresh host per row, so no options carry over from
 * one row to the next.
 */
#include "ui/field_settings/options_field_settings_section.h"

#include "support/form_field_fixture.h"
#include "ui/field_settings/choice_settings_rules.h"
#include "ui/field_settings/dropdown_group_source_settings.h"
#include "ui/field_settings/field_settings_host.h"
#include "ui/field_settings/one_line_export_options_fields.h"
#include "ui/language.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/anchored_popover.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace options_field_settings_section_test {
namespace {

FormField fieldOf(FormFieldType type, const char* options) {
    FormField field = test::fieldWithOptions(type, options);
    field.label = "Colour";
    return field;
}

using test::sameOptions;

// source() goes through section()->groupSource(), which is null for a classes dropdown, so it is
// of use for the plain dropdown type. In the other types a test has to look at section() itself.
struct ChoiceHost : test::FieldSettingsHost {
    // The groups are handed over in the body because env is reachable only once the base is
    // constructed. setGroups runs even for the default empty list, so a test that names no groups
    // starts from an empty list and not from whatever state env had before.
    ChoiceHost(FormFieldType type, const char* options, std::vector<Group> groups = {}, QList<FormField> fields = {})
        : FieldSettingsHost(fieldOf(type, options), std::move(fields)) {
        env.setGroups(std::move(groups));
    }
    OptionsFieldSettingsSection* section() const { return FieldSettingsHost::section<OptionsFieldSettingsSection>(); }
    DropdownGroupSourceSettings* source() const { return section()->groupSource(); }
};

// Overwrites the active flag and the version after the shared helper has built the group, since
// both show up in the dropdown labels: version 3 with two values reads "v3 • 2 items", and an
// inactive group reads "Inactive" in place of its item count.
Group groupOf(const QString& id, const QString& name, const QStringList& values, bool active = true,
              std::int64_t version = 1) {
    Group group = test::groupOf(id, name, values);
    group.isActive = active;
    group.version = version;
    return group;
}

// The click gives the input focus the way a user would, but it lands near the left edge, so the
// caret may sit before existing text. End then moves it behind that text. In a QPlainTextEdit
// plain End stops at the end of the current line, so Ctrl+End is needed there to reach the end of
// the document.
void clickAtEnd(QWidget* input) {
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(8, input->height() / 2));
    QTest::keyClick(input, Qt::Key_End, qobject_cast<QPlainTextEdit*>(input) ? Qt::ControlModifier : Qt::NoModifier);
}

// The row is a zero-based index into the list as shown, not into the groups a test passed in. The
// popover must be closed on entry, because Space is what opens it. A failed ASSERT_TRUE leaves
// this helper but not the calling test, which carries on and fails at its own expectations.
void chooseRow(AppAnchorDropdownField* field, int row) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Space);
    ASSERT_TRUE(field->popover().isShowing());
    QTest::mouseClick(&field->list(), Qt::LeftButton, {}, field->list().rowRect(row).center());
}

QStringList entryLabels(AppAnchorDropdownField* field) {
    QStringList labels;
    for (const AppAnchorDropdownOption& choice : field->choices()) labels.append(choice.label);
    return labels;
}

// The three types turn the same kind of text into different lists. The radio group drops the empty
// line between Green and Blue. The checkbox group keeps lines as typed, so " Red ", a line of two
// spaces and a second "Red" all stay. The dropdown trims and drops what is then blank, giving
// "Red" twice, so duplicates survive in both of these types.
TEST(OptionsFieldSettingsSection, TypedChoicesAreStoredAsEachTypeKeepsThem) {
    struct Case {
        FormFieldType type;
        const char* text;
        const char* choices;
    };
    const Case cases[] = {
        {FormFieldType::radioGroup, "Red\nGreen\n\nBlue", R"(["Red", "Green", "Blue"])"},
        {FormFieldType::checkboxGroup, " Red \n  \nRed", R"([" Red ", "  ", "Red"])"},
        {FormFieldType::dropdown, " Red \n  \nRed", R"(["Red", "Red"])"},
        {FormFieldType::radioGroup, "", "[]"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        ChoiceHost host(row.type, "{}");
        AppTextField* choices = host.section()->choicesField();
        ASSERT_NE(choices, nullptr);
        clickAtEnd(choices->input());
        // Splitting an empty string still yields one empty line, so the loop runs once for the
        // last row but types nothing.
        const QStringList lines = QString(row.text).split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Return goes between lines and not after the last one, so the text ends without an
            // extra empty line.
            if (i > 0) QTest::keyClick(choices->input(), Qt::Key_Return);
            QTest::keyClicks(choices->input(), lines[i]);
        }
        // With no key pressed the section would have nothing to store and "choices" would stay
        // missing. Typing a letter and removing it makes an edit that ends in empty text, which
        // must be stored as an empty list.
        if (lines == QStringList{""}) {
            QTest::keyClick(choices->input(), Qt::Key_X);
            QTest::keyClick(choices->input(), Qt::Key_Backspace);
        }
        EXPECT_TRUE(sameOptions(host.field.option("choices"), row.choices)) << host.field.options.dump();
        // The flag of the last report is false: typing must not ask for a rebuild of the section
        // the user is typing in.
        EXPECT_FALSE(host.rebuilds.back());
    }
}

// The pasted text ends in a line break, which leaves an empty last line. Neither type stores it,
// not even the checkbox group, which does keep a line made of spaces.
TEST(OptionsFieldSettingsSection, PastedWindowsLinesStoreNoCarriageReturns) {
    for (const FormFieldType type : {FormFieldType::checkboxGroup, FormFieldType::dropdown}) {
        ChoiceHost host(type, "{}");
        QGuiApplication::clipboard()->setText("Red\r\nGreen\r\n");
        clickAtEnd(host.section()->choicesField()->input());
        QTest::keyClick(host.section()->choicesField()->input(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(sameOptions(host.field.option("choices"), R"(["Red", "Green"])")) << host.field.options.dump();
    }
    // Calling the rule directly hands it carriage returns that the editor may already have taken
    // out of pasted text. A middle line holding just a carriage return counts as empty, and a lone
    // one at the very end is removed from "B".
    EXPECT_EQ(choicesFromLines(FormFieldType::radioGroup, "A\r\n\r\nB\r"), (QStringList{"A", "B"}));
}

// An option that is off is stored as a missing key, not as false. Turning tag style off removes
// "tagStyle" but leaves the stored "oneColumn" alone, while its toggle stays on and cannot be
// changed.
TEST(OptionsFieldSettingsSection, TagStyleOffKeepsOneColumnShownOnAndDisabled) {
    ChoiceHost host(FormFieldType::checkboxGroup, R"({"choices": ["A"], "tagStyle": true, "oneColumn": true})");
    OptionsFieldSettingsSection* section = host.section();
    EXPECT_EQ(section->choicesField()->text(), "A");
    EXPECT_TRUE(section->oneColumnToggle()->isEnabled());
    QTest::mouseClick(section->tagStyleToggle(), Qt::LeftButton);
    EXPECT_TRUE(sameOptions(host.field.options, R"({"choices": ["A"], "oneColumn": true})"));
    EXPECT_TRUE(section->oneColumnToggle()->isSelected());
    EXPECT_FALSE(section->oneColumnToggle()->isEnabled());
    // Tag style has to come back on first, because a disabled button ignores mouse clicks. The
    // click on the one-column toggle then removes "oneColumn", which leaves "choices" and
    // "tagStyle".
    QTest::mouseClick(section->tagStyleToggle(), Qt::LeftButton);
    QTest::mouseClick(section->oneColumnToggle(), Qt::LeftButton);
    EXPECT_TRUE(sameOptions(host.field.options, R"({"choices": ["A"], "tagStyle": true})"));
}

// The source type is compared after trimming but with case respected: " group " counts as a group,
// "Group" does not. The second row also carries a valid group id, which shows that the id alone
// does not make the source a group.
TEST(OptionsFieldSettingsSection, TheSourceIsAGroupOnlyWhenItReadsGroup) {
    const std::vector<Group> groups{groupOf("g1", "Houses", {"Red"})};
    struct Case {
        const char* options;
        bool fromGroup;
    };
    const Case cases[] = {
        {R"({"optionSourceType": " group ", "optionSourceId": "g1"})", true},
        {R"({"optionSourceType": "Group", "optionSourceId": "g1"})", false},
        {R"({"optionSourceType": "manual"})", false},
        {"{}", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.options);
        ChoiceHost host(FormFieldType::dropdown, row.options, groups);
        EXPECT_EQ(host.source()->groupChip()->isSelected(), row.fromGroup);
        EXPECT_EQ(host.source()->manualChip()->isSelected(), !row.fromGroup);
        // The manual list and the linked-group dropdown exclude each other, so the two
        // visibilities are checked as opposites.
        EXPECT_EQ(host.section()->choicesField()->isVisible(), !row.fromGroup);
        EXPECT_EQ(host.source()->linkedGroupField()->isVisible(), row.fromGroup);
    }
}

// Names are ordered by code unit, where capitals come before small letters: M is 77, Z is 90 and a
// is 97, giving Mango, Zebra, apple. The groups are passed in another order on purpose, so taking
// the first of the given list would link apple and fail.
TEST(OptionsFieldSettingsSection, GroupLinksTheLinkedActiveGroupElseTheFirstActiveByCodeUnits) {
    const std::vector<Group> groups{groupOf("g-apple", "apple", {"A1"}), groupOf("g-zebra", "Zebra", {"Z1", "Z2"}, true, 3),
                                    groupOf("g-old", "Old", {"O1"}, false), groupOf("g-mango", "Mango", {"M1"})};
    struct Case {
        const char* options;
        const char* linked;
    };
    // None of these rows has a source type, so the host starts on the manual list and the id is
    // just a remembered link. An inactive remembered group is passed over for the first active
    // one, g-mango, while an active one such as g-apple is taken up again.
    const Case cases[] = {
        {R"({"optionSourceId": "g-old"})", "g-mango"},
        {R"({"optionSourceId": "g-apple"})", "g-apple"},
        {"{}", "g-mango"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.options);
        ChoiceHost host(FormFieldType::dropdown, row.options, groups);
        QTest::mouseClick(host.source()->groupChip(), Qt::LeftButton);
        EXPECT_EQ(host.field.option("optionSourceId"), Json(row.linked));
    }
    ChoiceHost host(FormFieldType::dropdown, R"({"choices": ["Own"]})", groups);
    QTest::mouseClick(host.source()->groupChip(), Qt::LeftButton);
    // Comparing the dumped text pins the order of the keys as well as their values. The type comes
    // before the id here, which is not alphabetical. The field's own choice "Own" is replaced by
    // the group's items, which are written twice: as "choices" and as the items snapshot.
    EXPECT_EQ(dumpJson(host.field.options),
              R"({"choices":["M1"],"optionSourceType":"group","optionSourceId":"g-mango","optionSourceNameSnapshot":"Mango",)"
              R"("optionSourceVersionSnapshot":1,"optionSourceItemsSnapshot":["M1"]})");
    EXPECT_EQ(entryLabels(host.source()->linkedGroupField()),
              (QStringList{"Mango - v1 • 1 item", "Zebra - v3 • 2 items", "apple - v1 • 1 item"}))
        << "upper case before lower case, the inactive group left out while not linked";
    // The first click on the chip made the single report, so a count still at one means the second
    // click wrote nothing.
    QTest::mouseClick(host.source()->groupChip(), Qt::LeftButton);
    EXPECT_EQ(host.reportedOptions.size(), 1u) << "the chosen chip does nothing";
}

// Going back to a manual list removes the id and the name, version and items snapshots, while the
// source type stays as "manual". The choices are left in place, so the user can go on editing the
// list the group supplied.
TEST(OptionsFieldSettingsSection, ManualListKeepsTheGroupsItemsAndDropsTheSourceKeys) {
    ChoiceHost host(FormFieldType::dropdown,
                    R"({"optionSourceType": "group", "optionSourceId": "g1", "optionSourceNameSnapshot": "Houses",
                        "optionSourceVersionSnapshot": 2, "optionSourceItemsSnapshot": ["Red", "Blue"],
                        "choices": ["Red", "Blue"]})",
                    {groupOf("g1", "Houses", {"Red", "Blue"}, true, 2)});
    EXPECT_FALSE(host.section()->choicesField()->isVisible());
    QTest::mouseClick(host.source()->manualChip(), Qt::LeftButton);
    EXPECT_TRUE(sameOptions(host.field.options, R"({"optionSourceType": "manual", "choices": ["Red", "Blue"]})"))
        << host.field.options.dump();
    ASSERT_TRUE(host.section()->choicesField()->isVisible());
    EXPECT_EQ(host.section()->choicesField()->text(), "Red\nBlue") << "the group's items become the manual list";
    // Unlike typing, switching the source swaps which inputs are shown, and it is reported once
    // with the rebuild flag set.
    EXPECT_EQ(host.rebuilds, std::vector<bool>{true});
}

// The saved version is 1 in every linked row, yet the expected notes speak of version 4 or 2, so
// they describe the group as it is now and not the snapshot. An inactive group is still listed
// while it is the linked one. For a deleted group the list offers just the remaining groups, and
// the usage note gives way to the advice to switch.
TEST(OptionsFieldSettingsSection, TheLinkedGroupsNotesFollowItsPresentState) {
    const char* linkedTo = R"({"optionSourceType": "group", "optionSourceId": "g1", "optionSourceVersionSnapshot": 1})";
    const QString inactive =
        "This linked group is inactive. Keep it only if older forms still depend on it, or switch to an active group.";
    const QString empty = "This linked group has no items. Add items to that group or choose another source.";
    struct Case {
        const char* name;
        const char* options;
        std::vector<Group> groups;
        QStringList entries;
        QStringList notes;
    };
    const std::vector<Case> cases = {
        {"an inactive group", linkedTo,
         {groupOf("g1", "Houses", {"Red", "Blue"}, false, 4), groupOf("g2", "Clubs", {"Chess"})},
         {"Clubs - v1 • 1 item", "Houses - v4 • Inactive"},
         {"Uses 2 items from version 4. Saved records keep a snapshot if this group changes later.", inactive}},
        {"a group without items", linkedTo, {groupOf("g1", "Houses", {}, true, 2)},
         {"Houses - v2 • No items"},
         {"Uses no items from version 2. Saved records keep a snapshot if this group changes later.", empty}},
        {"a deleted group", linkedTo, {groupOf("g2", "Clubs", {"Chess"})}, {"Clubs - v1 • 1 item"},
         {"This linked group no longer exists. Switch to another active group or back to manual options."}},
        {"no group at all", linkedTo, {}, {},
         {"Create at least one group before switching this dropdown to a shared source."}},
        {"a manual list", "{}", {groupOf("g2", "Clubs", {"Chess"})}, {"Clubs - v1 • 1 item"}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ChoiceHost host(FormFieldType::dropdown, row.options, row.groups);
        EXPECT_EQ(entryLabels(host.source()->linkedGroupField()), row.entries);
        EXPECT_EQ(host.source()->notes(), row.notes);
        // The chip depends on there being an entry to choose, not on that entry being usable: a
        // sole group without items still leaves it enabled, and with no groups it is disabled.
        EXPECT_EQ(host.source()->groupChip()->isEnabled(), !row.entries.isEmpty());
        // Opening the settings must not bring the stored snapshot up to date, even where its
        // version lags behind the group's, since that would alter the form without any action by
        // the user.
        EXPECT_TRUE(host.reportedOptions.empty()) << "showing changes nothing";
    }
}

// A QLabel guesses its format by default and would render "<b>Houses</b>" as bold text. Setting
// plain text explicitly makes user-written names appear with their tags, and the stored choice
// keeps its characters unescaped.
TEST(OptionsFieldSettingsSection, GroupNamesAndItemsShowAsPlainText) {
    ChoiceHost host(FormFieldType::dropdown, "{}", {groupOf("g1", "<b>Houses</b>", {"<i>Red</i>"})});
    QTest::mouseClick(host.source()->groupChip(), Qt::LeftButton);
    EXPECT_EQ(host.source()->linkedGroupField()->displayedText(), "<b>Houses</b> - v1 • 1 item");
    for (const QLabel* note : host.source()->findChildren<QLabel*>()) {
        // Labels without text are passed over, so the format is demanded of those that show
        // something.
        if (!note->text().isEmpty()) {
            EXPECT_EQ(note->textFormat(), Qt::PlainText) << note->text().toStdString();
        }
    }
    EXPECT_TRUE(sameOptions(host.field.option("choices"), R"(["<i>Red</i>"])"));
}

// Clubs sorts before Houses, so row 0 is g2 and row 1 is g1, the reverse of the order passed in.
// Choosing the group that is already linked is not ignored, as a click on the chosen chip is. It
// refreshes the version from 1 to 2 and the choices from Red to Red and Gold.
TEST(OptionsFieldSettingsSection, ChoosingALinkedGroupWritesItsPresentSnapshot) {
    ChoiceHost host(FormFieldType::dropdown,
                    R"({"optionSourceType": "group", "optionSourceId": "g1", "optionSourceVersionSnapshot": 1,
                        "optionSourceItemsSnapshot": ["Red"], "choices": ["Red"]})",
                    {groupOf("g1", "Houses", {"Red", "Gold"}, true, 2), groupOf("g2", "Clubs", {"Chess"})});
    AppAnchorDropdownField* linked = host.source()->linkedGroupField();
    EXPECT_EQ(linked->displayedText(), "Houses - v2 • 2 items");
    chooseRow(linked, 1);
    EXPECT_EQ(host.field.option("optionSourceVersionSnapshot"), Json(2));
    EXPECT_TRUE(sameOptions(host.field.option("choices"), R"(["Red", "Gold"])"));
    // Moving to another group must replace the items snapshot along with the id, or the old
    // group's items would remain under the new link.
    chooseRow(linked, 0);
    EXPECT_EQ(host.field.option("optionSourceId"), Json("g2"));
    EXPECT_TRUE(sameOptions(host.field.option("optionSourceItemsSnapshot"), R"(["Chess"])"));
}

// The same section stays alive throughout, so these checks hold only if it follows changes to the
// group list instead of reading it once when it is built.
TEST(OptionsFieldSettingsSection, TheGroupListIsFollowedAsItChanges) {
    ChoiceHost host(FormFieldType::dropdown, "{}");
    host.env.groups.set(AsyncValue<std::vector<Group>>::loading());
    EXPECT_FALSE(host.source()->groupChip()->isEnabled());
    // This group is active and has an item, so the archived flag is the one thing that can keep it
    // off the list.
    Group archived = groupOf("g3", "Archive", {"X"});
    archived.archived = true;
    host.env.setGroups({groupOf("g1", "Houses", {"Red"}), archived});
    EXPECT_TRUE(host.source()->groupChip()->isEnabled());
    QTest::mouseClick(host.source()->groupChip(), Qt::LeftButton);
    EXPECT_EQ(entryLabels(host.source()->linkedGroupField()), QStringList{"Houses - v1 • 1 item"})
        << "archived groups are not offered";
    // A list that fails to load is shown like an empty one. The note is about creating a group,
    // even though g1 is linked by now and would otherwise get its usage note.
    host.env.groups.set(AsyncValue<std::vector<Group>>::error("unreadable"));
    EXPECT_EQ(host.source()->notes(),
              QStringList{"Create at least one group before switching this dropdown to a shared source."});
}

// A missing separator and an empty one are different: the first row gets the default ", " written
// out, while the stored empty string in the second stays empty. Writing the default at once makes
// the stored value match what the field shows.
TEST(OptionsFieldSettingsSection, MultiChoiceWritesTheSeparatorShownAndKeepsIt) {
    struct Case {
        const char* stored;
        const char* afterOn;
        const char* shownSeparator;
    };
    const Case cases[] = {
        {"{}", R"({"multiChoice": true, "separator": ", "})", ", "},
        {R"({"separator": ""})", R"({"multiChoice": true, "separator": ""})", ""},
        {R"({"separator": " / "})", R"({"multiChoice": true, "separator": " / "})", " / "},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.stored);
        ChoiceHost host(FormFieldType::dropdown, row.stored);
        OptionsFieldSettingsSection* section = host.section();
        EXPECT_FALSE(section->separatorField()->isVisible());
        QTest::mouseClick(section->multiChoiceToggle(), Qt::LeftButton);
        EXPECT_TRUE(sameOptions(host.field.options, row.afterOn)) << host.field.options.dump();
        ASSERT_TRUE(section->separatorField()->isVisible());
        EXPECT_EQ(section->separatorField()->text(), row.shownSeparator);
        QTest::mouseClick(section->multiChoiceToggle(), Qt::LeftButton);
        // A missing key reads as null, so this checks that switching off removes "multiChoice".
        // The separator stays behind for the next time the toggle goes on.
        EXPECT_EQ(host.field.option("multiChoice"), Json());
        EXPECT_EQ(host.field.option("separator"), Json::parse(row.afterOn)["separator"]) << "off keeps the separator";
    }
}

// Neither text is trimmed: " a class " typed after "Pick" is stored with its trailing space.
// Clearing the hint stores an empty string instead of removing the key.
TEST(OptionsFieldSettingsSection, TheHintAndTheSeparatorAreStoredExactlyAsTyped) {
    ChoiceHost host(FormFieldType::classesDropdown, R"({"multiChoice": true, "dropdownHint": "Pick"})");
    OptionsFieldSettingsSection* section = host.section();
    EXPECT_EQ(section->choicesField(), nullptr) << "a classes dropdown offers the classes";
    EXPECT_EQ(section->groupSource(), nullptr);
    EXPECT_EQ(section->hintField()->text(), "Pick");
    clickAtEnd(section->hintField()->input());
    QTest::keyClicks(section->hintField()->input(), " a class ");
    EXPECT_EQ(host.field.option("dropdownHint"), Json("Pick a class "));
    QTest::keyClick(section->hintField()->input(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(section->hintField()->input(), Qt::Key_Delete);
    EXPECT_EQ(host.field.option("dropdownHint"), Json(""));
    // The options hold no separator at this point, so the field is showing the default. The first
    // edit stores what is left of it: ", " minus its last character gives ",".
    EXPECT_EQ(section->separatorField()->text(), ", ");
    clickAtEnd(section->separatorField()->input());
    QTest::keyClick(section->separatorField()->input(), Qt::Key_Backspace);
    EXPECT_EQ(host.field.option("separator"), Json(","));
    // The expected vector is built to the length of the real one, so the check holds for any
    // number of key presses while still demanding false from each report.
    EXPECT_EQ(host.rebuilds, (std::vector<bool>(host.rebuilds.size(), false)));
}

// The toggles are kept as pointers to member functions because each row builds its own host, so
// the button has to be looked up on that host's section. One-line and reuse ask for a rebuild, and
// the first-option default does not.
TEST(OptionsFieldSettingsSection, TheDropdownFlagsWriteTheirKeys) {
    struct Case {
        ToggleTextButton* (OptionsFieldSettingsSection::*toggle)() const;
        const char* afterTap;
        bool rebuild;
    };
    const Case cases[] = {
        {&OptionsFieldSettingsSection::firstOptionDefaultToggle, R"({"firstOptionDefault": true})", false},
        {&OptionsFieldSettingsSection::oneLineToggle, R"({"oneLine": true})", true},
        {&OptionsFieldSettingsSection::reuseToggle, R"({"reuse": true})", true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.afterTap);
        ChoiceHost host(FormFieldType::dropdown, "{}");
        QTest::mouseClick((host.section()->*row.toggle)(), Qt::LeftButton);
        EXPECT_TRUE(sameOptions(host.field.options, row.afterTap));
        EXPECT_EQ(host.rebuilds, std::vector<bool>{row.rebuild});
    }
    // Here the flag is already stored, so the one-line options must be visible from the start
    // without any click.
    ChoiceHost oneLine(FormFieldType::dropdown, R"({"oneLine": true, "inBetween": ":"})");
    EXPECT_TRUE(oneLine.section()->oneLineOptions()->isVisible());
}

// A stored link stays visible as on when the form has no class selector, but it cannot be changed,
// and the note says what to add. With a selector present, the note explains the link while it is
// on and is not shown while it is off.
TEST(OptionsFieldSettingsSection, LinkToClassSelectorNeedsAClassSelectorInTheForm) {
    FormField classSelector;
    classSelector.id = "cs";
    classSelector.type = FormFieldType::classSelector;
    const QString addOne = "Add a Class Selector field to enable this link.";
    const QString uses = "Uses the class selected in Class Selector and locks this dropdown while filling the form.";
    struct Case {
        const char* stored;
        bool withClassSelector;
        bool enabled;
        bool shownOn;
        QString note;
    };
    const Case cases[] = {
        {"{}", false, false, false, addOne},
        {R"({"linkToClassSelector": true})", false, false, true, addOne},
        {R"({"linkToClassSelector": true})", true, true, true, uses},
        {"{}", true, true, false, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.stored);
        ChoiceHost host(FormFieldType::classesDropdown, row.stored, {},
                        row.withClassSelector ? QList<FormField>{classSelector} : QList<FormField>{});
        ToggleTextButton* link = host.section()->linkToClassSelectorToggle();
        EXPECT_EQ(link->isEnabled(), row.enabled);
        EXPECT_EQ(link->isSelected(), row.shownOn);
        QLabel* note = host.section()->linkNote();
        // A hidden note counts as no text, so the test does not depend on what a hidden label
        // still holds.
        EXPECT_EQ(note->isVisible() ? note->text() : QString(), row.note);
    }
    ChoiceHost host(FormFieldType::classesDropdown, "{}", {}, {classSelector});
    QTest::mouseClick(host.section()->linkToClassSelectorToggle(), Qt::LeftButton);
    EXPECT_TRUE(sameOptions(host.field.options, R"({"linkToClassSelector": true})"));
    EXPECT_EQ(host.section()->linkNote()->text(), uses);
}

// The text set is put in force before the host is built, so the widgets take their texts from it,
// and it is destroyed after the host. Group names are user data and stay as given. The Malay count
// uses "item" for two items, with no plural form.
TEST(OptionsFieldSettingsSection, TheTextsAreMalayUnderTheMalayTextSet) {
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    ChoiceHost host(FormFieldType::dropdown, R"({"optionSourceType": "group", "optionSourceId": "g1"})",
                    {groupOf("g1", "Rumah", {"Merah", "Biru"}), groupOf("g2", "Kelab", {})});
    EXPECT_EQ(host.section()->choicesField()->decoration().labelText, "Pilihan");
    EXPECT_EQ(host.source()->manualChip()->text(), "Senarai manual");
    EXPECT_EQ(host.source()->groupChip()->text(), "Kumpulan");
    EXPECT_EQ(entryLabels(host.source()->linkedGroupField()), (QStringList{"Kelab - v1 • Tiada item", "Rumah - v1 • 2 item"}));
    EXPECT_EQ(host.source()->notes(),
              QStringList{"Menggunakan 2 item daripada versi 1. Rekod yang disimpan mengekalkan snapshot jika kumpulan "
                          "ini berubah kemudian."});
    EXPECT_EQ(host.section()->multiChoiceToggle()->text(), "Pelbagai Pilihan");
}

}  // namespace
}  // namespace options_field_settings_section_test
}  // namespace sk
