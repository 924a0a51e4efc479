#include "state/lists/student_code_order.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sk {
namespace student_code_order_test {
namespace {

struct CodePair {
    std::optional<QString> a;
    std::optional<QString> b;
    int sign;  // of compareStudentCodes(a, b)
};

int signOf(int value) { return (value > 0) - (value < 0); }

TEST(StudentCodeOrder, ComparesPairsAsTheTableSays) {
    const CodePair pairs[] = {
        {std::nullopt, QString("  "), 0},          // two blanks tie
        {QString(" "), QString("A1"), 1},          // a blank goes last
        {QString("9"), QString("10"), -1},         // numbers by value
        {QString("0x1F"), QString("32"), -1},      // hexadecimal is a number (31)
        {QString("2.5"), QString("2"), 1},         // a real against a whole number
        {QString("1e3"), QString("999"), 1},       // an exponent
        {QString("-0.0"), QString("0"), -1},       // minus zero below zero
        {QString("NaN"), QString("Infinity"), 1},  // NaN above every number
        {QString("NaN"), QString("NaN"), 0},
        {QString("99999999999999999999"), QString("1"), 1},  // too large for 64 bits still a number
        {QString("12"), QString("a"), -1},         // numbers before text
        {QString("b2"), QString("A10"), 1},        // text lower-cased, code unit by code unit
        {QString(" abc "), QString("ABC"), 0},     // trimmed and lower-cased
        {QString("12a"), QString("2"), 1},         // not a number: text after numbers
    };
    for (const CodePair& pair : pairs) {
        EXPECT_EQ(signOf(compareStudentCodes(pair.a, pair.b)), pair.sign)
            << pair.a.value_or("<none>").toStdString() << " vs " << pair.b.value_or("<none>").toStdString();
        EXPECT_EQ(signOf(compareStudentCodes(pair.b, pair.a)), -pair.sign) << "descending is the exact reverse";
    }
}

TEST(StudentCodeOrder, SortsAClassNumbersFirstThenTextThenBlanks) {
    std::vector<std::optional<QString>> codes = {QString("b"), std::nullopt, QString("10"), QString("A"),
                                                 QString("2"), QString("")};
    std::stable_sort(codes.begin(), codes.end(),
                     [](const auto& a, const auto& b) { return compareStudentCodes(a, b) < 0; });
    EXPECT_EQ(codes, (std::vector<std::optional<QString>>{QString("2"), QString("10"), QString("A"), QString("b"),
                                                           std::nullopt, QString("")}));
}

}  // namespace
}  // namespace student_code_order_test
}  // namespace sk
