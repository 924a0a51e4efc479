/*
 * Checks how the configuration of a statistics field is read from stored options, repaired and
 * written back. Reading fills gaps with defaults, puts metrics and charts into a fixed set and
 * order, and gives breakdown rows unique ids and consecutive positions. Most damage is tolerated,
 * but certain wrong values fail the whole read. Configurations edited in memory regain the same
 * rules through normalized(). Many tests compare the dumped text, so key order and omitted keys
 * are part of what is checked.
 */
#include "domain/schema/statistics/statistics_field_config.h"

#include <gtest/gtest.h>

namespace sk {
namespace statistics_field_config_test {
namespace {

using Config = StatisticsFieldConfig;
using Metric = StatisticsSummaryMetricKind;

// A failed read is reported with its input, and the default configuration is returned so that
// value() is not taken from a failure.
Config read(const char* json) {
    const auto result = extractStatisticsFieldConfig(Json::parse(json));
    EXPECT_TRUE(result.isSuccess()) << json;
    return result.isSuccess() ? result.value() : Config();
}

QStringList idsOf(const QList<StatisticsBreakdownItemConfig>& items) {
    QStringList ids;
    for (const auto& item : items) ids.append(item.id);
    return ids;
}

// This is the exact written form of an untouched configuration, including key order. Colours are
// unsigned 32-bit numbers with the alpha in the top byte, so they do not fit a signed 32-bit
// integer.
constexpr const char* kDefaultOptions =
    R"({"version":1,"summaryMetrics":[)"
    R"({"kind":"total","enabled":true,"colorValue":4279592384},)"
    R"({"kind":"notFilled","enabled":false,"colorValue":4286091420},)"
    R"({"kind":"average","enabled":true,"colorValue":4285143962},)"
    R"({"kind":"majority","enabled":true,"colorValue":4281236786},)"
    R"({"kind":"minority","enabled":false,"colorValue":4291176488},)"
    R"({"kind":"minimum","enabled":false,"colorValue":4293880832},)"
    R"({"kind":"maximum","enabled":false,"colorValue":4278223759}],)"
    R"("breakdownItems":[],"visualStyles":[)"
    R"({"kind":"barChart","enabled":true,"showLegend":true,"showLabels":true,"showPercentage":false,)"
    R"("showChartName":false,"height":220},)"
    R"({"kind":"pieChart","enabled":false,"showLegend":true,"showLabels":true,"showPercentage":false,)"
    R"("showChartName":false,"height":220}]})";

// Four routes must meet in the same text: empty options, a default-constructed configuration, the
// default text read again, and options that are a list and not a map.
TEST(StatisticsFieldConfig, EmptyOptionsRoundTripAsTheDefault) {
    const Config config = read("{}");
    EXPECT_EQ(config.summaryMetrics.size(), 7);
    EXPECT_EQ(config.visualStyles.size(), 2);
    EXPECT_FALSE(config.sourceFieldId);
    EXPECT_EQ(config.toMap().dump(), kDefaultOptions);
    EXPECT_EQ(Config().toMap().dump(), kDefaultOptions);
    EXPECT_EQ(read(kDefaultOptions).toMap().dump(), kDefaultOptions);
    EXPECT_EQ(read("[1,2]").toMap().dump(), kDefaultOptions);
}

// An empty list means the defaults, not "show nothing". A value that is no list counts as empty,
// and so does a list whose entries are no maps. The version 1.9 is cut down to 1.
TEST(StatisticsFieldConfig, MissingOrDamagedListsGiveTheirDefaults) {
    const char* rows[] = {
        R"({"summaryMetrics":[],"breakdownItems":[],"visualStyles":[]})",
        R"({"summaryMetrics":"all","breakdownItems":{"a":1},"visualStyles":7})",
        R"({"summaryMetrics":[1,"x",null],"breakdownItems":[1,"x",null],"visualStyles":[[],true]})",
        R"({"version":1.9})",
    };
    for (const char* options : rows) EXPECT_EQ(read(options).toMap().dump(), kDefaultOptions) << options;
}

// The later entry replaces the earlier one and the default as a whole. Average therefore ends up
// without a colour, because the entry names none, while the untouched total keeps its default
// colour.
TEST(StatisticsFieldConfig, TheLastMetricOfAKindWins) {
    const Config config = read(R"({"summaryMetrics":[{"kind":"average","enabled":true},)"
                               R"({"kind":"average","enabled":false,"labelOverride":" Mean "}]})");
    ASSERT_EQ(config.summaryMetrics.size(), 7);
    // Metrics stand in a fixed order whatever the stored order was, and average is the third of
    // the seven.
    const auto& average = config.summaryMetrics[2];
    EXPECT_EQ(average.kind, Metric::average);
    EXPECT_FALSE(average.enabled);
    EXPECT_FALSE(average.colorValue);
    EXPECT_EQ(average.toMap().dump(), R"({"kind":"average","enabled":false,"labelOverride":"Mean"})");
    EXPECT_EQ(config.summaryMetrics[0].toMap().dump(),
              R"({"kind":"total","enabled":true,"colorValue":4279592384})");
}

// Because "median" is read as total, it is a second entry for the same kind and wins as the later
// one, turning total off.
TEST(StatisticsFieldConfig, AnUnknownMetricKindReadsAsTotalAndReplacesTheStoredTotal) {
    const Config unknown = read(R"({"summaryMetrics":[{"kind":"total","enabled":true},)"
                                R"({"kind":"median","enabled":false,"colorValue":"#102030"}]})");
    EXPECT_EQ(unknown.summaryMetrics[0].kind, Metric::total);
    EXPECT_FALSE(unknown.summaryMetrics[0].enabled);
    // Six hex digits carry no alpha, so the colour becomes fully opaque.
    EXPECT_EQ(unknown.summaryMetrics[0].colorValue, 0xFF102030u);

    // Kind names are not trimmed. The padded name is unknown and its label lands on total, while
    // the real average keeps its defaults.
    const Config padded = read(R"({"summaryMetrics":[{"kind":" average ","labelOverride":"Padded"}]})");
    EXPECT_EQ(padded.summaryMetrics[0].labelOverride, QStringLiteral("Padded"));
    EXPECT_TRUE(padded.summaryMetrics[2].enabled);
    EXPECT_FALSE(padded.summaryMetrics[2].labelOverride);
}

// Heights are kept between 160 and 320, so 500 becomes 320 and 100.9 becomes 160, with 220 used
// when none is given. An unusable showLabels keeps its default true, but enabled given as text
// reads as false. Colour overrides are filtered one by one: "red", -1 and "NaN" are dropped, while
// "#FF0000" is kept as 4294901760, which is 0xFF with pure red.
TEST(StatisticsFieldConfig, ChartStylesAreReadLenientlyWithTheHeightClamped) {
    const struct {
        const char* style;
        const char* written;
    } rows[] = {
        {R"({"kind":"pieChart"})",
         R"({"kind":"pieChart","enabled":false,"showLegend":true,"showLabels":true,"showPercentage":false,)"
         R"("showChartName":false,"height":220})"},
        {R"({"kind":"barChart","enabled":true,"height":500})",
         R"({"kind":"barChart","enabled":true,"showLegend":true,"showLabels":true,"showPercentage":false,)"
         R"("showChartName":false,"height":320})"},
        {R"({"height":100.9,"enabled":"true","showLegend":false,"showLabels":0,"showPercentage":true,)"
         R"("showChartName":true,"chartNameOverride":"  ","itemColorOverrides":{"a":"#FF0000","b":"red",)"
         R"("c":-1,"d":4278190335,"e":"NaN"}})",
         R"({"kind":"barChart","enabled":false,"showLegend":false,"showLabels":true,"showPercentage":true,)"
         R"("showChartName":true,"height":160,"itemColorOverrides":{"a":4294901760,"d":4278190335}})"},
        {R"({"kind":"pieChart","chartNameOverride":" Share ","itemColorOverrides":[1]})",
         R"({"kind":"pieChart","enabled":false,"showLegend":true,"showLabels":true,"showPercentage":false,)"
         R"("showChartName":false,"chartNameOverride":"Share","height":220})"},
    };
    for (const auto& row : rows) {
        const auto style = StatisticsVisualStyleConfig::fromMap(Json::parse(row.style));
        ASSERT_TRUE(style.isSuccess()) << row.style;
        EXPECT_EQ(style.value().toMap().dump(), row.written) << row.style;
    }
    // A missing kind means a bar chart, which is enabled by default. A pie chart without the key
    // is disabled, as the first row shows.
    EXPECT_TRUE(StatisticsVisualStyleConfig::fromMap(Json::object()).value().enabled);
}

// Numeric fields are strict: "300" is text and is not converted. An empty map among the breakdown
// items is an error too, whereas entries that are no maps are skipped.
TEST(StatisticsFieldConfig, ANumberOfTheWrongKindFailsTheWholeRead) {
    const struct {
        const char* options;
        const char* error;
    } rows[] = {
        {R"({"version":"1"})", R"("version" must be a number)"},
        {R"({"visualStyles":[{"kind":"barChart","height":"300"}]})", R"("height" must be a number)"},
        {R"({"visualStyles":[{"height":"Infinity"}]})", R"("height" must be a number)"},
        {R"({"breakdownItems":[{"id":"a","sortOrder":"NaN"}]})", R"("sortOrder" must be a number)"},
        {R"({"breakdownItems":[{"id":"a"},{}]})", R"("breakdownItems" must be a list without empty maps)"},
    };
    for (const auto& row : rows) {
        const auto result = extractStatisticsFieldConfig(Json::parse(row.options));
        // The assertion stops the test here, so error() is not asked of a successful result.
        ASSERT_TRUE(result.isFailure()) << row.options;
        EXPECT_EQ(toText(result.error()), QString::fromUtf8(row.error));
    }
}

// The first item shows the lenient side: the number 7 becomes the id "7", the unknown kind becomes
// sourceValue, and "false" as text leaves the row enabled. The key " A " keeps its spaces, since
// it has to match a source value exactly as stored. The sort orders 3.7 and 5 are replaced by the
// positions 0 and 1.
TEST(StatisticsFieldConfig, BreakdownItemsReadWithTheirDefaults) {
    const Config config =
        read(R"({"breakdownItems":[{"id":7,"kind":"other","sourceValueKey":" A ",)"
             R"("enabled":"false","colorValue":"0x00FF00","sortOrder":3.7},)"
             R"({"id":"nf","kind":"notFilled","label":" Missing ","enabled":false,"sortOrder":5}]})");
    ASSERT_EQ(config.breakdownItems.size(), 2);
    EXPECT_EQ(
        config.breakdownItems[0].toMap().dump(),
        R"({"id":"7","kind":"sourceValue","sourceValueKey":" A ","label":"","enabled":true,"sortOrder":0,)"
        R"("colorValue":4278255360})");
    EXPECT_EQ(config.breakdownItems[1].toMap().dump(),
              R"({"id":"nf","kind":"notFilled","label":" Missing ","enabled":false,"sortOrder":1})");
    // The selection text joins the kind and the untrimmed key with a colon, and nothing follows
    // the colon when there is no key.
    EXPECT_EQ(config.breakdownItems[0].selection(), QStringLiteral("sourceValue: A "));
    EXPECT_EQ(config.breakdownItems[1].selection(), QStringLiteral("notFilled:"));
}

// Ids are trimmed before they are compared, so " a " and "a" are one row. A missing or blank id is
// made from the row's position in the stored list. In the second case the generated
// statistics-breakdown-1 collides with a stored one, leaving two rows. In the third the skipped
// text still takes up position 0 or 1 in the count, so the last row's number depends on how
// skipped entries are counted.
TEST(StatisticsFieldConfig, BreakdownIdsAreTrimmedAndUnique) {
    const struct {
        const char* items;
        QStringList ids;
    } rows[] = {
        {R"([{"id":" a ","label":"first"},{"id":"a","label":"second"}])", {"a"}},
        {R"([{"label":"x"},{"id":" "},{"id":"statistics-breakdown-1"}])",
         {"statistics-breakdown-0", "statistics-breakdown-1"}},
        {R"([{"id":"a"},"skipped",{"label":"no id"}])", {"a", "statistics-breakdown-1"}},
    };
    for (const auto& row : rows) {
        const std::string options = std::string(R"({"breakdownItems":)") + row.items + "}";
        const Config config = read(options.c_str());
        EXPECT_EQ(idsOf(config.breakdownItems), row.ids) << row.items;
    }
}

// A chart's colour override names a row by id, so a row stored without one must get the same
// id on every read.
TEST(StatisticsFieldConfig, ARowWithoutAnIdKeepsItsColourOverrideAcrossReads) {
    const char* options = R"({"breakdownItems":[{"kind":"notFilled"},{"sourceValueKey":"A"}],)"
                          R"("visualStyles":[{"kind":"barChart","enabled":true,)"
                          R"("itemColorOverrides":{"statistics-breakdown-1":4278190335}}]})";
    const Config first = read(options);
    const Config second = read(options);
    EXPECT_EQ(idsOf(first.breakdownItems), idsOf(second.breakdownItems));
    // The row without an id is second in the list, so it gets number 1, the key used by the stored
    // override.
    EXPECT_EQ(first.breakdownItems[1].id, QStringLiteral("statistics-breakdown-1"));
    EXPECT_TRUE(first.visualStyles[0].itemColorOverrides.contains(first.breakdownItems[1].id));
    // Writing stores the generated id explicitly, so a further read and write changes nothing. The
    // temporary text behind c_str() lives until the whole expression ends.
    EXPECT_EQ(read(first.toMap().dump().c_str()).toMap().dump(), first.toMap().dump());
}

// Second and third share the sort order 2 and keep their stored sequence, so the sort has to be
// stable. Afterwards the values 2, 2 and 5 are replaced by 0, 1 and 2.
TEST(StatisticsFieldConfig, RowsAreOrderedBySortOrderAndRenumbered) {
    const Config config = read(R"({"breakdownItems":[{"id":"first","sortOrder":5},)"
                               R"({"id":"second","sortOrder":2},{"id":"third","sortOrder":2}]})");
    EXPECT_EQ(idsOf(config.breakdownItems), (QStringList{"second", "third", "first"}));
    for (int position = 0; position < config.breakdownItems.size(); ++position)
        EXPECT_EQ(config.breakdownItems[position].sortOrder, position);
}

// The source id and the frozen label are written back untouched, even when blank. Only the title
// overrides are trimmed and left out when nothing remains, and the number 5 is accepted as the
// text "5".
TEST(StatisticsFieldConfig, TitlesAreWrittenTrimmedAndOnlyWhenNotBlank) {
    const Config config = read(R"({"sourceFieldId":" src ","frozenSourceLabel":"  ",)"
                               R"("summaryTitleOverride":"   ","breakdownTitleOverride":" Rows ",)"
                               R"("chartsTitleOverride":5})");
    const Json written = config.toMap();
    EXPECT_EQ(written["sourceFieldId"], " src ");
    EXPECT_EQ(written["frozenSourceLabel"], "  ");
    EXPECT_FALSE(written.contains("summaryTitleOverride"));
    EXPECT_EQ(written["breakdownTitleOverride"], "Rows");
    EXPECT_EQ(written["chartsTitleOverride"], "5");
    EXPECT_FALSE(read(written.dump().c_str()).summaryTitleOverride);
    const std::vector<std::string> keys = {"version",
                                           "sourceFieldId",
                                           "frozenSourceLabel",
                                           "breakdownTitleOverride",
                                           "chartsTitleOverride",
                                           "summaryMetrics",
                                           "breakdownItems",
                                           "visualStyles"};
    std::vector<std::string> writtenKeys;
    // Iteration follows insertion order, so this compares the order of the written keys as well as
    // their presence.
    for (const auto& [key, value] : written.items()) writtenKeys.push_back(key);
    EXPECT_EQ(writtenKeys, keys);
}

// The copy breaks several rules at once: six metrics and the bar chart are missing, a height is
// too large, one row has no id and the rows are out of order.
TEST(StatisticsFieldConfig, NormalizedRestoresTheInvariantsOfAnEditedCopy) {
    Config config = read("{}");
    config.summaryMetrics = {{Metric::maximum, true, std::nullopt, std::nullopt}};
    // The braces copy the pie chart before the old list is replaced, so the element outlives its
    // former list.
    config.visualStyles = {config.visualStyles[1]};
    config.visualStyles[0].height = 500;
    config.breakdownItems = {
        {"", StatisticsBreakdownItemKind::notFilled, std::nullopt, "", true, std::nullopt, 9},
        {"b", StatisticsBreakdownItemKind::sourceValue, "B", "", true, std::nullopt, 1}};
    const Config normalized = config.normalized();
    ASSERT_EQ(normalized.summaryMetrics.size(), 7);
    EXPECT_TRUE(normalized.summaryMetrics[6].enabled);
    // The supplied maximum is kept as it is, without borrowing the default colour. Only the kinds
    // that are missing get default entries.
    EXPECT_FALSE(normalized.summaryMetrics[6].colorValue);
    ASSERT_EQ(normalized.visualStyles.size(), 2);
    EXPECT_EQ(normalized.visualStyles[0].kind, StatisticsVisualStyleKind::barChart);
    EXPECT_EQ(normalized.visualStyles[1].height, 320);
    // The row without an id is numbered 0 from its place before sorting, and its sort order 9 then
    // moves it behind b.
    EXPECT_EQ(idsOf(normalized.breakdownItems), (QStringList{"b", "statistics-breakdown-0"}));
}

// Parsing gives an empty result for padded, absent or null names. The fallbacks to total and to
// the other defaults therefore belong to the map readers, not to these functions.
TEST(StatisticsKinds, NamesParseOnlyExactly) {
    EXPECT_EQ(parseStatisticsSummaryMetricKind(QStringLiteral("notFilled")), Metric::notFilled);
    EXPECT_FALSE(parseStatisticsSummaryMetricKind(QStringLiteral(" total ")));
    EXPECT_FALSE(parseStatisticsSummaryMetricKind(std::nullopt));
    EXPECT_EQ(parseStatisticsBreakdownItemKind(QStringLiteral("notFilled")),
              StatisticsBreakdownItemKind::notFilled);
    EXPECT_FALSE(parseStatisticsVisualStyleKind(QString()));
    EXPECT_EQ(toText(StatisticsVisualStyleKind::barChart),
              QStringLiteral("StatisticsVisualStyleKind.barChart"));
    EXPECT_EQ(toText(Metric::minority), QStringLiteral("StatisticsSummaryMetricKind.minority"));
}

}  // namespace
}  // namespace statistics_field_config_test
}  // namespace sk
