/*
 * Checks a regular expression search that answers found, notFound or invalid instead of raising.
 * The invalid answer covers a pattern that does not compile, a pattern or text over its length
 * cap, and a search that backtracks too much. A caller must therefore not take it for a plain
 * notFound.
 */
#include "domain/common/text_pattern.h"

#include <gtest/gtest.h>

namespace sk {
namespace text_pattern_test {
namespace {

TEST(TextPattern, SearchesAnywhereAndIsCaseSensitive) {
    EXPECT_EQ(searchPattern(QStringLiteral("[0-9]{3}"), QStringLiteral("id 1234 x")), PatternSearch::found);
    EXPECT_EQ(searchPattern(QStringLiteral("^abc$"), QStringLiteral("xabc")), PatternSearch::notFound);
    EXPECT_EQ(searchPattern(QStringLiteral("abc"), QStringLiteral("ABC")), PatternSearch::notFound);
}

TEST(TextPattern, FollowsEcmaScriptEscapesAndEndAnchor) {
    // The doubled backslash leaves the escape in the pattern for the engine to decode, while the
    // text holds the character itself.
    EXPECT_EQ(searchPattern(QStringLiteral("\\u00e9"), QStringLiteral("caf\u00e9")), PatternSearch::found);
    // "$" does not match before a final line break.
    EXPECT_EQ(searchPattern(QStringLiteral("a$"), QStringLiteral("a\n")), PatternSearch::notFound);
}

TEST(TextPattern, BrokenPatternIsInvalidNotRaised) {
    EXPECT_FALSE(isValidPattern(QStringLiteral("([a-z")));
    EXPECT_EQ(searchPattern(QStringLiteral("([a-z"), QStringLiteral("abc")), PatternSearch::invalid);
    EXPECT_TRUE(isValidPattern(QStringLiteral("^[A-Z]+$")));
}

TEST(TextPattern, LengthCapsMakeASearchInvalid) {
    EXPECT_FALSE(isValidPattern(QString(kMaxPatternLength + 1, QLatin1Char('a'))));
    EXPECT_EQ(searchPattern(QStringLiteral("a"), QString(kMaxPatternTextLength + 1, QLatin1Char('a'))),
              PatternSearch::invalid);
}

TEST(TextPattern, RunawayBacktrackingHitsTheLimit) {
    const QString text = QString(5000, QLatin1Char('a')) + QLatin1Char('!');
    // The nested quantifiers can split the 5000 letters in exponentially many ways, and the
    // closing "!" makes each of them fail.
    EXPECT_EQ(searchPattern(QStringLiteral("^(a+)+$"), text), PatternSearch::invalid);
}

}  // namespace
}  // namespace text_pattern_test
}  // namespace sk
