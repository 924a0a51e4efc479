/*
 * Fixes the exact text that values take when printed. Each TextFormCase pairs a Json value with
 * its expected UTF-8 text and runs as its own test, named from its index and that text. Separate
 * tests cover readTextForm, which hands a callback a UTF-16 view of UTF-8 bytes, and realTextForm
 * for the doubles JSON has no literal for.
 */
#include "domain/common/text_form.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace sk {
namespace text_form_test {
namespace {

struct TextFormCase {
    Json value;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the expected text instead of the
// struct's raw bytes.
void PrintTo(const TextFormCase& c, std::ostream* out) { *out << c.expected; }

class TextForm : public testing::TestWithParam<TextFormCase> {};

TEST_P(TextForm, PrintsTheValue) {
    EXPECT_EQ(textForm(GetParam().value), QString::fromUtf8(GetParam().expected));
}

// Whole reals keep their ".0", so 5 and 5.0 differ. 1e20 is written out while 1e21 takes an
// exponent, and so does 1e-7 while 0.000001 does not. Object keys stay in the order they were
// parsed: z, a, m.
INSTANTIATE_TEST_SUITE_P(
    Values, TextForm,
    testing::Values(
        TextFormCase{Json("  as is "), "  as is "}, TextFormCase{Json(5), "5"},
        TextFormCase{Json(-42), "-42"}, TextFormCase{Json(5.0), "5.0"}, TextFormCase{Json(0.5), "0.5"},
        TextFormCase{Json(-2.25), "-2.25"}, TextFormCase{Json(0.1 + 0.2), "0.30000000000000004"},
        TextFormCase{Json(1e20), "100000000000000000000.0"}, TextFormCase{Json(1e21), "1e+21"},
        TextFormCase{Json(1.5e22), "1.5e+22"}, TextFormCase{Json(0.000001), "0.000001"},
        TextFormCase{Json(1e-7), "1e-7"}, TextFormCase{Json(-1.25e-8), "-1.25e-8"},
        TextFormCase{Json(0.0), "0.0"}, TextFormCase{Json(true), "true"}, TextFormCase{Json(false), "false"},
        TextFormCase{Json(), "null"}, TextFormCase{Json::array({"a", 1, 2.0, nullptr}), "[a, 1, 2.0, null]"},
        TextFormCase{Json::parse(R"({"z": 1, "a": [true], "m": {}})"), "{z: 1, a: [true], m: {}}"},
        TextFormCase{Json("Sekolah \xC3\xA9"), "Sekolah \xC3\xA9"}),
    [](const testing::TestParamInfo<TextFormCase>& row) {
        return test::paramName(row.index, row.param.expected);
    });

// Short ASCII is widened where it lies and anything else decoded: either way the reader is handed
// exactly the text's UTF-16.
TEST(ReadTextForm, HandsTheReaderTheTextOfTheBytes) {
    // The table straddles 64 bytes: 64 and 65 ASCII bytes, then 63 followed by a two-byte
    // character whose second byte is the 65th.
    const std::string ascii64(64, 'a');
    const std::vector<std::string> table{
        "",
        "s1",
        "2024-05-01T08:30:00.000Z",
        ascii64,
        ascii64 + "b",
        "\xC3\xA9" + std::string(10, 'x'),
        std::string(10, 'x') + "\xC3\xA9",
        std::string(63, 'x') + "\xC3\xA9",
        "Nur \xE2\x80\x94 \xF0\x9F\x98\x80",
    };
    for (const std::string& utf8 : table) {
        SCOPED_TRACE(utf8);
        // The view is copied inside the callback, so nothing relies on it after the reader
        // returns.
        const QString read = readTextForm(std::string_view(utf8), [](QStringView text) { return text.toString(); });
        EXPECT_EQ(read, QString::fromStdString(utf8));
    }
}

TEST(RealTextForm, NonFiniteValuesHaveNames) {
    EXPECT_EQ(realTextForm(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NaN"));
    EXPECT_EQ(realTextForm(std::numeric_limits<double>::infinity()), QStringLiteral("Infinity"));
    EXPECT_EQ(realTextForm(-std::numeric_limits<double>::infinity()), QStringLiteral("-Infinity"));
}

}  // namespace
}  // namespace text_form_test
}  // namespace sk
