/*
 * Pins the order of student codes: numbers by value, then text without regard to case, then
 * blanks. A table compares pairs in both directions, a second test looks at how one code is read
 * as a number, and a third sorts a small mixed list up and down. The last takes all triples of a
 * set of awkward codes and checks the laws a sort relies on, because one inconsistent tie between
 * a whole number and a real would be enough to break them.
 */
#include "domain/entities/student_code_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sk {
namespace student_code_order_test {
namespace {

struct CodePair {
    std::optional<QString> a;
    std::optional<QString> b;
    int sign;  // of compareStudentCodes(a, b)
};

// Reduces a result to -1, 0 or 1, so the tests fix the sign of a comparison and not its size.
int signOf(int value) { return (value > 0) - (value < 0); }

// Keeps a missing code apart from an empty one in failure messages, since both sort as blanks.
std::string show(const std::optional<QString>& code) { return code ? '"' + code->toStdString() + '"' : "<none>"; }

TEST(StudentCodeOrder, ComparesPairsAsTheTableSays) {
    const CodePair pairs[] = {
        {std::nullopt, QString("  "), 0},          // two blanks tie
        {QString(" "), QString("A1"), 1},          // a blank goes last
        {QString("9"), QString("10"), -1},         // numbers by value
        {QString("007"), QString("7"), 0},         // the same number
        {QString("1e3"), QString("1000"), 0},      // an exponent
        {QString("1e3"), QString("999"), 1},
        {QString("0x1A"), QString("26"), 0},       // hexadecimal
        {QString("0X1f"), QString("32"), -1},
        {QString("-0x10"), QString("-15"), -1},
        {QString("2.5"), QString("2"), 1},         // a real against a whole number
        {QString(".5"), QString("0.5"), 0},
        {QString("5."), QString("5"), 0},
        {QString("-0.0"), QString("0"), -1},       // minus zero below zero
        {QString("-0.0"), QString("0.0"), -1},
        {QString("-0"), QString("0"), 0},          // a whole minus zero is zero
        {QString("NaN"), QString("Infinity"), 1},  // NaN above every number
        {QString("NaN"), QString("NaN"), 0},
        {QString("-Infinity"), QString("-99999999999999999999"), -1},
        {QString("99999999999999999999"), QString("1"), 1},  // 20 digits: beyond 64 bits, still a number
        {QString("99999999999999999999"), QString("1e20"), 0},  // read as a double, which rounds it to 1e20
        {QString("99999999999999999999"), QString("9223372036854775807"), 1},
        {QString("9223372036854775807"), QString("9223372036854775806"), 1},  // whole numbers stay exact
        {QString("9223372036854775807"), QString("9.223372036854775807e18"), -1},  // the double is 2^63
        {QString("0x10000000000000000"), QString("18446744073709551616"), 0},     // 2^64 either way
        {QString("1e999"), QString("Infinity"), 0},  // beyond a double
        {QString("1e-999"), QString("0"), 0},
        {QString("12"), QString("a"), -1},         // numbers before text
        {QString("NaN"), QString("a"), -1},
        {QString("b2"), QString("A10"), 1},        // text lower-cased, code unit by code unit
        {QString("abc"), QString("ABD"), -1},
        {QString(" abc "), QString("ABC"), 0},     // trimmed and lower-cased
        {QString("12a"), QString("2"), 1},         // not a number: text after numbers
        {QString("nan"), QString("1"), 1},         // only "NaN" and "Infinity" as written
        {QString("0x"), QString("1"), 1},
        {QString("1e"), QString("1"), 1},
        {QString("1.2.3"), QString("1"), 1},
        {QString("+-1"), QString("1"), 1},
        {QString("1,5"), QString("1"), 1},         // no locale's decimal comma
    };
    for (const CodePair& pair : pairs) {
        // Each row is compared both ways, so the table needs a pair just once. A sign of 0 must
        // stay 0 when the sides are swapped.
        EXPECT_EQ(signOf(compareStudentCodes(pair.a, pair.b)), pair.sign) << show(pair.a) << " vs " << show(pair.b);
        EXPECT_EQ(signOf(compareStudentCodes(pair.b, pair.a)), -pair.sign)
            << "descending is the exact reverse: " << show(pair.b) << " vs " << show(pair.a);
    }
}

// The result holds either a 64-bit whole number or a double, and the kind is part of the
// comparison: "1e3" has to be the real 1000.0, not the whole number 1000. Whole numbers outside 64
// bits become doubles.
TEST(StudentCodeOrder, ReadsCodesAsNumbersByItsOwnGrammar) {
    EXPECT_EQ(readStudentCodeNumber(u"1e3"), StudentCodeNumber(1000.0));
    EXPECT_EQ(readStudentCodeNumber(u"0x1A"), StudentCodeNumber(std::int64_t{26}));
    EXPECT_EQ(readStudentCodeNumber(u"+007"), StudentCodeNumber(std::int64_t{7}));
    // The lowest whole number has no positive counterpart in 64 bits, so reading the digits first
    // and negating afterwards would go out of range.
    EXPECT_EQ(readStudentCodeNumber(u"-9223372036854775808"),
              StudentCodeNumber(std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(readStudentCodeNumber(u"12345678901234567890"), StudentCodeNumber(12345678901234567890.0));
    EXPECT_EQ(readStudentCodeNumber(u"-Infinity"), StudentCodeNumber(-std::numeric_limits<double>::infinity()));
    // NaN is not equal to itself, so the kind and the value are checked separately instead of with
    // EXPECT_EQ.
    const auto nan = readStudentCodeNumber(u"NaN");
    ASSERT_TRUE(nan && std::holds_alternative<double>(*nan));
    EXPECT_TRUE(std::isnan(std::get<double>(*nan)));
    // Spaces count against a number here, although compareStudentCodes() ignores them around a
    // code. Half-written forms, "Inf" and full-width digits are refused too.
    for (const char16_t* text : {u"", u" 7", u"7 ", u"abc", u"0x", u"0xG", u"1e+", u".", u"e5", u"Inf", u"１２"}) {
        EXPECT_EQ(readStudentCodeNumber(text), std::nullopt) << QString::fromUtf16(text).toStdString();
    }
}

TEST(StudentCodeOrder, SortsNumbersThenTextThenBlanksAndDescendingIsTheReverse) {
    // Holds two numbers, two texts and a missing code, out of order. Sorted as text, "10" would
    // come before "9".
    const std::vector<std::optional<QString>> codes = {QString("b2"), std::nullopt, QString("10"), QString("A1"),
                                                       QString("9")};
    std::vector<std::optional<QString>> ascending = codes;
    std::stable_sort(ascending.begin(), ascending.end(),
                     [](const auto& a, const auto& b) { return compareStudentCodes(a, b) < 0; });
    EXPECT_EQ(ascending, (std::vector<std::optional<QString>>{QString("9"), QString("10"), QString("A1"),
                                                               QString("b2"), std::nullopt}));
    std::vector<std::optional<QString>> descending = codes;
    // The arguments are swapped rather than the result negated. Negating "less than" would make
    // equal codes come before each other, which a sort does not allow.
    std::stable_sort(descending.begin(), descending.end(),
                     [](const auto& a, const auto& b) { return compareStudentCodes(b, a) < 0; });
    EXPECT_EQ(descending, (std::vector<std::optional<QString>>{std::nullopt, QString("b2"), QString("A1"),
                                                                QString("10"), QString("9")}));
}

// Sorting needs a strict weak order: never a < a, ties are an equivalence, and a < b < c gives a < c.
TEST(StudentCodeOrder, IsAStrictWeakOrderOverMixedCodes) {
    // Chosen for near ties: spellings of zero and seven, case pairs, and both ends of the 64-bit
    // range beside reals of about the same size. "9223372036854775808" is one past the top of that
    // range, so it is read as a double.
    const QString codes[] = {"", " ", "0", "-0", "-0.0", "0.0", "0x0", "7", "007", "7.0", "7.5", "0x7", "1e3",
                             "1000", "9223372036854775807", "9223372036854775808", "9.2233720368547758e18",
                             "-9223372036854775808", "-9.2233720368547758e18", "NaN", "-NaN", "Infinity",
                             "-Infinity", "1e999", "abc", "ABC", "abd", "Z", "z1", "é", "É"};
    const auto before = [](const QString& a, const QString& b) { return compareStudentCodes(a, b) < 0; };
    // Runs through 31 * 31 * 31 = 29,791 triples, including those that repeat a code.
    for (const QString& a : codes) {
        EXPECT_FALSE(before(a, a)) << a.toStdString();
        for (const QString& b : codes) {
            EXPECT_EQ(signOf(compareStudentCodes(a, b)), -signOf(compareStudentCodes(b, a)));
            for (const QString& c : codes) {
                if (before(a, b) && before(b, c)) {
                    EXPECT_TRUE(before(a, c)) << a.toStdString() << " < " << b.toStdString() << " < " << c.toStdString();
                }
                // Two codes tie when neither comes before the other. If whole numbers were rounded
                // to doubles to meet reals, 9223372036854775807 and 9223372036854775806 would both
                // tie with 2^63 but not with each other.
                const bool tieAB = !before(a, b) && !before(b, a);
                const bool tieBC = !before(b, c) && !before(c, b);
                if (tieAB && tieBC) {
                    EXPECT_FALSE(before(a, c) || before(c, a)) << "ties are an equivalence";
                }
            }
        }
    }
}

}  // namespace
}  // namespace student_code_order_test
}  // namespace sk
