/*
 * Checks how the tutorial drawer gets its language: English at first, then the one the locale
 * calls for on the first followLocaleOnce(), with later calls ignored. Table rows cover the
 * mapping from locales, and plain tests cover the initial state and the interplay of following and
 * selecting. Each test makes its own notifier, so no followed locale carries over.
 */
#include "state/tutorials/tutorial_drawer_language.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sk {
namespace tutorial_drawer_language_test {
namespace {

struct LocaleCase {
    const char* locale;
    TutorialDrawerLanguage expected;
};

class TutorialDrawerLanguageLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(TutorialDrawerLanguageLocaleTest, TheFirstDrawerTakesTheLanguageOfTheLocale) {
    TutorialDrawerLanguageNotifier language;
    language.followLocaleOnce(QLocale(QString::fromUtf8(GetParam().locale)));
    EXPECT_EQ(language.language(), GetParam().expected);
    EXPECT_TRUE(language.state().followedLocale);
}

// Malay gives Bahasa Melayu in Malaysia and Brunei alike, while Indonesian falls to English. The
// locale text can double as the test name because it holds just letters and an underscore.
INSTANTIATE_TEST_SUITE_P(Locales, TutorialDrawerLanguageLocaleTest,
                         ::testing::Values(LocaleCase{"ms_MY", TutorialDrawerLanguage::bahasaMelayu},
                                           LocaleCase{"ms_BN", TutorialDrawerLanguage::bahasaMelayu},
                                           LocaleCase{"en_US", TutorialDrawerLanguage::english},
                                           LocaleCase{"id_ID", TutorialDrawerLanguage::english}),
                         [](const ::testing::TestParamInfo<LocaleCase>& row) { return std::string(row.param.locale); });

TEST(TutorialDrawerLanguageTest, StartsInEnglishUntilADrawerFollowsTheLocale) {
    TutorialDrawerLanguageNotifier language;
    EXPECT_EQ(language.state(), (TutorialDrawerLanguageNotifier::State{TutorialDrawerLanguage::english, false}));
}

TEST(TutorialDrawerLanguageTest, OnlyTheFirstDrawerOfTheRunFollowsTheLocale) {
    TutorialDrawerLanguageNotifier language;
    QSignalSpy changes(&language, &TutorialDrawerLanguageNotifier::changed);
    language.followLocaleOnce(QLocale(QLocale::Malay, QLocale::Malaysia));
    language.select(TutorialDrawerLanguage::english);
    language.followLocaleOnce(QLocale(QLocale::Malay, QLocale::Malaysia));
    EXPECT_EQ(language.language(), TutorialDrawerLanguage::english);
    language.select(TutorialDrawerLanguage::english);
    // Following the locale turns English into Malay and the first select turns it back, which
    // makes 2; the second follow and the repeated select signal nothing.
    EXPECT_EQ(changes.count(), 2);
}

}  // namespace
}  // namespace tutorial_drawer_language_test
}  // namespace sk
