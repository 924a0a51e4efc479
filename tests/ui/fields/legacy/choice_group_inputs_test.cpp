/*
 * Presses the chips of the radio and checkbox group fields as a user would, and checks the
 * reported values along with the selection on screen. Each group test builds its inputs through
 * Host, whose vector collects what they report. Options with tagStyle are checked through the
 * chips, options without it through the rows. The last test calls the label line breaker directly
 * and needs no Host.
 */
#include "ui/fields/legacy/choice_group_inputs.h"

#include "ui/fields/field_input_test_environment.h"
#include "ui/fields/legacy/selection_chip.h"
#include "ui/fields/legacy/selection_chip_layout.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace choice_group_inputs_test {
namespace {

// Members are destroyed in reverse order, so the input goes before the vector that takes its
// reports. The arguments capture this, so a Host must stay where it was built.
struct Host {
    std::vector<Json> changes;
    std::unique_ptr<FieldInput> input;

    void build(FormFieldType type, const char* options, std::optional<Json> value,
               FieldDisplayMode mode = FieldDisplayMode::fill) {
        FieldInputArgs args =
            test::keptValueArgs(type, options, std::move(value), mode, changes, [this] { return input.get(); });
        if (type == FormFieldType::radioGroup) input = std::make_unique<FieldRadioGroupInput>(std::move(args), "k");
        else input = std::make_unique<FieldCheckboxGroupInput>(std::move(args), "k");
        input->resize(400, 200);
        input->show();
    }
    LegacyChoiceGroupInput& group() const { return static_cast<LegacyChoiceGroupInput&>(*input); }
    // Needs an input built with tagStyle and an index within its choices, in the order the options
    // list them.
    SelectionChip* chip(int i) const { return static_cast<SelectionChip*>(group().chips()->chips()[i]); }
};

TEST(FieldRadioGroupInput, ATagChipIsChosenByMouseOrKeyboardAndCannotBeCleared) {
    Host host;
    host.build(FormFieldType::radioGroup, R"({"choices": ["Yes", "No", " Maybe "], "tagStyle": true})", Json("Yes"));
    ASSERT_NE(host.group().chips(), nullptr);
    EXPECT_EQ(host.chip(2)->text(), " Maybe ") << "choices as stored";
    EXPECT_TRUE(host.chip(0)->isSelected());
    QTest::mouseClick(host.chip(0), Qt::LeftButton);
    EXPECT_TRUE(host.changes.empty()) << "the chosen chip pressed again changes nothing";
    EXPECT_TRUE(host.chip(0)->isSelected());
    QTest::mouseClick(host.chip(1), Qt::LeftButton);
    host.chip(2)->setFocus();
    QTest::keyClick(host.chip(2), Qt::Key_Space);
    // Three presses give two reports: the first click met the chip already chosen. The last choice
    // keeps its outer spaces when reported.
    EXPECT_EQ(host.changes, std::vector<Json>({Json("No"), Json(" Maybe ")}));
    EXPECT_FALSE(host.chip(1)->isSelected());
    EXPECT_TRUE(host.chip(2)->isSelected());
}

TEST(FieldRadioGroupInput, ReadOnlyChipsAndRowsTakeNoInput) {
    Host chips;
    chips.build(FormFieldType::radioGroup, R"({"choices": ["Yes", "No"], "tagStyle": true})", Json("No"),
                FieldDisplayMode::readOnly);
    EXPECT_EQ(chips.chip(0)->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(chips.chip(1)->isSelected());
    Host rows;
    rows.build(FormFieldType::radioGroup, R"({"choices": ["Yes", "No"]})", Json("No"), FieldDisplayMode::readOnly);
    ASSERT_EQ(rows.group().rows().size(), 2u);
    EXPECT_FALSE(rows.group().rows()[0]->isEnabled());
    EXPECT_TRUE(rows.group().rows()[1]->isChecked());
    EXPECT_FALSE(rows.group().rows()[0]->isChecked());
}

TEST(FieldCheckboxGroupInput, ChipsAddAtTheEndRemoveTheFirstAndKeepTextsThatLeft) {
    Host host;
    // Gone is stored but is not among the choices, and it has to survive each edit. From [Gone,
    // Maths], pressing Art appends it, and pressing Maths takes only Maths out, which leaves
    // [Gone, Art].
    host.build(FormFieldType::checkboxGroup, R"({"choices": ["Art", "Maths", "Music"], "tagStyle": true, "oneColumn": true})",
               Json::parse(R"(["Gone", "Maths"])"));
    EXPECT_TRUE(host.chip(1)->isSelected());
    QTest::mouseClick(host.chip(0), Qt::LeftButton);
    EXPECT_EQ(host.changes.back(), Json::parse(R"(["Gone", "Maths", "Art"])"));
    host.chip(1)->setFocus();
    QTest::keyClick(host.chip(1), Qt::Key_Space);
    EXPECT_EQ(host.changes.back(), Json::parse(R"(["Gone", "Art"])"));
    EXPECT_EQ(host.chip(1)->geometry().left(), 0) << "one column";
    EXPECT_GT(host.chip(1)->geometry().top(), host.chip(0)->geometry().bottom());
}

TEST(FieldCheckboxGroupInput, ChipsMoveAsATickWidensTheOneBefore) {
    Host host;
    host.build(FormFieldType::checkboxGroup, R"({"choices": ["Art", "Maths"], "tagStyle": true})", std::nullopt);
    // The second chip starts one gap of 8 after the first, so before - 8 is the first chip's width
    // while unticked: with before at 58 that width is 50.
    const int before = host.chip(1)->x();
    QTest::mouseClick(host.chip(0), Qt::LeftButton);
    // Qt posts layout requests instead of running them at once, so they are delivered here before
    // the new positions are read.
    QCoreApplication::sendPostedEvents();
    EXPECT_GT(host.chip(0)->width(), before - 8);
    EXPECT_EQ(host.chip(1)->x(), host.chip(0)->width() + 8);
}

TEST(FieldCheckboxGroupInput, ReadOnlyRowsTickTheListedChoices) {
    Host host;
    host.build(FormFieldType::checkboxGroup, R"({"choices": ["Art", "Maths"]})", std::nullopt, FieldDisplayMode::readOnly);
    ASSERT_EQ(host.group().rows().size(), 2u);
    EXPECT_FALSE(host.group().rows()[0]->isChecked());
    // A copy of the current arguments with only the value replaced; the same input has to refresh
    // its rows in place.
    FieldInputArgs next = host.input->args();
    next.value = Json::parse(R"(["Maths"])");
    host.input->updateArgs(next);
    EXPECT_TRUE(host.group().rows()[1]->isChecked());
    EXPECT_FALSE(host.group().rows()[1]->isEnabled());
}

TEST(SelectionChip, ALabelKeepsToFourLinesWithinItsWidth) {
    const QFont font;
    const QFontMetrics metrics(font);
    // Sixty words are far more than four lines of 120 pixels can hold, so the text has to be cut.
    // The width check then covers the ellipsis (U+2026) on the last line too.
    const QString longText = QString("word ").repeated(60).trimmed();
    const QStringList lines = selectionChipLabelLines(longText, 120, font);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), 120) << line.toStdString();
    EXPECT_EQ(selectionChipLabelLines("Art", 120, font), QStringList({"Art"}));
}

}  // namespace
}  // namespace choice_group_inputs_test
}  // namespace sk
