/*
 * Checks the short codes given to classes and groups, either typed in or generated from a name.
 * Typed codes are normalized and tested for problems, while generated ones must pass that same
 * problem check.
 */
#include "domain/schema/short_code.h"

#include <gtest/gtest.h>

namespace sk {
namespace short_code_test {
namespace {

TEST(ShortCode, AGivenCodeIsTrimmedAndUpperCasedAndBlankIsNone) {
    EXPECT_EQ(normalizeShortCode(QStringLiteral(" ab ")), QStringLiteral("AB"));
    // A no-break space and a byte order mark are trimmed like ordinary spaces.
    EXPECT_EQ(normalizeShortCode(QStringLiteral("\u00a05b\ufeff")), QStringLiteral("5B"));
    EXPECT_EQ(normalizeShortCode(QStringLiteral("   ")), std::nullopt);
    EXPECT_EQ(normalizeShortCode(std::nullopt), std::nullopt);
}

// Four accented letters break both rules and report tooLong, so length is judged before the
// characters.
TEST(ShortCode, ACodeIsAtMostThreeLettersDigitsOrDashes) {
    const struct {
        const char* code;
        std::optional<ShortCodeProblem> problem;
    } cases[] = {
        {"AB", std::nullopt},
        {"5-A", std::nullopt},
        {"ABCD", ShortCodeProblem::tooLong},
        {"A B", ShortCodeProblem::invalid},
        {"A_B", ShortCodeProblem::invalid},
        {"(AB", ShortCodeProblem::invalid},
        {"ÉA", ShortCodeProblem::invalid},
        {"ÉÉÉÉ", ShortCodeProblem::tooLong},
    };
    for (const auto& row : cases) EXPECT_EQ(shortCodeProblem(QString::fromUtf8(row.code)), row.problem) << row.code;
}

// Characters that cannot stand in a code are passed over within a word, so "(Draft)" gives D, and
// a word without a usable one adds nothing. Accented and full-width letters are folded to plain
// ones here, though a typed "ÉA" is refused.
TEST(ShortCode, AGeneratedCodeTakesOneCodeCharacterOfEachOfTheFirstThreeWords) {
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        {"Tahun Enam Cerdik", "TEC"},
        {"  Tahun   Enam\tCerdik  Pintar ", "TEC"},
        {"5 bestari", "5B"},
        {"Science", "S"},
        {"Sains Tambahan Tingkatan Empat", "STT"},
        {"(Draft) Quiz", "DQ"},
        {"École Bestari", "EB"},
        {"- Kuiz", "-K"},
        {"ｓｃｉｅｎｃｅ 2", "S2"},
        {"数学 (1) 班", "1"},
        {"数学 班", "CLS"},
        {"((( )))", "CLS"},
        {"", "CLS"},
    };
    for (const auto& row : cases) {
        const QString code = generateShortCode(QString::fromUtf8(row.name), kClassCodeFallback);
        EXPECT_EQ(code, QString::fromUtf8(row.code)) << row.name;
        EXPECT_EQ(shortCodeProblem(code), std::nullopt) << row.name;
    }
    // The caller chooses the fallback.
    EXPECT_EQ(generateShortCode(QStringLiteral("？"), kGroupCodeFallback), QStringLiteral("GRP"));
}

}  // namespace
}  // namespace short_code_test
}  // namespace sk
