/*
 * Checks how the texts of a field card become edits of a form field. Texts start from the field
 * and its options, tests change them with setText(), and flushPendingEdits() or
 * commitNumberSettings() reports what differs from the last committed state. The reports arrive
 * through four callbacks, which a small host records in separate lists, so a test can tell an
 * absent report from a wrong one. Changes from the builder come in the other direction, by
 * followField() with showChangedTexts() for the same field, or resetToField() with
 * showFieldTexts() for another one.
 */
#include "features/builder/field_card/field_card_edits.h"

#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace field_card_edits_test {
namespace {

// The builder's side of the edits: what each commit reported.
struct EditsHost {
    std::vector<QString> labels;
    std::vector<std::optional<QString>> descriptions;
    std::vector<std::optional<QString>> moreInfos;
    // Each entry is the complete options object after a commit, not only the key that changed.
    std::vector<Json> options;
    // Declared after the lists its callbacks append to, so the lists exist before it and are still
    // there while it is destroyed.
    FieldCardEdits edits;

    // The callbacks capture this, so a host must stay where it was built; a copied or moved one
    // would still write into the lists of the first.
    explicit EditsHost(const FormField& field)
        : edits(field, {[this](const QString& label) { labels.push_back(label); },
                        [this](const std::optional<QString>& text) { descriptions.push_back(text); },
                        [this](const std::optional<QString>& text) { moreInfos.push_back(text); },
                        [this](const Json& next) { options.push_back(next); }}) {}
};

// More Info is left unset, so its text starts empty, while the label and description begin with
// known values that an edit can differ from.
FormField fieldOf(FormFieldType type, const char* options) {
    FormField field = test::fieldWithOptions(type, options);
    field.label = "Marks";
    field.description = "Term 1";
    return field;
}

TEST(FieldCardEdits, TheTextsStartFromTheFieldAndItsOptions) {
    EditsHost host(fieldOf(FormFieldType::slider,
                           R"({"placeholder": "x", "min": 5.0, "max": 10, "step": 0.5, "toggleName": "On"})"));
    EXPECT_EQ(host.edits.label().text(), "Marks");
    EXPECT_EQ(host.edits.description().text(), "Term 1");
    EXPECT_EQ(host.edits.moreInfo().text(), "");
    EXPECT_EQ(host.edits.defaultText().text(), "x");
    EXPECT_EQ(host.edits.toggleName().text(), "On");
    // The text keeps the number form of the JSON: 5.0 is shown as "5.0" and the integer 10 as
    // "10". Showing both alike would make an untouched text differ from the stored value.
    EXPECT_EQ(host.edits.min().text(), "5.0");
    EXPECT_EQ(host.edits.max().text(), "10");
    EXPECT_EQ(host.edits.step().text(), "0.5");
    EXPECT_EQ(host.edits.initialValue().text(), "");
    host.edits.flushPendingEdits();
    EXPECT_TRUE(host.labels.empty() && host.descriptions.empty() && host.options.empty())
        << "nothing changed, nothing is committed";
}

TEST(FieldCardEdits, TextsCommitTrimmedAndOnlyWhenChanged) {
    struct Case {
        const char* name;
        // Holds a pointer to the accessor of the text under test. Called with the host's edits, it
        // returns a reference, so setText() acts on the host's own controller.
        std::function<SettingsTextController&(FieldCardEdits&)> text;
        const char* typed;
        const char* options;  // the options after the commit
    };
    // An empty or blank text removes its key instead of storing "". For example, three spaces as
    // default text turn the placeholder "p" into no placeholder, and the hint beside it stays.
    const Case cases[] = {
        {"default text", &FieldCardEdits::defaultText, "  Aina ", R"({"placeholder": "Aina", "hintText": "h"})"},
        {"blank default text", &FieldCardEdits::defaultText, "   ", R"({"hintText": "h"})"},
        {"hint", &FieldCardEdits::hintText, "", R"({"placeholder": "p"})"},
        {"textbox name", &FieldCardEdits::textboxName, "name", R"({"placeholder": "p", "hintText": "h", "textboxName": "name"})"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EditsHost host(fieldOf(FormFieldType::textInput, R"({"placeholder": "p", "hintText": "h"})"));
        row.text(host.edits).setText(row.typed);
        host.edits.flushPendingEdits();
        ASSERT_EQ(host.options.size(), 1u);
        EXPECT_EQ(host.options.back(), Json::parse(row.options));
        host.edits.flushPendingEdits();
        EXPECT_EQ(host.options.size(), 1u) << "the same text again commits nothing";
    }
}

// The label is a plain string, so blank becomes "", while the description is optional and blank
// becomes no value. Line breaks count as blank as well.
TEST(FieldCardEdits, ABlankLabelIsEmptyAndABlankDescriptionIsNone) {
    EditsHost host(fieldOf(FormFieldType::textInput, "{}"));
    host.edits.label().setText("   ");
    host.edits.description().setText("  \n ");
    host.edits.moreInfo().setText("  Ask the class teacher ");
    host.edits.flushPendingEdits();
    EXPECT_EQ(host.labels, std::vector<QString>{""});
    EXPECT_EQ(host.descriptions, std::vector<std::optional<QString>>{std::nullopt});
    EXPECT_EQ(host.moreInfos, std::vector<std::optional<QString>>{"Ask the class teacher"});
}

TEST(FieldCardEdits, TheToggleAndCheckboxNamesCommitOnEveryChange) {
    EditsHost host(fieldOf(FormFieldType::toggle, "{}"));
    // No flush is called in this test. Four changes give four reports, each built on the one
    // before, although the host never hands an updated field back.
    for (const char* typed : {"O", "On", "O", ""}) host.edits.toggleName().setText(typed);
    ASSERT_EQ(host.options.size(), 4u);
    EXPECT_EQ(host.options[1], Json::parse(R"({"toggleName": "On"})"));
    EXPECT_FALSE(host.options.back().contains("toggleName")) << "typed and deleted leaves it absent";
    host.edits.checkboxName().setText(" Done ");
    // The checkbox name is stored under "checkedLabel", which differs from the name of its
    // accessor. The toggle name was removed before, so this is the only key left.
    EXPECT_EQ(host.options.back(), Json::parse(R"({"checkedLabel": "Done"})"));
}

// A number field limits a typed 2000 to 1000.0 and drops the step and initial value. A slider
// limits its step to its range, so 50 over 0 to 10 becomes 10.0, raises 0 to 0.000001, and loses
// the step when minimum and maximum are equal. Its initial value is stored as typed, even -5000
// for a range from 0 to 10.
TEST(FieldCardEdits, NumberSettingsCommitWhatWasTypedWithinTheirLimits) {
    struct Case {
        const char* name;
        FormFieldType type;
        const char* stored;
        const char* min;
        const char* max;
        const char* step;
        const char* initial;
        const char* options;  // after the commit; "" when nothing is reported
    };
    const Case cases[] = {
        {"number bounds", FormFieldType::number, R"({"step": 2, "initialValue": 3})", "5", "2000", nullptr, nullptr,
         R"({"min": 5.0, "max": 1000.0})"},
        {"number bound not a number", FormFieldType::number, R"({"min": 1, "max": 9})", "x", nullptr, nullptr, nullptr,
         R"({"max": 9})"},
        {"slider step above the range", FormFieldType::slider, R"({"min": 0, "max": 10})", nullptr, nullptr, "50",
         nullptr, R"({"min": 0, "max": 10, "step": 10.0})"},
        {"slider without a range", FormFieldType::slider, R"({"min": 10, "max": 10, "step": 1})", nullptr, nullptr,
         "5", nullptr, R"({"min": 10, "max": 10})"},
        {"slider step not a number", FormFieldType::slider, R"({"min": 0, "max": 10, "step": 1})", nullptr, nullptr,
         "x", nullptr, R"({"min": 0, "max": 10})"},
        {"slider step below the least", FormFieldType::slider, R"({"max": 10})", nullptr, nullptr, "0", nullptr,
         R"({"max": 10, "step": 0.000001})"},
        {"slider initial value as typed", FormFieldType::slider, R"({"min": 0, "max": 10})", nullptr, nullptr, nullptr,
         "-5000", R"({"min": 0, "max": 10, "initialValue": -5000.0})"},
        {"slider initial value cleared", FormFieldType::slider, R"({"initialValue": 4})", nullptr, nullptr, nullptr, "",
         R"({})"},
        {"a stored bound nobody typed stays", FormFieldType::number, R"({"min": 0, "max": 5000})", "2", nullptr,
         nullptr, nullptr, R"({"min": 2.0, "max": 5000})"},
        {"nothing typed", FormFieldType::slider, R"({"max": 5000, "step": 9000})", nullptr, nullptr, nullptr, nullptr,
         ""},
        {"a text field has none", FormFieldType::textInput, R"({"max": 5})", "1", "2", "3", "4", ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EditsHost host(fieldOf(row.type, row.stored));
        // A null entry leaves the text alone, whereas "" is an edit that clears the setting. The
        // limits apply only to texts somebody typed, so a stored maximum of 5000 survives a change
        // of the minimum.
        if (row.min) host.edits.min().setText(row.min);
        if (row.max) host.edits.max().setText(row.max);
        if (row.step) host.edits.step().setText(row.step);
        if (row.initial) host.edits.initialValue().setText(row.initial);
        host.edits.commitNumberSettings();
        // Nothing may be reported here even though stored values such as a maximum of 5000 with a
        // step of 9000 lie beyond the limits.
        if (*row.options == '\0') {
            EXPECT_TRUE(host.options.empty());
            continue;
        }
        ASSERT_EQ(host.options.size(), 1u);
        // The dumped texts are compared because Json treats 5 and 5.0 as equal. This way a typed
        // bound must be a decimal, and one that nobody typed must keep its integer form.
        EXPECT_EQ(host.options.back().dump(), Json::parse(row.options).dump());
        // The limited value now counts as committed, so a second commit finds no difference and
        // stays silent.
        host.edits.commitNumberSettings();
        EXPECT_EQ(host.options.size(), 1u) << "committed once";
    }
}

TEST(FieldCardEdits, TheUnfocusedNumberTextsShowWhatWasStored) {
    EditsHost host(fieldOf(FormFieldType::number, "{}"));
    host.edits.min().setText("5");
    host.edits.max().setText("2000");
    host.edits.commitNumberSettings();
    // After the commit the texts are rewritten from the stored options, so the user sees that 2000
    // was limited to 1000.0.
    EXPECT_EQ(host.edits.min().text(), "5.0");
    EXPECT_EQ(host.edits.max().text(), "1000.0");
}

TEST(FieldCardEdits, EditingOnlyTheLabelReportsNoOptions) {
    // The range and the step of 0 are values that typing would not leave as they are. A label edit
    // must not rewrite them as a side effect.
    EditsHost host(fieldOf(FormFieldType::slider, R"({"min": -5000, "max": 5000, "step": 0})"));
    host.edits.label().setText("Effort");
    host.edits.flushPendingEdits();
    EXPECT_EQ(host.labels, std::vector<QString>{"Effort"});
    EXPECT_TRUE(host.options.empty());
}

// The preview follows the typing before anything is committed. The maximum shows as 2000.0, where
// a commit would limit it to 1000.0, the unreadable minimum "abc" and the emptied placeholder drop
// out, and "reuse", which has no text of its own, is carried along.
TEST(FieldCardEdits, ThePreviewShowsTypedTextsWithoutTheLimits) {
    FormField field = fieldOf(FormFieldType::number, R"({"min": 1, "placeholder": "p", "reuse": true})");
    field.moreInfo = "Out of 100";
    EditsHost host(field);
    host.edits.label().setText("  Score ");
    host.edits.description().setText(" ");
    host.edits.max().setText("2000");
    host.edits.min().setText("abc");
    host.edits.defaultText().setText("");
    const FormField shown = host.edits.displayField(false);
    EXPECT_EQ(shown.label, "Score");
    EXPECT_EQ(shown.description, std::nullopt);
    EXPECT_EQ(shown.moreInfo, "Out of 100");
    EXPECT_EQ(shown.options, Json::parse(R"({"reuse": true, "max": 2000.0})"));
    EXPECT_EQ(host.edits.displayField(true).moreInfo, std::nullopt) << "a dragged card leaves More Info out";
    EXPECT_TRUE(host.options.empty() && host.labels.empty()) << "showing commits nothing";
}

TEST(FieldCardEdits, OnlyWhatTheBuilderChangedReachesTheTexts) {
    const FormField before = fieldOf(FormFieldType::textInput, R"({"placeholder": "p"})");
    EditsHost host(before);
    host.edits.defaultText().setText("typed, not committed");
    FormField after = before;
    after.label = "Name";
    // A change that belongs to none of the texts, made together with the label change.
    after.setRequiredness(FormFieldRequirementState::required);
    // followField() makes the builder's field the new committed state. showChangedTexts() then
    // compares the two fields and rewrites only the texts that differ, here the label. The
    // placeholder is the same in both, so the typed default text stays and is still reported by
    // the flush.
    host.edits.followField(after);
    host.edits.showChangedTexts(before, after);
    EXPECT_EQ(host.edits.label().text(), "Name");
    EXPECT_EQ(host.edits.defaultText().text(), "typed, not committed");
    host.edits.flushPendingEdits();
    EXPECT_TRUE(host.labels.empty()) << "the builder's label counts as committed";
    ASSERT_EQ(host.options.size(), 1u);
    EXPECT_EQ(host.options.back(), Json::parse(R"({"placeholder": "typed, not committed"})"));
}

TEST(FieldCardEdits, AnotherFieldBringsItsOwnTexts) {
    EditsHost host(fieldOf(FormFieldType::textInput, R"({"placeholder": "p"})"));
    host.edits.label().setText("Typed");
    FormField other = test::fieldWithOptions(FormFieldType::number, R"({"max": 7})");
    other.id = "g";
    // The reset drops edits that were not committed. "Typed" is neither reported for the old field
    // nor carried into the new one, whose label is empty, and the flush at the end finds nothing
    // to commit.
    host.edits.resetToField(other);
    host.edits.showFieldTexts();
    EXPECT_EQ(host.edits.label().text(), "");
    EXPECT_EQ(host.edits.defaultText().text(), "");
    EXPECT_EQ(host.edits.max().text(), "7");
    host.edits.flushPendingEdits();
    EXPECT_TRUE(host.labels.empty() && host.options.empty());
}

}  // namespace
}  // namespace field_card_edits_test
}  // namespace sk
