/*
 * Checks how stored star choice settings become usable options and how answers are matched against
 * them. Raw JSON goes through the normalizer, which fills in symbols and ids, drops entries that
 * are not maps and caps the list. Resolving an answer, paging the picker and choosing options for
 * statistics start from a settings map with an "options" list. Derived ids are compared with
 * literal hashes, so a change to the hashed text shows up here as a changed id.
 */
#include "domain/schema/class_selector/star_choices.h"

#include <QSet>

#include <gtest/gtest.h>

namespace sk {
namespace star_choices_test {
namespace {

using Option = ClassSelectorStarChoiceOption;

QList<Option> optionsOf(const char* json) {
    return normalizeClassSelectorStarChoiceOptions(Json::parse(json));
}

Json settingsWithDefaults() {
    Json options = Json::array();
    for (const Option& option : defaultClassSelectorStarChoiceOptions()) options.push_back(option.toMap());
    return Json{{"options", options}};
}

// With nonMapsEvery at 0 each entry is a map. Otherwise index 0 and its multiples become bare
// numbers: 50 entries with 5 give 10 numbers and 40 maps.
Json optionMaps(int count, int nonMapsEvery = 0) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        if (nonMapsEvery && i % nonMapsEvery == 0) {
            list.push_back(i);
        } else {
            list.push_back(Json{{"value", "V" + std::to_string(i)}});
        }
    }
    return list;
}

TEST(StarChoices, DefaultOptionsPassThroughUnchanged) {
    const Json stored = settingsWithDefaults()["options"];
    // Comparing text rather than parsed values pins the key order and the decimal form of the
    // colours too; 4281236786 is 0xFF2E7D32.
    EXPECT_EQ(
        stored.dump(),
        R"([{"id":"star-choice-1","symbol":"EX","value":"Excellent","outlineColorValue":4281236786},)"
        R"({"id":"star-choice-2","symbol":"OK","value":"On Track","outlineColorValue":4279592384},)"
        R"({"id":"star-choice-3","symbol":"NS","value":"Needs More Support","outlineColorValue":4291176488}])");
    Json written = Json::array();
    for (const Option& option : normalizeClassSelectorStarChoiceOptions(stored))
        written.push_back(option.toMap());
    EXPECT_EQ(written, stored);
}

TEST(StarChoices, MissingSymbolAndIdAreDerivedFromTheContent) {
    // The first three characters, "On ", are trimmed to "On". The hashed text ends in "|" because
    // the option has no colour, and twelve hex digits of the hash go into the id.
    const QList<Option> first = optionsOf(R"([{"value":"On Track"}])");
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].symbol, QStringLiteral("On"));
    EXPECT_EQ(first[0].id, QStringLiteral("star-9d0a7efb5089"));  // SHA-1 of "On Track|On|"
    // A blank id counts as missing, so it leads to the same derived id.
    EXPECT_EQ(optionsOf(R"([{"value":"On Track","id":"  "}])")[0].id, first[0].id);
    EXPECT_EQ(createClassSelectorStarChoiceId(0xFF0000FF, std::nullopt, QStringLiteral("Fine")),
              QStringLiteral("star-3ac95eca5c9c"));  // SHA-1 of "Fine|Fin|4278190335"
}

// An empty symbol is kept as it is, while null or blanks fall back to the value. Other text is cut
// to three user-visible characters: a thumbs-up with its skin tone counts as one, so "ab" still
// fits after it. An "icon:" name is trimmed but not cut.
TEST(StarChoices, SymbolNormalisation) {
    const struct {
        const char* item;
        const char* symbol;
    } rows[] = {
        {R"({"symbol":"","value":"Blank"})", ""},
        {R"({"symbol":null,"value":"Blank"})", "Bla"},
        {R"({"symbol":"  ","value":"Blank"})", "Bla"},
        {R"({"symbol":"Excellent"})", "Exc"},
        {R"({"symbol":" icon:star "})", "icon:star"},
        {R"({"symbol":"\uD83D\uDC4D\uD83C\uDFFDab"})",
         "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
         "ab"},
        {R"({"symbol":7})", "7"},
    };
    for (const auto& row : rows) {
        const QList<Option> options =
            normalizeClassSelectorStarChoiceOptions(Json::array({Json::parse(row.item)}));
        ASSERT_EQ(options.size(), 1);
        EXPECT_EQ(options[0].symbol, QString::fromUtf8(row.symbol)) << row.item;
    }
    // Trimming comes before the cut; cutting first would keep "  O" and end up with "O".
    EXPECT_EQ(deriveClassSelectorStarChoiceSymbol(QStringLiteral("  On Track")), QStringLiteral("On"));
}

// Ids are compared after trimming, so " a " repeats "a". The position in the hashed text counts
// from 0.
TEST(StarChoices, RepeatedIdIsDerivedFromIdPositionAndValue) {
    const QList<Option> options = optionsOf(R"([{"id":"a","value":"First"},{"id":" a ","value":"Second"}])");
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options[0].id, QStringLiteral("a"));
    EXPECT_EQ(options[1].id, QStringLiteral("star-0a62e82620cd"));  // SHA-1 of "a|1|Second"
}

TEST(StarChoices, RederivedIdIsCheckedAgainUntilUnique) {
    // The second option already holds the id the repeat of "a" at position 2 would get.
    const QList<Option> options =
        optionsOf(R"([{"id":"a"},{"id":"star-8023ddbcb3a4"},{"id":"a","value":"Second"}])");
    ASSERT_EQ(options.size(), 3);
    EXPECT_EQ(options[2].id, QStringLiteral("star-a0a64840c139"));
    EXPECT_EQ(optionsOf(R"([{"id":"a"},{"id":"star-8023ddbcb3a4"},{"id":"a","value":"Second"}])")[2].id,
              options[2].id);
}

TEST(StarChoices, SameContentTwiceGetsTwoIds) {
    // The first option keeps the id derived from its content. The later two collide with it and
    // are told apart by their positions, 1 and 2.
    const QList<Option> options = optionsOf(R"([{"value":"Good"},{"value":"Good"},{"value":"Good"}])");
    QSet<QString> ids;
    for (const Option& option : options) ids.insert(option.id);
    EXPECT_EQ(ids.size(), 3);
}

TEST(StarChoices, AtMost45OptionsAreKept) {
    EXPECT_EQ(normalizeClassSelectorStarChoiceOptions(optionMaps(50)).size(), 45);
    // Entries that are not maps do not use up the cap. Cutting to 45 entries first would leave 9
    // numbers among them and only 36 options.
    EXPECT_EQ(normalizeClassSelectorStarChoiceOptions(optionMaps(50, 5)).size(), 40);
    EXPECT_TRUE(normalizeClassSelectorStarChoiceOptions(Json("x")).isEmpty());
    EXPECT_TRUE(normalizeClassSelectorStarChoiceOptions(Json::array()).isEmpty());
}

TEST(StarChoices, ColoursAreReadLeniently) {
    const QList<Option> options =
        optionsOf(R"([{"value":"a","outlineColorValue":"#00FF00"},{"value":"b","outlineColorValue":"red"}])");
    EXPECT_EQ(options[0].outlineColorValue, 0xFF00FF00u);
    // An unreadable colour costs only the colour: the option stays, and its map leaves the key
    // out.
    EXPECT_FALSE(options[1].outlineColorValue.has_value());
    EXPECT_FALSE(options[1].toMap().contains("outlineColorValue"));
}

TEST(StarChoices, AnswersResolveByIdValueOrSymbol) {
    const Json settings = settingsWithDefaults();
    for (const Json& stored : {Json(" star-choice-2 "), Json("On Track"), Json("OK")}) {
        const auto option = resolveClassSelectorStarChoiceOption(settings, stored);
        ASSERT_TRUE(option.has_value()) << stored.dump();
        EXPECT_EQ(option->id, QStringLiteral("star-choice-2"));
    }
    // Empty text and null mean no answer.
    EXPECT_FALSE(resolveClassSelectorStarChoiceOption(settings, Json("")).has_value());
    EXPECT_FALSE(resolveClassSelectorStarChoiceOption(settings, Json()).has_value());
    EXPECT_EQ(resolveClassSelectorStarChoiceValueLabel(settings, Json("EX")), QStringLiteral("Excellent"));
    EXPECT_EQ(resolveClassSelectorStarChoiceSymbolLabel(settings, Json("Needs More Support")),
              QStringLiteral("NS"));
    EXPECT_FALSE(resolveClassSelectorStarChoiceSymbolLabel(settings, Json("nope")).has_value());
}

// Up to six options share one page; beyond that a page holds five, so 7 needs 2 pages and 11 needs
// 3. The count is capped at 45, which is why 60 also gives 9.
TEST(StarChoices, PickerPageCounts) {
    const std::pair<int, int> rows[] = {{-1, 0}, {0, 0}, {1, 1}, {6, 1}, {7, 2}, {11, 3}, {45, 9}, {60, 9}};
    for (const auto& [count, pages] : rows)
        EXPECT_EQ(classSelectorStarChoicesPageCount(count), pages) << count;
}

TEST(StarChoices, PickerOpensOnThePageOfTheAnswer) {
    Json settings{{"options", optionMaps(12)}};
    // With five to a page, index 11 falls on page 11 / 5 = 2 and index 4 on page 0, counting pages
    // from 0.
    EXPECT_EQ(classSelectorStarChoicesInitialPage(settings, Json("V11")), 2);
    EXPECT_EQ(classSelectorStarChoicesInitialPage(settings, Json("V4")), 0);
    EXPECT_EQ(classSelectorStarChoicesInitialPage(settings, Json()), 0);
    settings["startOnFirstPage"] = true;
    EXPECT_EQ(classSelectorStarChoicesInitialPage(settings, Json("V11")), 0);
}

// Both results are 6 for different reasons: the full scale has seven options and loses its blank
// one, while the scale that stops at 5 has six and keeps them, blank included.
TEST(StarChoices, StatisticsHideTheBlankOptionOfAOneToSixScale) {
    Json sixToOne = Json::array();
    for (int mark = 6; mark >= 1; --mark)
        sixToOne.push_back(Json{{"symbol", std::to_string(mark)}, {"value", ""}});
    sixToOne.push_back(Json{{"symbol", ""}, {"value", ""}});
    EXPECT_EQ(effectiveStatisticsStarChoiceOptionsFromSettings(Json{{"options", sixToOne}}).size(), 6);

    Json oneToFive = Json::array();
    for (int mark = 1; mark <= 5; ++mark)
        oneToFive.push_back(Json{{"symbol", std::to_string(mark)}, {"value", ""}});
    oneToFive.push_back(Json{{"symbol", ""}, {"value", ""}});
    EXPECT_EQ(effectiveStatisticsStarChoiceOptionsFromSettings(Json{{"options", oneToFive}}).size(), 6);
}

}  // namespace
}  // namespace star_choices_test
}  // namespace sk
