/*
 * Checks the footer texts in English and Malay: a block's position label depends on how many
 * blocks show, and the count and prefixed texts follow the language in use.
 */
#include "ui/header_footer/custom_footer_texts.h"

#include "ui/language.h"
#include "ui/texts/text_set_installer.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace sk {
namespace custom_footer_texts_test {
namespace {

// Asks for indexes 0 to visibleBlocks - 1, so a count of zero gives an empty list.
QStringList positionsOf(int visibleBlocks) {
    QStringList labels;
    for (int index = 0; index < visibleBlocks; ++index) labels << CustomFooterTexts::positionLabel(visibleBlocks, index);
    return labels;
}

TEST(CustomFooterTexts, BlocksArePlacedByHowManyShowInEitherLanguage) {
    const struct {
        bool malay;
        QStringList one, two, three;
        QString count1, count3, prefixed;
    } rows[] = {
        {false, {"Center"}, {"Left", "Right"}, {"Left", "Center", "Right"}, "1 footer block", "3 footer blocks",
         "Right - Block Label"},
        {true, {"Tengah"}, {"Kiri", "Kanan"}, {"Kiri", "Tengah", "Kanan"}, "1 blok pengaki", "3 blok pengaki",
         "Kanan - Label Blok"},
    };
    for (const auto& row : rows) {
        TextSetInstaller texts;
        // The language must be in use before any text is asked for, since the calls below take no
        // locale.
        texts.use(test::localeOf(row.malay));
        EXPECT_EQ(positionsOf(1), row.one) << row.malay;
        EXPECT_EQ(positionsOf(2), row.two) << "two blocks have no centre";
        EXPECT_EQ(positionsOf(3), row.three) << row.malay;
        EXPECT_EQ(CustomFooterTexts::blockCount(1), row.count1);
        EXPECT_EQ(CustomFooterTexts::blockCount(3), row.count3);
        // Index 1 of two blocks reads Right; with three blocks the same index would read Center.
        EXPECT_EQ(CustomFooterTexts::prefixed(2, 1, CustomFooterTexts::blockLabel()), row.prefixed);
    }
}

}  // namespace
}  // namespace custom_footer_texts_test
}  // namespace sk
