/*
 * Pins down how a name or code is shortened to at most three characters for a small avatar, and
 * which font size goes with that many characters.
 */
#include "ui/tags/compact_code_avatar_text.h"

#include <gtest/gtest.h>

namespace sk {
namespace compact_code_avatar_text_test {
namespace {

TEST(CompactCodeAvatarTextTest, DerivesTheCharactersOfCodesAndNames) {
    struct Case {
        QString text, expected;
    };
    // Blank text gives "?". A number joined to a word by a dash wins over initials and keeps its
    // dash, several words give up to three initials, and a lone word gives its first three
    // letters. Symbols count when nothing else is there.
    const std::vector<Case> cases = {
        {"", "?"},
        {"   ", "?"},
        {"Mathematics", "MAT"},
        {"Kelas 4 Amanah", "K4A"},
        {"5-A", "5-A"},
        {"Tahun 4-Bestari", "4-B"},
        {"Tahun 4\u2013Bestari", "4\u2013B"},
        {"###", "#"},
        {"bm", "BM"},
        {"Sains Tahun Enam Pintar", "STE"},
        {"# Kelas", "K"},
        {"# $", "#"},
        {"  sejarah  ", "SEJ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(deriveCompactCodeAvatarText(c.text), c.expected) << c.text.toStdString();
    }
}

TEST(CompactCodeAvatarTextTest, FontSizesFollowTheCharacterCountAndStayWithinTheirLimits) {
    struct Case {
        qsizetype count;
        double size, expected;
    };
    // The factors are 0.38, 0.30 and 0.24 of the size, then limited: 22 * 0.38 = 8.36 is raised to
    // 9, 60 * 0.38 = 22.8 is cut to 18. A count of 0 is sized like 1.
    const std::vector<Case> cases = {
        {1, 36, 13.68}, {2, 36, 10.8}, {3, 36, 8.64}, {0, 36, 13.68},
        {1, 22, 9}, {2, 22, 8}, {3, 22, 7}, {1, 60, 18}, {2, 60, 15}, {3, 60, 12},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(compactCodeAvatarFontSize(c.count, c.size), c.expected, 1e-9) << c.count << " at " << c.size;
    }
}

}  // namespace
}  // namespace compact_code_avatar_text_test
}  // namespace sk
