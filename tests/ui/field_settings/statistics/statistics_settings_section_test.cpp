/*
 * Exercises the settings of a statistics field: connecting it to a source field, managing its
 * breakdown items and metrics, and styling its charts. A StatisticsHost holds the field within a
 * small template, tests act on the widgets from view(), and the outcome is read from
 * host.options() and host.writes. Dialogs are modal, so a test registers its answer with
 * host.env.desktop before the click that opens one. The answer works the dialog's widgets and
 * returns its result. Most tests start from connected(), which builds the options text for a given
 * source and list of items.
 */
#include "ui/field_settings/statistics/statistics_settings_section.h"

#include "ui/field_settings/class_selector/class_selector_settings_host.h"
#include "ui/field_settings/statistics/statistics_editor_dialogs.h"
#include "ui/field_settings/statistics/statistics_settings_chips.h"
#include "ui/field_settings/statistics/statistics_visual_style_card.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace statistics_settings_section_test {
namespace {

using test::SlotSettingsHost;

FormField sourceField(const char* id, FormFieldType type, const char* options, const char* label = nullptr) {
    FormField made;
    made.id = QString::fromUtf8(id);
    made.type = type;
    made.options = Json::parse(options);
    // Without a label the field keeps the default one, which lets a test see how an unlabelled
    // source is listed.
    if (label) made.label = QString::fromUtf8(label);
    return made;
}

// A template with a statistics field "f" and sources of each kind around it.
QList<FormField> templateFields() {
    // The entries differ in what they test: "Present" is padded with spaces, two fields share the
    // label "Marks", one has no label, and the numeric one is not offered as a source. The field
    // "f" is the statistics field itself and must not appear in its own list either.
    return {
        sourceField("present", FormFieldType::classSelector,
                    R"({"version":3,"fieldType":"attendance","settings":{"checkedLabel":"In","uncheckedLabel":"Out"}})",
                    "  Present "),
        sourceField("mood", FormFieldType::classSelector,
                    R"({"version":3,"fieldType":"dropdown","settings":{"choices":["Happy","Sad"]}})", "Mood"),
        sourceField("marks1", FormFieldType::fieldsList,
                    R"({"version":1,"items":[],"fieldType":"slider","settings":{"min":0,"max":10,"divisions":2}})",
                    "Marks"),
        sourceField("marks2", FormFieldType::fieldsList, R"({"version":1,"items":[],"fieldType":"multiCheckbox"})",
                    "Marks"),
        sourceField("numbers", FormFieldType::classSelector, R"({"version":3,"fieldType":"numeric"})", "Scores"),
        sourceField("plain", FormFieldType::classSelector, R"({"version":3,"fieldType":"dropdown"})"),
        sourceField("f", FormFieldType::statistics, "{}"),
    };
}

struct StatisticsHost : SlotSettingsHost {
    explicit StatisticsHost(const std::string& options = "{}")
        : SlotSettingsHost(FormFieldType::statistics, options.c_str(), 720, templateFields()) {}

    // The cast is unchecked and relies on the constructor always passing the statistics type.
    StatisticsSettingsSection* view() const { return static_cast<StatisticsSettingsSection*>(section.get()); }
    // Chooses the "Connected Field" entry of this label from the keyboard.
    void connectTo(const QString& label) {
        // Matches by the label the user sees and stops at the first hit, leaving the function as
        // soon as the choice is made, so the list is not read again after it may have changed. An
        // unknown label is recorded as a failure, but the test goes on.
        const auto& choices = view()->connectedField()->choices();
        for (std::size_t row = 0; row < choices.size(); ++row)
            if (choices[row].label == label) return choose(view()->connectedField(), int(row));
        ADD_FAILURE() << "no choice " << label.toStdString();
    }
    QStringList itemLabels() const {
        QStringList labels;
        // Reads the stored labels and not the chips, so a test can tell what was saved apart from
        // what is shown. Every item must have a text label.
        for (const Json& item : options()["breakdownItems"]) labels << QString::fromStdString(item["label"].get<std::string>());
        return labels;
    }
};

// Options connected to `source` with these breakdown items (JSON list text).
std::string connected(const char* source, const char* items = "[]") {
    Json options{{"sourceFieldId", source}, {"breakdownItems", Json::parse(items)}};
    return options.dump();
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    // Lets queued events run, so the caller sees the widgets as they are after the click has taken
    // effect.
    QApplication::processEvents();
}

QStringList chipTitles(const std::vector<StatisticsMetricChip*>& chips) {
    QStringList titles;
    for (const StatisticsMetricChip* chip : chips) titles << chip->label()->title();
    return titles;
}

// The sortOrder values match the positions in the list, so a reorder that fails to renumber shows
// up. The "notFilled" item has no sourceValueKey because it does not stand for one of the source's
// values.
const char* kThreeMoodItems =
    R"([{"id":"a","kind":"sourceValue","sourceValueKey":"Happy","label":"Happy","enabled":true,"sortOrder":0},
        {"id":"b","kind":"sourceValue","sourceValueKey":"Sad","label":"Sad","enabled":true,"sortOrder":1},
        {"id":"c","kind":"notFilled","label":"Not Filled","enabled":true,"sortOrder":2}])";

// The entry's value is a marker for the dropdown and is not stored: merely showing the section
// writes nothing. isVisibleTo asks whether a widget would be visible if the view were, so the
// checks do not depend on the window being on screen.
TEST(StatisticsSettingsSection, ANewFieldShowsNotConnectedAndNothingElse) {
    StatisticsHost host;
    EXPECT_EQ(host.view()->connectedField()->displayedText(), "Not Connected");
    EXPECT_EQ(host.view()->connectedField()->value(), "__statistics_not_connected__");
    EXPECT_TRUE(host.view()->notConnectedText()->isVisibleTo(host.view()));
    EXPECT_EQ(host.view()->notConnectedText()->text(), "NOT CONNECTED TO ANY FIELD");
    EXPECT_FALSE(host.view()->groups()->isVisibleTo(host.view()));
    EXPECT_TRUE(host.writes.empty());
}

// A number is added only where two entries would otherwise read the same, as with the two "Marks"
// lists. The unlabelled source is listed by its type alone, and the spaces around "Present" are
// gone.
TEST(StatisticsSettingsSection, ListsTheCompatibleSourcesNumberingRepeatedLabels) {
    StatisticsHost host;
    QStringList labels;
    for (const AppAnchorDropdownOption& choice : host.view()->connectedField()->choices()) labels << choice.label;
    EXPECT_EQ(labels, (QStringList{"Not Connected", "Present (Class Selector)", "Mood (Class Selector)",
                                   "Marks (Fields List) 1", "Marks (Fields List) 2", "Class Selector"}));
}

// The options are replaced by a whole default configuration and not merged into the old ones, so
// "legacyKey" disappears. The expected value passes through normalized() as well, which keeps the
// test free of a hand-written copy of the defaults.
TEST(StatisticsSettingsSection, ChoosingASourceStoresTheDefaultConfigurationWithItsIdAndTrimmedLabel) {
    StatisticsHost host(R"({"legacyKey": true})");
    host.connectTo("Present (Class Selector)");
    ASSERT_EQ(host.writes.size(), 1u);
    StatisticsFieldConfig expected;
    expected.sourceFieldId = QStringLiteral("present");
    expected.frozenSourceLabel = QStringLiteral("Present");
    EXPECT_EQ(host.options(), expected.normalized().toMap());
    EXPECT_FALSE(host.options().contains("legacyKey"));
    EXPECT_EQ(host.rebuilds, std::vector<bool>{false});
    EXPECT_TRUE(host.view()->groups()->isVisibleTo(host.view()));
    EXPECT_EQ(chipTitles(host.view()->shownMetricChips()),
              (QStringList{"Total", "Not Filled", "Average", "Majority", "Minority"}));
}

// Happy and Sad are values of the mood field and mean nothing for attendance, so they are dropped,
// while "Not Filled" applies to both sources. Two of the seven metrics are hidden for attendance.
TEST(StatisticsSettingsSection, SwitchingToAnAttendanceSourceKeepsOnlyTheNotFilledItem) {
    StatisticsHost host(connected("mood", kThreeMoodItems));
    EXPECT_EQ(host.view()->shownMetricChips().size(), 7u);
    host.connectTo("Present (Class Selector)");
    EXPECT_EQ(host.itemLabels(), QStringList{"Not Filled"});
    EXPECT_EQ(chipTitles(host.view()->shownMetricChips()),
              (QStringList{"Total", "Not Filled", "Average", "Majority", "Minority"}));
    // The hidden metrics are still stored, so the number of chips must not be taken for the number
    // of metrics.
    EXPECT_EQ(host.options()["summaryMetrics"].size(), 7u);
}

// Disconnecting removes the source id and its frozen label but leaves the items. Reconnecting to
// the same source therefore brings back all three chips.
TEST(StatisticsSettingsSection, NotConnectedKeepsTheItemsAndReconnectingShowsThemAgain) {
    StatisticsHost host(connected("mood", kThreeMoodItems));
    host.connectTo("Not Connected");
    EXPECT_FALSE(host.options().contains("sourceFieldId"));
    EXPECT_FALSE(host.options().contains("frozenSourceLabel"));
    EXPECT_EQ(host.itemLabels(), (QStringList{"Happy", "Sad", "Not Filled"}));
    host.connectTo("Mood (Class Selector)");
    EXPECT_EQ(host.view()->breakdownChips().size(), 3u);
}

// With a single item the drag handle is dimmed and a move writes nothing.
TEST(StatisticsSettingsSection, ReorderingNeedsTwoItemsAndRenumbers) {
    StatisticsHost one(connected(
        "mood", R"([{"id":"a","kind":"sourceValue","sourceValueKey":"Happy","label":"Happy","enabled":true,"sortOrder":0}])"));
    ASSERT_EQ(one.view()->breakdownChips().size(), 1u);
    EXPECT_DOUBLE_EQ(one.view()->breakdownChips()[0]->handleOpacity(), 0.45);
    one.view()->moveBreakdownItem(0, 0);
    EXPECT_TRUE(one.writes.empty());

    StatisticsHost three(connected("mood", kThreeMoodItems));
    EXPECT_DOUBLE_EQ(three.view()->breakdownChips()[0]->handleOpacity(), 1.0);
    // The second index is the place the item ends up in: Happy leaves place 0, the other two move
    // up, and it lands at place 2. The sortOrder values are then rewritten to 0, 1, 2 to match the
    // new order.
    three.view()->moveBreakdownItem(0, 2);
    EXPECT_EQ(three.itemLabels(), (QStringList{"Sad", "Not Filled", "Happy"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(three.options()["breakdownItems"][std::size_t(i)]["sortOrder"], i);
    // From the keyboard: Alt+Left on the last chip moves it one place back.
    three.view()->breakdownChips()[2]->label()->setFocus();
    // Happy is the last chip after the first move, so one step back puts it between Sad and Not
    // Filled.
    three.window.press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(three.itemLabels(), (QStringList{"Sad", "Happy", "Not Filled"}));
}

// Overrides are keyed by item id. Deleting item "a" takes its chip out of the chart card, from
// three to two, but its stored colour stays under that id.
TEST(StatisticsSettingsSection, DeletingAnItemKeepsItsColourOverride) {
    Json options = Json::parse(connected("mood", kThreeMoodItems));
    options["visualStyles"] = Json::parse(R"([{"kind":"barChart","enabled":true,"itemColorOverrides":{"a":4294901760}}])");
    StatisticsHost host(options.dump());
    EXPECT_EQ(host.view()->visualStyleCard(StatisticsVisualStyleKind::barChart)->colorChips().size(), 3u);
    click(host.view()->breakdownChips()[0]->deleteButton());
    EXPECT_EQ(host.itemLabels(), (QStringList{"Sad", "Not Filled"}));
    EXPECT_EQ(host.options()["visualStyles"][0]["itemColorOverrides"]["a"], 4294901760u);
    EXPECT_EQ(host.view()->visualStyleCard(StatisticsVisualStyleKind::barChart)->colorChips().size(), 2u);
}

TEST(StatisticsSettingsSection, TheIndicatorsFlipMetricsAndItems) {
    StatisticsHost host(connected("mood", kThreeMoodItems));
    // For the mood source all seven metrics are shown, so the chip's index is also its index in
    // the stored list.
    click(host.view()->shownMetricChips()[0]->indicator());
    EXPECT_EQ(host.options()["summaryMetrics"][0]["enabled"], false);
    click(host.view()->breakdownChips()[1]->indicator());
    EXPECT_EQ(host.options()["breakdownItems"][1]["enabled"], false);
    // A disabled item has no colour chip in either chart.
    EXPECT_EQ(host.view()->visualStyleCard(StatisticsVisualStyleKind::barChart)->colorChips().size(), 2u);
}

// Blank input is treated as no override: the key is removed and not stored as an empty string.
// Typing over the selected text replaces it, so the field holds just three spaces at the end.
TEST(StatisticsSettingsSection, BlankTitlesClearTheirOverridesAndTypedOnesAreStoredTrimmed) {
    StatisticsHost host(connected("mood"));
    QTest::keyClicks(host.view()->summaryLabel()->lineEdit(), "  Totals ");
    EXPECT_EQ(host.options()["summaryTitleOverride"], "Totals");
    host.view()->summaryLabel()->lineEdit()->selectAll();
    QTest::keyClicks(host.view()->summaryLabel()->lineEdit(), "   ");
    EXPECT_FALSE(host.options().contains("summaryTitleOverride"));
}

// The options name no visual styles, so the two entries come from the defaults: the bar chart
// first and enabled, the pie chart second and disabled. The last check makes sure that changes to
// the pie card leave the bar chart as it was.
TEST(StatisticsSettingsSection, AChartCardFlipsItsFlagsAndNamesItself) {
    StatisticsHost host(connected("mood"));
    StatisticsVisualStyleCard* pie = host.view()->visualStyleCard(StatisticsVisualStyleKind::pieChart);
    EXPECT_EQ(pie->enabledButton()->text(), "Disabled");
    EXPECT_FALSE(pie->legendPill()->isVisibleTo(pie));
    click(pie->enabledButton());
    EXPECT_EQ(host.options()["visualStyles"][1]["enabled"], true);
    // The name field appears once its pill is switched on, so this click has to come before the
    // typing.
    click(pie->chartNamePill());
    EXPECT_TRUE(pie->chartNameField()->isVisibleTo(pie));
    QTest::keyClicks(pie->chartNameField()->lineEdit(), " Moods ");
    EXPECT_EQ(host.options()["visualStyles"][1]["chartNameOverride"], "Moods");
    EXPECT_EQ(host.options()["visualStyles"][0]["enabled"], true);
}

// The add dialog, answered by choosing the candidate at `row` from the keyboard and "Add Field".
void addItemAt(StatisticsHost& host, int row, QStringList* offered = nullptr) {
    // The answer is registered before the click at the end, because that click opens the dialog
    // and returns only once it has been answered. Labels are appended to `offered`, so a caller
    // that reuses the list must clear it first.
    host.env.desktop.answerModal([row, offered](QDialog& shown) {
        auto& dialog = static_cast<StatisticsAddBreakdownDialog&>(shown);
        if (offered)
            for (const AppAnchorDropdownOption& choice : dialog.candidateDropdown()->choices()) *offered << choice.label;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        AppAnchorDropdownField* dropdown = dialog.candidateDropdown();
        // The first candidate is already chosen when the dialog opens, so row 0 needs no keys. For
        // other rows Alt+Down opens the list, and the following keys go to whichever widget then
        // has focus: row 1 takes one Down and Return.
        if (row > 0) {
            dropdown->setFocus();
            QTest::keyClick(dropdown, Qt::Key_Down, Qt::AltModifier);
            for (int i = 0; i < row; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        click(dialog.addButton());
        return dialog.result();
    });
    // The view has one button for an empty list and another once items exist. The cast gives both
    // branches the same pointer type.
    click(host.view()->view().working.breakdownItems.isEmpty() ? static_cast<QWidget*>(host.view()->addItemButton())
                                                               : host.view()->addItemIconButton());
}

TEST(StatisticsSettingsSection, TheAddDialogOffersWhatIsNotUsedYet) {
    StatisticsHost host(connected("present"));
    // The clock is fixed because the new item's id contains the time in microseconds. Kind, source
    // key and time together give "sourceValue-true-1767225600000000".
    host.env.clock.set(Timestamp::fromMicrosecondsSinceEpoch(1'767'225'600'000'000));
    QStringList offered;
    addItemAt(host, 1, &offered);
    EXPECT_EQ(offered, (QStringList{"Not Filled", "In", "Out"}));
    ASSERT_EQ(host.options()["breakdownItems"].size(), 1u);
    const Json& added = host.options()["breakdownItems"][0];
    EXPECT_EQ(added["id"], "sourceValue-true-1767225600000000");
    EXPECT_EQ(added["label"], "In");
    EXPECT_EQ(added["colorValue"], 0xFF2E7D32u);

    // "In" is used up now, so row 0 is "Not Filled", an item without a source key. After that
    // "Out" is the only candidate left, and row 0 picks it.
    offered.clear();
    addItemAt(host, 0, &offered);
    EXPECT_EQ(offered, (QStringList{"Not Filled", "Out"}));
    EXPECT_EQ(host.options()["breakdownItems"][1]["colorValue"], 0xFF78909Cu);
    EXPECT_FALSE(host.options()["breakdownItems"][1].contains("sourceValueKey"));
    addItemAt(host, 0);
    EXPECT_EQ(host.itemLabels(), (QStringList{"In", "Not Filled", "Out"}));

    // Nothing is left to add: the buttons open nothing.
    const std::size_t asked = host.env.desktop.asked().size();
    click(host.view()->addItemIconButton());
    EXPECT_EQ(host.env.desktop.asked().size(), asked);
}

// An item is taken as used by its presence in the list and not by whether it is enabled, so a
// hidden "In" cannot be added a second time. Rejecting the dialog must leave the options
// unwritten.
TEST(StatisticsSettingsSection, ADisabledItemStillCountsAsUsed) {
    StatisticsHost host(connected(
        "present", R"([{"id":"x","kind":"sourceValue","sourceValueKey":"true","label":"In","enabled":false,"sortOrder":0}])"));
    QStringList offered;
    host.env.desktop.answerModal([&offered](QDialog& shown) {
        for (const AppAnchorDropdownOption& choice :
             static_cast<StatisticsAddBreakdownDialog&>(shown).candidateDropdown()->choices())
            offered << choice.label;
        return int(QDialog::Rejected);
    });
    click(host.view()->addItemIconButton());
    EXPECT_EQ(offered, (QStringList{"Not Filled", "Out"}));
    EXPECT_TRUE(host.writes.empty());
}

// Clearing the label and the colour removes both keys, and the chip goes back to the built-in
// title "Total". The enabled flag is not part of the edit and must survive it.
TEST(StatisticsSettingsSection, TheMetricEditorClearsABlankLabelAndAClearedColour) {
    Json options = Json::parse(connected("mood"));
    options["summaryMetrics"] =
        Json::parse(R"([{"kind":"total","enabled":true,"colorValue":4278190335,"labelOverride":"All"}])");
    StatisticsHost host(options.dump());
    EXPECT_EQ(host.view()->shownMetricChips()[0]->label()->title(), "All");
    host.env.desktop.answerModal([](QDialog& shown) {
        auto& dialog = static_cast<StatisticsMetricEditorDialog&>(shown);
        dialog.show();
        dialog.labelField()->lineEdit()->selectAll();
        QTest::keyClicks(dialog.labelField()->lineEdit(), "  ");
        click(dialog.colorField()->noneChip());
        click(dialog.saveButton());
        return dialog.result();
    });
    click(host.view()->shownMetricChips()[0]->label());
    const Json& total = host.options()["summaryMetrics"][0];
    EXPECT_FALSE(total.contains("labelOverride"));
    EXPECT_FALSE(total.contains("colorValue"));
    EXPECT_EQ(total["enabled"], true);
    EXPECT_EQ(host.view()->shownMetricChips()[0]->label()->title(), "Total");
}

// In contrast to a metric, an emptied item label is stored as an empty string. The chip then falls
// back to the label of the source value, so it reads "Happy" again and not the earlier "Glad".
TEST(StatisticsSettingsSection, AnEmptiedItemLabelShowsTheSourceLabelOnItsChip) {
    StatisticsHost host(connected(
        "mood", R"([{"id":"a","kind":"sourceValue","sourceValueKey":"Happy","label":"Glad","enabled":true,"sortOrder":0}])"));
    host.env.desktop.answerModal([](QDialog& shown) {
        auto& dialog = static_cast<StatisticsBreakdownEditorDialog&>(shown);
        dialog.show();
        dialog.labelField()->lineEdit()->selectAll();
        QTest::keyClick(dialog.labelField()->lineEdit(), Qt::Key_Delete);
        click(dialog.visibleToggle());
        click(dialog.saveButton());
        return dialog.result();
    });
    click(host.view()->breakdownChips()[0]->label());
    EXPECT_EQ(host.options()["breakdownItems"][0]["label"], "");
    EXPECT_EQ(host.options()["breakdownItems"][0]["enabled"], false);
    EXPECT_EQ(host.view()->breakdownChips()[0]->label()->title(), "Happy");
}

// Both charts start with their own colour for the same item, so a removal that reached too far
// would show in the pie chart.
TEST(StatisticsSettingsSection, UseBreakdownColorRemovesThatChartsOverrideOnly) {
    Json options = Json::parse(connected(
        "mood", R"([{"id":"a","kind":"sourceValue","sourceValueKey":"Happy","label":"Happy","enabled":true,"sortOrder":0}])"));
    options["visualStyles"] = Json::parse(R"([{"kind":"barChart","enabled":true,"itemColorOverrides":{"a":4294901760}},
                                               {"kind":"pieChart","enabled":true,"itemColorOverrides":{"a":4278255360}}])");
    StatisticsHost host(options.dump());
    StatisticsVisualStyleCard* bar = host.view()->visualStyleCard(StatisticsVisualStyleKind::barChart);
    ASSERT_EQ(bar->colorChips().size(), 1u);
    EXPECT_TRUE(bar->colorChips()[0]->isOverridden());
    QString title;
    // The first click is answered with a rejection to show that opening and leaving the dialog
    // writes nothing.
    host.env.desktop.answerModal(int(QDialog::Rejected));
    click(bar->colorChips()[0]);
    EXPECT_TRUE(host.writes.empty());
    host.env.desktop.answerModal([&title](QDialog& shown) {
        auto& dialog = static_cast<StatisticsVisualColorDialog&>(shown);
        // The title is copied while the dialog is open, since the test cannot rely on the dialog
        // once it has been answered.
        title = dialog.windowTitle();
        dialog.show();
        click(dialog.colorField()->noneChip());
        click(dialog.saveButton());
        return dialog.result();
    });
    click(bar->colorChips()[0]);
    EXPECT_EQ(title, "Bar chart: Happy");
    // With its last entry gone, the whole override map is left out instead of being stored empty.
    EXPECT_FALSE(host.options()["visualStyles"][0].contains("itemColorOverrides"));
    EXPECT_EQ(host.options()["visualStyles"][1]["itemColorOverrides"]["a"], 4278255360u);
}

TEST(StatisticsSettingsSection, InMalayTheNotFilledItemKeepsItsLabelAndShowsTheMalayDefault) {
    TextSetInstaller texts;
    // The language is set before the host is built, so its widgets take the Malay texts. The
    // candidate and the stored label stay in English, which keeps saved data the same in either
    // language. Just the chip's caption shows the translated default.
    texts.use(test::localeOf(true));
    StatisticsHost host(connected("present"));
    QStringList offered;
    addItemAt(host, 0, &offered);
    EXPECT_EQ(offered.first(), "Not Filled");
    EXPECT_EQ(host.options()["breakdownItems"][0]["label"], "Not Filled");
    EXPECT_EQ(host.view()->breakdownChips()[0]->label()->caption(), "Belum Diisi");
    EXPECT_EQ(host.view()->breakdownChips()[0]->label()->title(), "Not Filled");
}

}  // namespace
}  // namespace statistics_settings_section_test
}  // namespace sk
