/*
 * Checks how typed members are read from JSON when they are present, missing, null or of the wrong
 * kind. A table of kinds drives one parameterised test, which puts each kind through the lenient,
 * the reporting and the strict policy. The kinds return different types, so their answers are
 * turned into JSON to be compared in one way. The remaining tests cover the wording of errors,
 * fallbacks, paths of list items and plain member lookup.
 */
#include "domain/common/json_reader.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace sk {
namespace json_reader_test {
namespace {

// What one kind's reader gives for the member "value", as JSON (null: absent).
using ReadKind = std::function<Json(const JsonReader&)>;

// Serves the types that Json takes directly. For QString and Timestamp the overloads below win,
// since a non-template function is preferred when both match equally well.
template <typename T>
Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json();
}

Json orNull(const std::optional<QString>& text) { return text ? Json(text->toStdString()) : Json(); }

// Goes through ISO text, so a time that was read is a JSON string and an absent one is null.
Json orNull(const std::optional<Timestamp>& time) {
    return time ? Json(time->toIso8601().toStdString()) : Json();
}

// One kind of member, with the call that reads it and the words expected when the member does not
// fit. A new row is run through all the policies without further code.
struct KindRow {
    const char* kind;
    ReadKind read;
    Json wrongKind;        // a member of another kind than the reader asks for
    const char* expected;  // "a text"... as the reports and errors name it
};

// GoogleTest finds this by its name and parameter type. Without it, a failing case would print the
// raw bytes of the row.
void PrintTo(const KindRow& row, std::ostream* out) { *out << row.kind; }

// The wrong values for flag, integer and real are texts that look right, such as "12", so a reader
// that converted them would fail. A time is stored as text, hence "a text" in its row. A list has
// no absent state, so its row compares the number of items, which is 0 when nothing was read.
const KindRow kinds[] = {
    {"text", [](const JsonReader& r) { return orNull(r.text("value")); }, 5, "a text"},
    {"flag", [](const JsonReader& r) { return orNull(r.flag("value")); }, "true", "a boolean"},
    {"integer", [](const JsonReader& r) { return orNull(r.integer("value")); }, "12", "a number"},
    {"real", [](const JsonReader& r) { return orNull(r.real("value")); }, "2.5", "a number"},
    {"time", [](const JsonReader& r) { return orNull(r.time("value")); }, 1700000000, "a text"},
    {"list of texts", [](const JsonReader& r) { return Json(r.texts("value").size()); }, "a", "an array"},
};

class JsonReaderPolicies : public testing::TestWithParam<KindRow> {};

// A missing member and a null read as absent under every policy; a member of the wrong kind
// reads as absent leniently, is reported under its path, or throws, by the policy.
TEST_P(JsonReaderPolicies, GiveTheDocumentedAnswerForMissingWrongKindAndNull) {
    const KindRow& row = GetParam();
    // The answer for an empty document is the yardstick for the other cases: null for the single
    // values, 0 for the list.
    const Json absentAnswer = row.read(JsonReader(Json::object()));
    for (const Json& document : {Json::object(), Json{{"value", nullptr}}}) {
        JsonProblems problems;
        EXPECT_EQ(row.read(JsonReader(document)), absentAnswer);
        EXPECT_EQ(row.read(JsonReader(document, problems)), absentAnswer);
        EXPECT_TRUE(problems.isEmpty());
        // Strict reading objects to a wrong kind, not to a member that is missing or null.
        EXPECT_EQ(row.read(JsonReader::strict(document)), absentAnswer);
        EXPECT_EQ(row.read(JsonReader::strict(document, QStringLiteral("transit table"))), absentAnswer);
    }

    const Json wrong{{"value", row.wrongKind}};
    // There is no problem list here, so the mismatch shows only as an absent answer.
    EXPECT_EQ(row.read(JsonReader(wrong, QStringLiteral("settings"))), absentAnswer);

    JsonProblems problems;
    EXPECT_EQ(row.read(JsonReader(wrong, problems, QStringLiteral("settings"))), absentAnswer);
    ASSERT_EQ(problems.list().size(), 1u);
    // The path joins the document's name and the key with a dot. For the "text" row the whole
    // message is "settings.value: is not a text".
    EXPECT_EQ(problems.list()[0].path, QStringLiteral("settings.value"));
    EXPECT_EQ(problems.list()[0].message, QStringLiteral("settings.value: is not %1").arg(row.expected));

    try {
        row.read(JsonReader::strict(wrong, QStringLiteral("transit table")));
        // Reached only if the reader did not throw; without it such a case would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const JsonError& error) {
        // The strict reader's path is the key alone; the document's name appears in the message
        // instead.
        EXPECT_EQ(error.path, QStringLiteral("value"));
        EXPECT_EQ(
            error.message,
            QStringLiteral("The stored transit table has a \"value\" that is not %1.").arg(row.expected));
    }
    EXPECT_THROW(row.read(JsonReader::strict(wrong)), JsonError);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, JsonReaderPolicies, testing::ValuesIn(kinds),
                         [](const testing::TestParamInfo<KindRow>& row) {
                             // The kinds cannot serve as test names as they are, since "list of
                             // texts" contains spaces and GoogleTest accepts only letters, digits
                             // and underscores.
                             return test::paramName(row.index, row.param.kind);
                         });

TEST(JsonReader, StrictSchemaWordsNameTheKeyAndTheKindFound) {
    try {
        (void)JsonReader::strict(Json{{"contentCount", "3"}}).integer("contentCount");
        ADD_FAILURE() << "no error";
    } catch (const JsonError& error) {
        // Without a document name the strict message also gives the kind that was found, here
        // "string".
        EXPECT_EQ(error.message, QStringLiteral("\"contentCount\" must be a number, not string"));
    }
}

TEST(JsonReader, StrictStoredDocumentMustBeAMapAndHoldItsRequiredText) {
    const Json list = Json::array();
    // A strict reader that was given a document name rejects a list at the first read. The unnamed
    // one below treats the same list as having no such member.
    EXPECT_THROW((void)JsonReader::strict(list, QStringLiteral("transit table")).text("id"), JsonError);
    EXPECT_EQ(JsonReader::strict(list).text("id"), std::nullopt);
    try {
        (void)JsonReader::strict(Json::object(), QStringLiteral("transit table")).requiredText("id");
        ADD_FAILURE() << "no error";
    } catch (const JsonError& error) {
        EXPECT_EQ(error.message, QStringLiteral("The stored transit table lacks its \"id\"."));
    }
    // A lenient reader does not throw even for a required text; it gives an empty one.
    EXPECT_EQ(JsonReader(Json::object()).requiredText("id"), QString());
}

TEST(JsonReader, LenientReadersKeepTheirFallbacks) {
    const Json document{{"count", "0x1F"},
                        {"name", "  "},
                        {"hash", "ABC"},
                        {"color", -1},
                        {"when", " 2025-03-04T14:05:00.000Z "}};
    const JsonReader reader(document);
    // wholeNumber also takes text and understands the hexadecimal prefix: 0x1F is 1 * 16 + 15 =
    // 31. integer does not convert text, so the same member gives its fallback of 4.
    EXPECT_EQ(reader.wholeNumber("count"), 31);
    EXPECT_EQ(reader.integer("count", 4), 4);
    EXPECT_EQ(reader.nonBlankText("name"), std::nullopt);
    EXPECT_EQ(reader.text("name"), QStringLiteral("  "));
    EXPECT_EQ(reader.sha256("hash"), std::nullopt);
    EXPECT_EQ(reader.color("color"), std::nullopt);
    EXPECT_EQ(reader.flag("missing", true), true);
    // Stops the test before the next line dereferences an empty optional. The stored text has a
    // space at either end, which the reader has to tolerate.
    ASSERT_TRUE(reader.time("when"));
    EXPECT_EQ(reader.time("when")->toIso8601(), QStringLiteral("2025-03-04T14:05:00.000Z"));
}

TEST(JsonReader, ListItemsAreReadAtTheirPathsAndOtherItemsLeftOut) {
    const Json document{{"items", Json::array({Json{{"n", 1}}, 7, Json{{"n", "x"}}})}};
    JsonProblems problems;
    const QList<std::int64_t> numbers =
        JsonReader(document, problems, QStringLiteral("doc"))
            .list<std::int64_t>("items", [](const JsonReader& item) { return item.integer("n", -1); });
    // The first item gives 1. The second is a bare 7, not a map, and is left out without a report.
    // The third is a map whose "n" is text, so it stays in the list with the fallback -1 and is
    // reported.
    EXPECT_EQ(numbers, (QList<std::int64_t>{1, -1}));
    ASSERT_EQ(problems.list().size(), 1u);
    // The index counts positions in the stored array, so it is 2 although the item is second in
    // the result.
    EXPECT_EQ(problems.list()[0].path, QStringLiteral("doc.items[2].n"));
}

TEST(JsonMember, FindsTheKeyOnlyInAMap) {
    EXPECT_EQ(jsonMember(Json{{"a", 1}}, "a"), Json(1));
    // A missing key, a list and a null document all give JSON null rather than an error.
    EXPECT_TRUE(jsonMember(Json{{"a", 1}}, "b").is_null());
    EXPECT_TRUE(jsonMember(Json::array({1}), "a").is_null());
    EXPECT_TRUE(jsonMember(Json(), "a").is_null());
}

// Keys that share a length, a beginning or both with the one asked for are passed over; the
// empty key is a key like any other.
TEST(JsonMember, FindsOnlyTheWholeKey) {
    const Json map = Json::parse(R"({"i":1,"ids":2,"id ":3,"di":4,"id":5,"":6,"idd":7})");
    // "id" must give 5 although "i", "ids", "id " and "idd" share its beginning and "di" its
    // length. "d" and "ID" are not in the map and must give null, so neither an ending nor another
    // letter case counts as a match.
    const std::vector<std::pair<const char*, Json>> rows{
        {"id", 5}, {"i", 1}, {"ids", 2}, {"id ", 3}, {"di", 4}, {"", 6}, {"idd", 7}, {"d", Json()}, {"ID", Json()}};
    for (const auto& [key, expected] : rows) {
        SCOPED_TRACE(key);
        EXPECT_EQ(jsonMember(map, key), expected);
    }
}

}  // namespace
}  // namespace json_reader_test
}  // namespace sk
