/*
 * Checks that the interface texts follow the language a TextSetInstaller puts in place, and that
 * English returns when the installer is destroyed. The texts are static functions that take no
 * language, so the installer's choice is shared state that reaches date formatting too. Each test
 * therefore makes its own installer before it switches language.
 */
#include "ui/texts/app_texts.h"

#include "ui/texts/text_set_installer.h"

#include "core/time/timestamp.h"
#include "domain/text/date_pattern_format.h"
#include "domain/text/default_formatting_locale.h"

#include <gtest/gtest.h>

namespace sk {
namespace app_texts_test {
namespace {

TEST(AppTextsTest, TheNamedTextsHaveTheirWordingInBothLanguages) {
    const struct {
        // Held as functions, not strings: the loops call them afresh, so one table serves before
        // and after a language switch.
        QString (*text)();
        const char* english;
        const char* malay;
    } cases[] = {
        {&AppTexts::title, "Title", "Tajuk"},
        {&AppTexts::remove, "Remove", "Buang"},
        {&AppTexts::statisticsChartsTitle, "Charts", "Carta"},
        {&AppTexts::statisticsSummaryTitle, "Summary", "Ringkasan"},
        {&AppTexts::statisticsBreakdownTitle, "Breakdown", "Pecahan"},
        {&AppTexts::statisticsSourcePrefix, "Source", "Sumber"},
        {&AppTexts::statisticsVisualBarChart, "Bar chart", "Carta bar"},
        {&AppTexts::statisticsVisualPieChart, "Pie chart", "Carta pai"},
        {&AppTexts::statisticsNotConnectedDisplay, "NOT CONNECTED TO ANY FIELD",
         "TIDAK DISAMBUNGKAN KEPADA MANA-MANA MEDAN"},
    };
    // A new installer starts in English; the first loop relies on that without calling use().
    TextSetInstaller texts;
    for (const auto& textCase : cases) EXPECT_EQ(textCase.text(), textCase.english);
    EXPECT_EQ(AppTexts::localeName(), "en");

    texts.use(AppLocale::bahasaMelayu);
    for (const auto& textCase : cases) EXPECT_EQ(textCase.text(), textCase.malay);
    EXPECT_EQ(AppTexts::localeName(), "ms");

    texts.use(AppLocale::english);
    EXPECT_EQ(AppTexts::title(), "Title");
    EXPECT_EQ(AppTexts::localeName(), "en");

    // Malay a second time: the file read the first time serves again.
    texts.use(AppLocale::bahasaMelayu);
    for (const auto& textCase : cases) EXPECT_EQ(textCase.text(), textCase.malay);
}

TEST(AppTextsTest, MoreErrorsJoinsItsPiecesAsTheyStand) {
    TextSetInstaller texts;
    EXPECT_EQ(AppTexts::andMoreErrors(3), "...and 3 more errors");
    // Digits are not grouped: 12000 stays "12000", not "12,000".
    EXPECT_EQ(AppTexts::andMoreErrors(12000), "...and 12000 more errors");
    texts.use(AppLocale::bahasaMelayu);
    EXPECT_EQ(AppTexts::andMoreErrors(1), "...dan 1 lagi ralat");
    EXPECT_EQ(AppTexts::andMoreErrors(12000), "...dan 12000 lagi ralat");
}

TEST(AppTextsTest, DatesAreFormattedInTheLanguageOfTheTexts) {
    // Noon UTC is still 2 March in zones from UTC-12 to just short of UTC+12, so the local date
    // holds there.
    const Timestamp noon = *Timestamp::parseIso8601(u"2026-03-02T12:00:00Z");
    {
        TextSetInstaller texts;
        EXPECT_EQ(formatLocalMediumDate(noon), "Mar 2, 2026");
        texts.use(AppLocale::bahasaMelayu);
        EXPECT_EQ(defaultFormattingLocale(), "ms");
        EXPECT_EQ(formatLocalMediumDate(noon), "2 Mac 2026");
    }
    // The English formatting locale carries a region, where AppTexts::localeName() gives plain
    // "en".
    EXPECT_EQ(defaultFormattingLocale(), "en_US") << "English comes back when the installer goes";
}

TEST(AppTextsTest, TheEnglishTextsAndLocaleComeBackWhenTheInstallerGoes) {
    {
        TextSetInstaller texts;
        texts.use(AppLocale::bahasaMelayu);
        // Stops here if the switch failed; otherwise the checks after the block would pass with
        // nothing to undo.
        ASSERT_TRUE(AppTexts::isMalay());
    }
    EXPECT_FALSE(AppTexts::isMalay());
    EXPECT_EQ(AppTexts::title(), "Title");
}

}  // namespace
}  // namespace app_texts_test
}  // namespace sk
