#include "domain/entities/student_default_color.h"

#include <gtest/gtest.h>

namespace sk {
namespace student_default_color_test {
namespace {

TEST(StudentDefaultColorTest, TheSeedNameIsTrimmedLowerCasedAndSingleSpaced) {
    struct Case {
        QString name;
        QString seed;
    };
    const Case cases[] = {
        {QStringLiteral("  Ali  BIN Abu "), QStringLiteral("ali bin abu")},
        {QStringLiteral("Siti\tNur\u00A0Aisyah"), QStringLiteral("siti nur aisyah")},
        {QStringLiteral("\uFEFFMei Ling\u3000"), QStringLiteral("mei ling")},
        {QStringLiteral("   "), QStringLiteral("_")},
        {QString(), QStringLiteral("_")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(normalizeStudentColorSeedDisplayName(row.name), row.seed);
    }
}

TEST(StudentDefaultColorTest, TheDefaultColourFollowsTheDigestOfClassNameAndPosition) {
    // Seed "class-7|ali bin abu|3"; its SHA-256 begins 79 7d 6a b2, so d0..d3 = 121, 125, 106, 178.
    // H = (121 * 256 + 125) mod 360 = 31101 mod 360 = 141.
    // S = 106 / 255 * 0.14 + 0.58 = 0.638196;  L = 178 / 255 * 0.12 + 0.46 = 0.543765.
    // K = (1 - |2L - 1|) * S = 0.912471 * 0.638196 = 0.582335.
    // X = K * (1 - |(141 / 60) mod 2 - 1|) = K * 0.35 = 0.203817;  m = L - K / 2 = 0.252597.
    // 120 <= H < 180 gives (0, K, X): red 0.252597 * 255 = 64.41 -> 64 (0x40),
    // green 0.834932 * 255 = 212.91 -> 213 (0xD5), blue 0.456414 * 255 = 116.39 -> 116 (0x74).
    const std::uint32_t expected = 0xFF40D574;  // 4282439028
    EXPECT_EQ(
        generateStudentDefaultColorValue(QStringLiteral("class-7"), QStringLiteral("  Ali  BIN Abu "), 3),
        expected);
}

TEST(StudentDefaultColorTest, PositionAndClassChangeTheColourButNameSpellingDoesNot) {
    const QString cls = QStringLiteral("class-7");
    const auto value = [](const QString& scope, const char* name, std::int64_t position) {
        return generateStudentDefaultColorValue(scope, QString::fromUtf8(name), position);
    };
    EXPECT_NE(value(cls, "Ali Abu", 3), value(cls, "Ali Abu", 4));
    EXPECT_NE(value(cls, "Ali Abu", 3), value(QStringLiteral("class-8"), "Ali Abu", 3));
    EXPECT_EQ(value(cls, "Ali  Abu", 3), value(cls, "ali abu", 3));
    EXPECT_EQ(value(cls, "   ", 0), value(cls, "_", 0));
    EXPECT_EQ(value(cls, "Ali Abu", 3) >> 24, 0xFFu);  // always opaque
}

}  // namespace
}  // namespace student_default_color_test
}  // namespace sk
