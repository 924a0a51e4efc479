/*
 * Checks the star choice settings behind transit cells: JSON documents with a list of options,
 * each with an id, a symbol and a label called "value". Empty settings are first replaced by
 * defaults, and others are normalised. Stored cells hold the symbol, so the later tests follow the
 * way from stored text to option id and back, from a document's default to a stored value, and
 * from an option id to mastery or absence.
 */
#include "domain/entities/transit/transit_star_choices.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_star_choices_test {
namespace {

using Language = TransitTableLanguage;

// Collects one member from each option in document order. The member must be present and a string
// in every option.
QStringList optionTexts(const Json& settings, const char* key) {
    QStringList texts;
    for (const Json& option : settings["options"])
        texts.append(QString::fromStdString(option[key].get<std::string>()));
    return texts;
}

// The language is fixed to English so that labels such as "Absent" match when the settings passed
// in are empty and the defaults take over.
TransitTable tableWith(Json subtopicSettings) {
    TransitTable table;
    table.tableLanguage = Language::english;
    table.subtopicStarChoiceSettings = std::move(subtopicSettings);
    return table;
}

TEST(TransitDefaults, SubtopicDocumentInBothLanguages) {
    const Json english = normalizeTransitSubtopicStarChoiceSettings(Json::object(), Language::english);
    const Json malay = normalizeTransitSubtopicStarChoiceSettings(Json::object(), Language::bahasaMelayu);
    EXPECT_EQ(
        optionTexts(english, "value"),
        (QStringList{QStringLiteral("Mastered"), QStringLiteral("Not Mastered"), QStringLiteral("Absent")}));
    EXPECT_EQ(optionTexts(malay, "value"),
              (QStringList{QStringLiteral("Menguasai"), QStringLiteral("Belum Menguasai"),
                           QStringLiteral("Tidak Hadir")}));
    // Labels differ by language but symbols do not, so a cell stored as "/" or "TH" matches the
    // same option in both.
    EXPECT_EQ(optionTexts(english, "symbol"), optionTexts(malay, "symbol"));
    EXPECT_EQ(optionTexts(english, "symbol"),
              (QStringList{QStringLiteral("/"), QString(), QStringLiteral("TH")}));
    // Compares the serialised text itself, so the order of members matters as well as their
    // values. The null defaultValue means that the document names no default option.
    EXPECT_EQ(dumpJson(english),
              QStringLiteral(R"({"options":[{"id":"subtopic-mastered","symbol":"/","value":"Mastered",)"
                             R"("outlineColorValue":4283215696},{"id":"subtopic-blank","symbol":"",)"
                             R"("value":"Not Mastered","outlineColorValue":4294198070},)"
                             R"({"id":"subtopic-absent","symbol":"TH","value":"Absent",)"
                             R"("outlineColorValue":4294940672}],"defaultValue":null,)"
                             R"("emptyOutlineColorValue":4288585374,"startOnFirstPage":true})"));
}

// The list runs from tp-6 down to tp-1 with the blank option last, and each label equals its
// symbol, so matching by either gives the same option.
TEST(TransitDefaults, TpDocumentRunsFromSixToBlank) {
    const Json tp = normalizeTransitTpStarChoiceSettings(Json::object());
    EXPECT_EQ(optionTexts(tp, "id"),
              (QStringList{QStringLiteral("tp-6"), QStringLiteral("tp-5"), QStringLiteral("tp-4"),
                           QStringLiteral("tp-3"), QStringLiteral("tp-2"), QStringLiteral("tp-1"),
                           QStringLiteral("tp-blank")}));
    EXPECT_EQ(optionTexts(tp, "value"), optionTexts(tp, "symbol"));
}

// The defaults replace an empty object as a whole and are not merged into a partial one: a single
// setting is enough to leave out the built-in options.
TEST(TransitDefaults, NonEmptySettingsAreNotTheTransitDefaults) {
    const Json settings = Json::parse(R"({"startOnFirstPage":false})");
    EXPECT_EQ(normalizeTransitSubtopicStarChoiceSettings(settings, Language::english)["startOnFirstPage"],
              false);
    EXPECT_FALSE(
        hasTransitStarChoiceId(normalizeTransitSubtopicStarChoiceSettings(settings, Language::english),
                               QStringLiteral("subtopic-mastered")));
}

// The entry 7 is not an object and is dropped, while the option without an id is given one. The
// default " / " is trimmed, matched to the option's symbol and replaced by that option's id, which
// then resolves back to "/".
TEST(TransitDefaults, NonEmptySettingsAreNormalisedAsStarChoices) {
    const Json settings =
        Json::parse(R"({"options":[{"symbol":"/","value":"Done"},7],"defaultValue":" / "})");
    const Json normalized = normalizeTransitTpStarChoiceSettings(settings);
    ASSERT_EQ(normalized["options"].size(), 1u);
    const Json& option = normalized["options"][0];
    EXPECT_FALSE(option["id"].get<std::string>().empty());
    EXPECT_EQ(normalized["defaultValue"], option["id"]);
    EXPECT_EQ(resolveTransitDefaultStoredValueFromSettings(normalized, QString()), QStringLiteral("/"));
    EXPECT_TRUE(normalized.contains("emptyOutlineColorValue"));
}

struct ResolveCase {
    const char* stored;
    // Empty when no option matches, which differs from matching the blank option.
    std::optional<const char*> id;
};

// Stored text is trimmed and compared with both symbols and labels, case included: "  TH " and
// "Absent" find the same option, but "th" finds none. An empty string is a real match, since the
// blank option has an empty symbol.
TEST(TransitStoredValues, ResolveToOptionIds) {
    const Json settings = defaultTransitSubtopicStarChoiceSettings(Language::english);
    const ResolveCase cases[] = {
        {"/", "subtopic-mastered"},   {"TH", "subtopic-absent"},
        {"  TH ", "subtopic-absent"}, {"Absent", "subtopic-absent"},
        {"", "subtopic-blank"},       {"Not Mastered", "subtopic-blank"},
        {"th", std::nullopt},         {"Mastered", "subtopic-mastered"},
    };
    for (const ResolveCase& c : cases) {
        const auto id = resolveTransitStarChoiceIdForStoredValue(settings, QString::fromUtf8(c.stored));
        if (c.id) {
            EXPECT_EQ(id, QString::fromUtf8(*c.id)) << c.stored;
        } else {
            EXPECT_FALSE(id.has_value()) << c.stored;
        }
    }
}

// Matched text becomes the option's symbol. Unmatched text is kept after trimming, so "  maybe "
// gives "maybe" and what the user had is not lost.
TEST(TransitStoredValues, Canonicalize) {
    const Json settings = defaultTransitSubtopicStarChoiceSettings(Language::english);
    EXPECT_EQ(canonicalizeTransitStoredChoiceValue(settings, QStringLiteral("Mastered")),
              QStringLiteral("/"));
    EXPECT_EQ(canonicalizeTransitStoredChoiceValue(settings, QStringLiteral(" TH  ")), QStringLiteral("TH"));
    EXPECT_EQ(canonicalizeTransitStoredChoiceValue(settings, QStringLiteral("  maybe ")),
              QStringLiteral("maybe"));
}

// The blank option, an unknown id and no id at all give the same empty text, so a caller who must
// tell them apart needs hasTransitStarChoiceId.
TEST(TransitStoredValues, FromOptionIds) {
    const Json tp = defaultTransitTpStarChoiceSettings();
    EXPECT_EQ(resolveTransitStoredValueFromStarChoiceId(tp, QStringLiteral("tp-4")), QStringLiteral("4"));
    EXPECT_EQ(resolveTransitStoredValueFromStarChoiceId(tp, QStringLiteral("tp-blank")), QString());
    EXPECT_EQ(resolveTransitStoredValueFromStarChoiceId(tp, QStringLiteral("tp-9")), QString());
    EXPECT_EQ(resolveTransitStoredValueFromStarChoiceId(tp, QString()), QString());
    EXPECT_EQ(resolveTransitStoredValueFromStarChoiceId(tp, std::nullopt), QString());
    EXPECT_FALSE(hasTransitStarChoiceId(tp, QString()));
    EXPECT_TRUE(hasTransitStarChoiceId(tp, QStringLiteral("tp-blank")));
}

TEST(TransitDefaultValues, FollowTheDocumentDefault) {
    // A table with nothing set resolves to the mastered symbol for subtopics but to blank for TP.
    EXPECT_EQ(resolveTransitDefaultSubtopicStoredValue(TransitTable{}), QStringLiteral("/"));
    EXPECT_EQ(resolveTransitDefaultTpStoredValue(TransitTable{}), QString());
    // A default may name its option by id, by label with spaces around it, or by symbol; all three
    // lead to the stored symbol "TH".
    for (const char* naming : {"subtopic-absent", " Absent ", "TH"}) {
        Json settings = defaultTransitSubtopicStarChoiceSettings(Language::english);
        settings["defaultValue"] = naming;
        EXPECT_EQ(resolveTransitDefaultSubtopicStoredValue(tableWith(settings)), QStringLiteral("TH"))
            << naming;
    }
    Json blank = defaultTransitSubtopicStarChoiceSettings(Language::english);
    // Spaces count as no default, even though the settings hold a blank option whose symbol is
    // empty.
    blank["defaultValue"] = "  ";
    EXPECT_FALSE(resolveTransitDefaultStarChoiceId(blank).has_value());
}

// A stored value is first resolved to an option id, and that id decides, so the symbol and the
// label give the same answer.
TEST(TransitMastery, FollowsTheOptionIds) {
    const TransitTable table = tableWith(Json::object());
    EXPECT_TRUE(isTransitStoredSubtopicMasteredValue(table, QStringLiteral("/")));
    EXPECT_TRUE(isTransitStoredSubtopicMasteredValue(table, QStringLiteral("Mastered")));
    EXPECT_FALSE(isTransitStoredSubtopicMasteredValue(table, QStringLiteral("TH")));
    EXPECT_TRUE(isTransitStoredSubtopicAbsentValue(table, QStringLiteral("TH")));

    Json renamed = defaultTransitSubtopicStarChoiceSettings(Language::english);
    // The first option is the mastered one. With another id it still has the symbol "/" and the
    // label "Mastered", yet neither counts as mastered any more.
    renamed["options"][0]["id"] = "done";
    EXPECT_FALSE(isTransitStoredSubtopicMasteredValue(tableWith(renamed), QStringLiteral("/")));
    EXPECT_FALSE(isTransitStoredSubtopicMasteredValue(tableWith(renamed), QStringLiteral("Mastered")));
}

}  // namespace
}  // namespace transit_star_choices_test
}  // namespace sk
