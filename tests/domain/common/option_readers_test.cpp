/*
 * Checks how loosely typed JSON option values are turned into text, numbers, booleans, string
 * lists and colours. One table sends the same value through five readers side by side, so a change
 * in one reader shows up against the others, and a second table does the same for colours. Plain
 * tests add what the tables leave out: non-finite reals, list clean-up and limits on a record
 * count. A reader that finds nothing usable mostly returns an empty optional, though the list
 * readers return an empty list and the record count falls back to a default.
 */
#include "domain/common/option_readers.h"

#include <gtest/gtest.h>

#include <limits>

namespace sk {
namespace option_readers_test {
namespace {

// One row per input value: what every reader gives for it (null: nothing).
struct ReaderRow {
    const char* label;
    Json value;
    Json trimmed;
    // Compared by type as well as by value, so 5.0 must stay a real here and 31 an integer.
    Json num;
    Json real;
    // Reals are cut toward zero, but text with a fraction gives null: 7.9 reads as 7 while "7.9"
    // reads as nothing.
    Json integer;
    Json boolean;
};

void PrintTo(const ReaderRow& row, std::ostream* out) { *out << row.label; }

// The table's tests register under the prefixed name Table/OptionReaders, so the plain tests
// further down can share the bare suite name.
class OptionReaders : public testing::TestWithParam<ReaderRow> {};

// Turns an empty optional into JSON null, so that a missing result and a value can both be
// compared with a table cell in a single check.
template <typename T>
Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json();
}

TEST_P(OptionReaders, ReadEveryKindOfValue) {
    const ReaderRow& row = GetParam();
    const auto trimmed = trimmedString(row.value);
    EXPECT_EQ(trimmed ? Json(trimmed->toStdString()) : Json(), row.trimmed);
    const auto num = asNum(row.value);
    EXPECT_EQ(num.value_or(Json()), row.num);
    // Equality alone would accept 7 for 7.0. The check is skipped for an empty result, which the
    // line above has already compared with null.
    if (num) {
        EXPECT_EQ(num->type(), row.num.type());
    }
    EXPECT_EQ(orNull(asDouble(row.value)), row.real);
    EXPECT_EQ(orNull(asInt(row.value)), row.integer);
    EXPECT_EQ(orNull(asBool(row.value)), row.boolean);
}

// A default-built value is null; it serves both as the absent input and as the mark for a reader
// that gives nothing.
const Json none;

// The rows show where the readers part ways. "0x1F" is 31 as a number and as an integer but
// nothing as a real, and "1e3" is 1000.0 as a real but not an integer. -7.9 becomes -7, not -8,
// since the fraction is dropped rather than rounded down. The number 1 does not count as true,
// while " TRUE " does after trimming and ignoring case. Lists and maps still give text, written
// without quotes round their strings.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionReaders,
    testing::Values(ReaderRow{"absent", none, none, none, none, none, none},
                    ReaderRow{"integer", Json(7), "7", 7, 7.0, 7, none},
                    ReaderRow{"real", Json(7.9), "7.9", 7.9, 7.9, 7, none},
                    ReaderRow{"negativeReal", Json(-7.9), "-7.9", -7.9, -7.9, -7, none},
                    ReaderRow{"wholeReal", Json(5.0), "5.0", 5.0, 5.0, 5, none},
                    ReaderRow{"realText", Json("7.9"), "7.9", 7.9, 7.9, none, none},
                    ReaderRow{"paddedIntegerText", Json(" -3 "), "-3", -3, -3.0, -3, none},
                    ReaderRow{"hexText", Json("0x1F"), "0x1F", 31, none, 31, none},
                    ReaderRow{"exponentText", Json("1e3"), "1e3", 1000.0, 1000.0, none, none},
                    ReaderRow{"nanText", Json("NaN"), "NaN", none, none, none, none},
                    ReaderRow{"infinityText", Json("Infinity"), "Infinity", none, none, none, none},
                    ReaderRow{"blankText", Json("   "), none, none, none, none, none},
                    ReaderRow{"wordText", Json("abc"), "abc", none, none, none, none},
                    ReaderRow{"upperTrue", Json(" TRUE "), "TRUE", none, none, none, true},
                    ReaderRow{"falseText", Json("False"), "False", none, none, none, false},
                    ReaderRow{"boolean", Json(true), "true", none, none, none, true},
                    ReaderRow{"one", Json(1), "1", 1, 1.0, 1, none},
                    ReaderRow{"list", Json::array({1, "a"}), "[1, a]", none, none, none, none},
                    ReaderRow{"map", Json::object({{"k", 2}}), "{k: 2}", none, none, none, none}),
    [](const testing::TestParamInfo<ReaderRow>& row) { return std::string(row.param.label); });

TEST(OptionReaders, NonFiniteRealsReadAsNothing) {
    // Built directly from doubles because JSON text has no way to write NaN or infinity, though a
    // value in memory can hold them.
    const Json nan = Json(std::numeric_limits<double>::quiet_NaN());
    const Json infinity = Json(std::numeric_limits<double>::infinity());
    for (const Json& value : {nan, infinity}) {
        EXPECT_FALSE(asNum(value).has_value());
        EXPECT_FALSE(asDouble(value).has_value());
        EXPECT_FALSE(asInt(value).has_value());
    }
    // A finite real too large for 64 bits is clamped to the largest integer rather than refused,
    // unlike the non-finite ones above.
    EXPECT_EQ(asInt(Json(1e30)), std::numeric_limits<std::int64_t>::max());
}

TEST(OptionReaders, StringListsTrimAndDropEmptyTextsAndRepeats) {
    // " A " trims to "A", which makes the second item a repeat, and the empty text is dropped.
    // Numbers and null become text, and "a" stays because repeats are matched by exact case.
    const Json list = Json::array({" A ", "A", "", 3, nullptr, "a", 3.5});
    const QStringList expected = {QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("null"),
                                  QStringLiteral("a"), QStringLiteral("3.5")};
    EXPECT_EQ(asStringList(list), expected);
    EXPECT_EQ(normalizedChoices(list), expected);
    // A text is not split at its commas, and a map is not taken as a list of its values.
    EXPECT_TRUE(asStringList(Json("A, B")).isEmpty());
    EXPECT_TRUE(asStringList(Json::object({{"a", 1}})).isEmpty());
}

TEST(OptionReaders, RecordsCompilerReaders) {
    // The count is held between 1 and 9: "12" gives 9 and 0 gives 1. A value that is no number,
    // such as null, "many" or true, gives 3, and 4.8 loses its fraction.
    EXPECT_EQ(normalizeClassSelectorRecordsCompilerMaxRecords(Json("12")), 9);
    EXPECT_EQ(normalizeClassSelectorRecordsCompilerMaxRecords(Json(0)), 1);
    EXPECT_EQ(normalizeClassSelectorRecordsCompilerMaxRecords(Json()), 3);
    EXPECT_EQ(normalizeClassSelectorRecordsCompilerMaxRecords(Json(4.8)), 4);
    EXPECT_EQ(normalizeClassSelectorRecordsCompilerMaxRecords(Json("many")), 3);
    EXPECT_EQ(normalizeClassSelectorRecordsCompilerMaxRecords(Json(true)), 3);
    EXPECT_FALSE(normalizeClassSelectorRecordsCompilerSelection(Json("  ")).has_value());
    EXPECT_EQ(normalizeClassSelectorRecordsCompilerSelection(Json(42)), QStringLiteral("42"));
}

struct ColorRow {
    const char* label;
    Json value;
    std::optional<std::uint32_t> expected;
};

void PrintTo(const ColorRow& row, std::ostream* out) { *out << row.label; }

class ColorValues : public testing::TestWithParam<ColorRow> {};

TEST_P(ColorValues, ReadAsArgb) {
    // Both sides are optionals, so a refused colour must be empty and cannot pass as the colour 0.
    EXPECT_EQ(normalizeClassSelectorColorValue(GetParam().value), GetParam().expected);
}

// Six hex digits gain an opaque alpha, so "#2E7D32" becomes 0xFF2E7D32, while "123" is taken as it
// stands, 0x123. The number 4281236786 is that same 0xFF2E7D32, but as text its ten digits are
// read as hex and exceed 32 bits. 4294967296 is 2^32, the first number out of range.
INSTANTIATE_TEST_SUITE_P(Table, ColorValues,
                         testing::Values(ColorRow{"hashRgb", Json("#2E7D32"), 0xFF2E7D32u},
                                         ColorRow{"argbText", Json("ffc62828"), 0xFFC62828u},
                                         ColorRow{"shortText", Json("123"), 0x123u},
                                         ColorRow{"prefixedText", Json(" 0X00FF00 "), 0xFF00FF00u},
                                         ColorRow{"hashAndPrefix", Json("#0x80FFFFFF"), 0x80FFFFFFu},
                                         ColorRow{"number", Json(4281236786LL), 4281236786u},
                                         ColorRow{"decimalLookingText", Json("4281236786"), std::nullopt},
                                         ColorRow{"negative", Json(-1), std::nullopt},
                                         ColorRow{"tooLarge", Json(4294967296LL), std::nullopt},
                                         ColorRow{"word", Json("red"), std::nullopt},
                                         ColorRow{"signedText", Json("-FF"), std::nullopt},
                                         ColorRow{"blank", Json(" "), std::nullopt},
                                         ColorRow{"hashOnly", Json("#"), std::nullopt},
                                         ColorRow{"absent", Json(), std::nullopt},
                                         ColorRow{"boolean", Json(true), std::nullopt}),
    [](const testing::TestParamInfo<ColorRow>& row) { return std::string(row.param.label); });

}  // namespace
}  // namespace option_readers_test
}  // namespace sk
