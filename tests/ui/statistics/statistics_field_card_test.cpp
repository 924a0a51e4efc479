/*
 * Follows a statistics field from its configuration to the finished card. Labels are resolved from
 * the configuration and the active language, a render model supplies the status, counts and
 * charts, and the body or card built from the two is then searched for its child widgets or drawn
 * to an image. The active language is shared state: each test that depends on it installs a text
 * set before it builds labels, because labels hold the texts of the language active at that
 * moment. The image tests likewise install a theme before they build or draw anything.
 */
#include "ui/statistics/statistics_field_card.h"

#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/statistics/statistics_chart_card.h"
#include "ui/statistics/statistics_chart_card_image.h"
#include "ui/statistics/statistics_chart_numbers.h"
#include "ui/statistics/statistics_field_body.h"
#include "ui/statistics/statistics_legend_chip.h"
#include "ui/fields/form_field_card_meta_row.h"
#include "ui/fields/form_field_more_info_button.h"
#include "ui/themed_reference_image.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChartView>

#include <gtest/gtest.h>

namespace sk {
namespace statistics_field_card_test {
namespace {

// The values add up to 30, the total that the ready model reports, so each share of the whole can
// be worked out from this list.
const QList<StatisticsChartEntry> kEntries = {{"p", "Present", 24, 0xFF43A047u},
                                              {"l", "Late", 4, 0xFFFB8C00u},
                                              {"a", "Absent", 2, 0xFFE53935u}};

// Starts from the default style of the kind and replaces the two name settings, so a test states
// just what it is about. Without an override the chart falls back to the name from the labels.
StatisticsVisualStyleConfig styleOf(StatisticsVisualStyleKind kind, bool showChartName,
                                    std::optional<QString> nameOverride = std::nullopt) {
    StatisticsVisualStyleConfig style = defaultStatisticsVisualStyle(kind);
    style.showChartName = showChartName;
    style.chartNameOverride = std::move(nameOverride);
    return style;
}

// Builds a model as if the answers had been counted already: fixed totals, one breakdown row per
// entry and one chart per style. An empty style list gives a ready model without charts.
StatisticsRenderModel readyModel(QList<StatisticsVisualStyleConfig> styles) {
    StatisticsRenderModel model;
    model.status = StatisticsRenderStatus::ready;
    model.totalCount = 30;
    model.filledCount = 28;
    model.notFilledCount = 2;
    model.metrics = {{"Total", "30", std::nullopt}, {"Filled", "28", 0xFF43A047u}, {"Not filled", "2", 0xFFE53935u}};
    // The breakdown holds whole counts, so the cast loses nothing for 24, 4 and 2.
    for (const StatisticsChartEntry& entry : kEntries)
        model.breakdown.append({entry.itemId, entry.label, int(entry.value), entry.colorValue});
    for (const StatisticsVisualStyleConfig& style : styles) {
        QList<StatisticsChartEntry> entries = kEntries;
        // A chart of percentages shows each row's share of all counted answers.
        if (style.showPercentage) {
            // Works on this chart's own copy, so charts of counts in the same model keep theirs.
            // The value is a double, which keeps the fraction: 24, 4 and 2 become 80, 13.33 and
            // 6.67.
            for (StatisticsChartEntry& entry : entries) entry.value = entry.value * 100 / 30;
        }
        model.visuals.append({style, entries});
    }
    return model;
}

// Leaves the counts, breakdown and charts at their defaults, as a body that shows a status text
// has no use for them.
StatisticsRenderModel modelWithStatus(StatisticsRenderStatus status, const char* message = "") {
    StatisticsRenderModel model;
    model.status = status;
    model.message = QString::fromUtf8(message);
    return model;
}

StatisticsFieldCard::Head head(const char* title = "Attendance summary", std::optional<QString> description = std::nullopt) {
    return {QString::fromUtf8(title), std::move(description), 4, QStringLiteral("Counts today's answers.")};
}

QStringList chartTitles(const QWidget& widget) {
    QStringList titles;
    // A chart without a title still adds an entry, so the list keeps one position per chart and a
    // missing title can be told from an empty one.
    for (const StatisticsChartCard* card : widget.findChildren<StatisticsChartCard*>())
        titles << card->title().value_or(QStringLiteral("<none>"));
    return titles;
}

TEST(StatisticsFieldLabelsTest, OverridesTrimmedReplaceTheTextsOfTheActiveLanguage) {
    TextSetInstaller texts;
    StatisticsFieldConfig config;
    // Spaces around an override are cut off, while one made of spaces alone counts as not given
    // and leaves the language's own text in place.
    config.summaryTitleOverride = QStringLiteral("  Today  ");
    config.breakdownTitleOverride = QStringLiteral("   ");
    for (const bool malay : {false, true}) {
        texts.use(test::localeOf(malay));
        // Built anew after every switch of language; labels made before the switch would still
        // hold the earlier texts.
        const StatisticsFieldLabels labels = StatisticsFieldLabels::fromConfig(config);
        EXPECT_EQ(labels.summaryTitle, "Today");
        EXPECT_EQ(labels.breakdownTitle, malay ? "Pecahan" : "Breakdown");
        EXPECT_EQ(labels.chartsTitle, malay ? "Carta" : "Charts");
        EXPECT_EQ(labels.barChartName, malay ? "Carta bar" : "Bar chart");
        EXPECT_EQ(labels.pieChartName, malay ? "Carta pai" : "Pie chart");
        EXPECT_EQ(labels.notConnectedText,
                  malay ? "TIDAK DISAMBUNGKAN KEPADA MANA-MANA MEDAN" : "NOT CONNECTED TO ANY FIELD");
    }
}

TEST(StatisticsFieldBodyTest, EachStatusShowsItsTextOnlyTheNotConnectedOneInTheLanguage) {
    TextSetInstaller texts;
    // The messages in the models are English, so Malay on screen shows that the body picks the
    // text by status and language and does not copy the message.
    texts.use(AppLocale::bahasaMelayu);
    const StatisticsFieldLabels labels = StatisticsFieldLabels::fromConfig({});
    struct Case {
        StatisticsRenderStatus status;
        const char* message;
        const char* shown;
    };
    for (const Case& row :
         {Case{StatisticsRenderStatus::notConnected, "NOT CONNECTED TO ANY FIELD", "TIDAK DISAMBUNGKAN KEPADA MANA-MANA MEDAN"},
          Case{StatisticsRenderStatus::noStudents, "Select a class to view statistics.", "Pilih kelas untuk melihat statistik."},
          Case{StatisticsRenderStatus::incompatibleSource,
               "Statistics supports only the current Fields List or Class Selector format.",
               "Statistik hanya menyokong format Senarai Medan atau Pemilih Kelas semasa."}}) {
        const StatisticsFieldBody body(modelWithStatus(row.status, row.message), labels);
        EXPECT_EQ(body.statusText(), row.shown);
        EXPECT_TRUE(body.findChildren<StatisticsChartCard*>().isEmpty());
    }
    // A ready model has no status text, even when it brings no charts to show.
    EXPECT_EQ(StatisticsFieldBody(readyModel({}), labels).statusText(), "");
}

TEST(StatisticsFieldBodyTest, AChartShowsItsNameOnlyWhenAskedAndABlankOverrideGivesTheNameInTheLanguage) {
    TextSetInstaller texts;
    // The four charts cover a blank override, no override, a name switched off and an override
    // with spaces around it. The first two take the language's name, the third has no title, and
    // the last reads "Share" in both languages.
    const StatisticsRenderModel model =
        readyModel({styleOf(StatisticsVisualStyleKind::barChart, true, QStringLiteral("  ")),
                    styleOf(StatisticsVisualStyleKind::pieChart, true), styleOf(StatisticsVisualStyleKind::barChart, false),
                    styleOf(StatisticsVisualStyleKind::pieChart, true, QStringLiteral(" Share "))});
    for (const bool malay : {false, true}) {
        texts.use(test::localeOf(malay));
        const StatisticsFieldBody body(model, StatisticsFieldLabels::fromConfig({}));
        EXPECT_EQ(chartTitles(body), malay ? (QStringList{"Carta bar", "Carta pai", "<none>", "Share"})
                                           : (QStringList{"Bar chart", "Pie chart", "<none>", "Share"}));
    }
}

TEST(StatisticsFieldBodyTest, APieOfZerosSaysNoChartDataInBothLanguagesAndItsLegendListsEveryEntry) {
    TextSetInstaller texts;
    StatisticsRenderModel model = readyModel({styleOf(StatisticsVisualStyleKind::pieChart, true)});
    // Zeroes the chart's entries and leaves the counts and breakdown alone, so the message must
    // come from the chart's own values.
    for (StatisticsChartEntry& entry : model.visuals[0].entries) entry.value = 0;
    for (const bool malay : {false, true}) {
        texts.use(test::localeOf(malay));
        const StatisticsFieldBody body(model, StatisticsFieldLabels::fromConfig({}));
        QStringList accessible;
        // The message is looked up by accessible name, which finds it without knowing the type of
        // the widget that shows it.
        for (const QWidget* child : body.findChildren<QWidget*>()) accessible << child->accessibleName();
        EXPECT_TRUE(accessible.contains("No chart data")) << malay;
        EXPECT_TRUE(body.findChildren<QChartView*>().isEmpty());
        QStringList chips;
        for (const StatisticsLegendChip* chip : body.findChildren<StatisticsLegendChip*>()) chips << chip->text();
        // The chips carry plain numbers because this style keeps percentages off; the legend stays
        // complete although there is no ring to draw.
        EXPECT_EQ(chips, (QStringList{"Present: 0", "Late: 0", "Absent: 0"}));
    }
}

TEST(StatisticsChartScaleTest, PercentagesScaleTheAxisAndLabelTheBarsWithOneDecimal) {
    const QList<StatisticsChartEntry> shares = {{"a", "Yes", 66.67, std::nullopt}, {"b", "No", 33.33, std::nullopt}};
    // The axis takes the values as they are, percentages or counts: 66.67 + 1 = 67.67, and a
    // quarter of that brought up to a whole number is 17.
    const StatisticsBarScale scale = statisticsBarScale(shares);
    EXPECT_EQ(scale.step, 17);
    EXPECT_NEAR(scale.top, 67.67, 1e-9);
    EXPECT_EQ(formatChartDisplayValue(true, shares[0].value), "66.7%");
    EXPECT_EQ(formatChartDisplayValue(true, shares[1].value), "33.3%");
    // The width jumps from 64 to 84 somewhere above 12 and no later than 13, and it stays at 84
    // beyond that instead of growing with the argument.
    EXPECT_EQ(statisticsBottomLabelWidth(12), 64);
    EXPECT_EQ(statisticsBottomLabelWidth(13), 84);
    EXPECT_EQ(statisticsBottomLabelWidth(13.5), 84);
}

TEST(StatisticsFieldCardTest, OnlyTheMoreInfoButtonIsReachedWithTab) {
    StatisticsFieldCard card(head(), readyModel(defaultStatisticsVisualStyles()), StatisticsFieldLabels::fromConfig({}));
    // Lets the card be shown and laid out without a window on the screen; the visibility test
    // below needs a shown card.
    card.setAttribute(Qt::WA_DontShowOnScreen);
    card.show();
    FormFieldMoreInfoButton* moreInfo = card.headRow()->moreInfoButton();
    ASSERT_NE(moreInfo, nullptr);
    EXPECT_TRUE(moreInfo->trigger()->focusPolicy() & Qt::TabFocus);
    for (QWidget* child : card.findChildren<QWidget*>()) {
        // The button's own popover takes the focus only while it is open.
        if (child == moreInfo || moreInfo->isAncestorOf(child)) continue;
        // Children that are hidden within the card may keep a Tab policy, as the focus cannot
        // reach them until they are shown.
        EXPECT_FALSE((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(&card))
            << child->metaObject()->className();
    }
}

// The card as a form shows it, at a form's width, against its reference in each look.
QImage shotOf(QWidget& widget, int width) {
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    // The height of 100 is provisional. The height that fits depends on the width and on a layout
    // that has been set up, so it is asked for after the widget is shown.
    widget.resize(width, 100);
    widget.show();
    // heightForWidth gives -1 for a widget whose layout does not depend on its width, and the size
    // hint then supplies the height.
    widget.resize(width, widget.heightForWidth(width) > 0 ? widget.heightForWidth(width) : widget.sizeHint().height());
    // Layout and paint requests travel through the event loop, and handling them can post further
    // ones, which the second pass picks up before the picture is taken.
    QApplication::processEvents();
    QApplication::processEvents();
    return widget.grab().toImage();
}

TEST(StatisticsFieldCardTest, LooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        // Lives for one pass of the loop and must exist before the cards are built and drawn, so
        // that both take the colours of this look.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        StatisticsVisualStyleConfig pie = styleOf(StatisticsVisualStyleKind::pieChart, true);
        // Puts counts and percentages side by side in one picture: the bars show 24, 4 and 2, the
        // ring 80%, 13.3% and 6.7%.
        pie.showPercentage = true;
        StatisticsFieldCard ready(head("Attendance summary", QStringLiteral("This week's register.")),
                                  readyModel({styleOf(StatisticsVisualStyleKind::barChart, true), pie}),
                                  StatisticsFieldLabels::fromConfig({}));
        EXPECT_TRUE(test::matchesThemedReference(shotOf(ready, 560), "statistics_field_card_ready", look.dark, look.malay))
            << test::lookName(look);
        StatisticsFieldCard notConnected(head("Attendance summary"), modelWithStatus(StatisticsRenderStatus::notConnected),
                                         StatisticsFieldLabels::fromConfig({}));
        EXPECT_TRUE(test::matchesThemedReference(shotOf(notConnected, 560), "statistics_field_card_not_connected",
                                                 look.dark, look.malay))
            << test::lookName(look);
    }
}

// Draws a chart straight to an image, with no card widget created by the test. 480 logical pixels
// at a ratio of 2 make 960 real ones, and the image must carry that ratio so it is later painted
// at its logical size. The chart shows no name, and the reference is chosen by theme alone.
TEST(StatisticsChartCardImageTest, ACardDrawnOffScreenHasTheWidthAndRatioAskedAndLooksAsItsReference) {
    for (const bool dark : {false, true}) {
        const test::InstalledTheme theme(dark);
        StatisticsVisualDisplay visual{styleOf(StatisticsVisualStyleKind::barChart, false), kEntries};
        const QImage image = drawStatisticsChartCard(visual, StatisticsChartCardOptions::forExport(),
                                                     StatisticsChartLook::installed(), 480, 2);
        EXPECT_EQ(image.width(), 960);
        EXPECT_EQ(image.devicePixelRatio(), 2);
        EXPECT_TRUE(test::matchesThemedReference(image, "statistics_chart_card_image", dark)) << dark;
    }
}

}  // namespace
}  // namespace statistics_field_card_test
}  // namespace sk
