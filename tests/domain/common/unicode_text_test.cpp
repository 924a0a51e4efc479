#include "domain/common/unicode_text.h"

#include <gtest/gtest.h>

namespace sk {
namespace unicode_text_test {
namespace {

TEST(UnicodeText, TrimsEveryWhiteSpaceAndTheByteOrderMark) {
    const QString padded =
        QChar(0xFEFF) + QString::fromUtf8("\xC2\xA0\t\xE3\x80\x80 Ali \xE2\x80\xA8\xEF\xBB\xBF\n");
    EXPECT_EQ(trimUnicode(padded), QStringLiteral("Ali"));
    EXPECT_EQ(trimUnicode(u"  a  b  "), QStringLiteral("a  b"));
    EXPECT_TRUE(isBlank(padded.left(5)));
    EXPECT_FALSE(isBlank(padded));
    EXPECT_TRUE(isBlank(u""));
}

TEST(UnicodeText, AsciiWhiteSpaceIsTabToCarriageReturnAndSpace) {
    // The Unicode White_Space code points below U+0100: ASCII's six, NEL and the no-break space.
    for (char32_t c = 0; c < 0x100; ++c) {
        const bool expected = (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0;
        EXPECT_EQ(isUnicodeWhiteSpace(c), expected) << int(c);
    }
    EXPECT_EQ(trimUnicodeView(u"\x1F a \x0B"), QStringView(u"\x1F a"));
}

TEST(UnicodeText, ZeroWidthSpaceIsNotWhiteSpace) {
    // U+200B has no White_Space property.
    EXPECT_EQ(trimUnicode(QString::fromUtf8("\xE2\x80\x8B")).size(), 1);
}

TEST(UnicodeText, CountsUserPerceivedCharacters) {
    EXPECT_EQ(graphemeCount(QString()), 0);
    EXPECT_EQ(graphemeCount(QStringLiteral("abc")), 3);
    EXPECT_EQ(graphemeCount(QString::fromUtf8("e\xCC\x81")), 1);  // e + combining acute
    // Family: man, ZWJ, woman, ZWJ, girl.
    const QString family =
        QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
    EXPECT_EQ(graphemeCount(family + QStringLiteral("x")), 2);
    EXPECT_EQ(graphemeClusters(family + QStringLiteral("x")), (QStringList{family, QStringLiteral("x")}));
}

}  // namespace
}  // namespace unicode_text_test
}  // namespace sk
