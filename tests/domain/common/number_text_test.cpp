/*
 * Pins down how text becomes a number: the general reader through a table of texts paired with the
 * expected JSON value, the integer and real readers through a few direct checks. The table
 * includes signs, padding, hexadecimal, exponents and the edges of 64 bits, and a null expectation
 * turns a row into a refusal check.
 */
#include "domain/common/number_text.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace sk {
namespace number_text_test {
namespace {

struct NumberTextCase {
    const char* text;
    Json expected;  // null: no number
};

// GoogleTest finds this by argument-dependent lookup and prints the quoted text when a row fails,
// instead of the struct's raw bytes.
void PrintTo(const NumberTextCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class NumberText : public testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberText, ReadsIntegersBeforeReals) {
    const auto read = readNumberText(QString::fromUtf8(GetParam().text));
    if (GetParam().expected.is_null()) {
        // The streamed dump runs only when the check fails, which is when a value exists to
        // dereference.
        EXPECT_FALSE(read.has_value()) << read->dump();
        return;
    }
    ASSERT_TRUE(read.has_value());
    // JSON equality treats 1000 and 1000.0 as equal, so the type is compared separately to tell an
    // integer from a real.
    EXPECT_EQ(read->type(), GetParam().expected.type());
    EXPECT_EQ(*read, GetParam().expected);
}

// Twenty nines do not fit 64 bits and so come back as the real 1e20, while 1e400 is beyond a
// double and gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberText,
    testing::Values(NumberTextCase{"12", Json(12)}, NumberTextCase{" -3 ", Json(-3)},
                    NumberTextCase{"+7", Json(7)}, NumberTextCase{"0x1F", Json(31)},
                    NumberTextCase{"0XfF", Json(255)}, NumberTextCase{"-0x10", Json(-16)},
                    NumberTextCase{" 8\xEF\xBB\xBF\xE2\x80\x83", Json(8)},  // byte order mark and em space
                    NumberTextCase{"1e3", Json(1000.0)}, NumberTextCase{"2.5", Json(2.5)},
                    NumberTextCase{".5", Json(0.5)}, NumberTextCase{"5.", Json(5.0)},
                    NumberTextCase{"-1.5E-2", Json(-0.015)},
                    NumberTextCase{"99999999999999999999", Json(1e20)},
                    NumberTextCase{"9223372036854775807", Json(INT64_MAX)},
                    NumberTextCase{"-9223372036854775808", Json(INT64_MIN)}, NumberTextCase{"NaN", Json()},
                    NumberTextCase{"Infinity", Json()}, NumberTextCase{"-Infinity", Json()},
                    NumberTextCase{"1e400", Json()}, NumberTextCase{"", Json()}, NumberTextCase{"  ", Json()},
                    NumberTextCase{"0x", Json()}, NumberTextCase{"0x1.5", Json()},
                    NumberTextCase{"1e", Json()}, NumberTextCase{"12abc", Json()},
                    NumberTextCase{"1 2", Json()}, NumberTextCase{".", Json()}, NumberTextCase{"--1", Json()},
                    NumberTextCase{"\xEF\xBC\x91", Json()}),  // full-width 1
    [](const testing::TestParamInfo<NumberTextCase>& row) {
        return test::paramName(row.index, row.param.text);
    });

TEST(IntegerText, RefusesFractionsAndOverflow) {
    // The integer reader has no fallback to reals: 9223372036854775808 is one past the largest
    // signed 64-bit value and is refused.
    EXPECT_FALSE(readIntegerText(u"2.5").has_value());
    EXPECT_FALSE(readIntegerText(u"9223372036854775808").has_value());
    EXPECT_FALSE(readIntegerText(u"0x10000000000000000").has_value());
}

TEST(RealText, ReadsIntegersAsRealsButNoHexadecimal) {
    EXPECT_EQ(readRealText(u" 12 "), 12.0);
    EXPECT_FALSE(readRealText(u"0x1F").has_value());
}

}  // namespace
}  // namespace number_text_test
}  // namespace sk
