/*
 * Checks how a student's value is shortened for display: a table of inputs runs through the
 * display function, then the truncating function is called alone to show what it does without the
 * hyphen.
 */
#include "domain/text/compiled_class_selector_text.h"

#include <gtest/gtest.h>

namespace sk {
namespace compiled_class_selector_text_test {
namespace {

TEST(CompiledClassSelectorTextTest, ShowsAHyphenForNothingAndCutsAtFiveCharacters) {
    // Three family emoji, each several code points joined by zero-width joiners.
    const QString families = QStringLiteral(
        "\U0001F468\u200D\U0001F469\u200D\U0001F467"
        "\U0001F468\u200D\U0001F469\u200D\U0001F466"
        "\U0001F469\u200D\U0001F469\u200D\U0001F467");
    struct Case {
        std::optional<QString> text;
        QString shown;
    };
    const Case cases[] = {
        {std::nullopt, QStringLiteral("-")},
        {QStringLiteral(""), QStringLiteral("-")},
        {QStringLiteral("   "), QStringLiteral("-")},
        {QStringLiteral("Excellent"), QStringLiteral("Excel")},
        {QStringLiteral("Good"), QStringLiteral("Good")},
        {QStringLiteral("  Excellent"), QStringLiteral("  Exc")},  // leading blanks count
        {QStringLiteral("Cafe\u0301 au lait"), QStringLiteral("Cafe\u0301 ")},
        {families, families},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text.value_or(QStringLiteral("(absent)")).toStdString());
        EXPECT_EQ(formatCompiledClassSelectorStudentDisplayValue(row.text), row.shown);
    }
}

TEST(CompiledClassSelectorTextTest, TruncatingNothingGivesAnEmptyText) {
    EXPECT_EQ(truncateCompiledClassSelectorStudentValue(std::nullopt), QString());
    EXPECT_EQ(truncateCompiledClassSelectorStudentValue(QString()), QString());
    // Blank text comes back unchanged here, so the hyphen for blanks is the display function's own
    // step.
    EXPECT_EQ(truncateCompiledClassSelectorStudentValue(QStringLiteral("   ")), QStringLiteral("   "));
}

}  // namespace
}  // namespace compiled_class_selector_text_test
}  // namespace sk
