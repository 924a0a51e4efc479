/*
 * Drives the tutorial drawer with clicks and keys and reads back the titles, steps and tooltip it
 * shows. The language of the guides lives in a notifier that is handed to each drawer, so it
 * outlasts a drawer and is shared by those open together; it is declared before the drawers so
 * that it is destroyed after them. The language of the program is separate and is set through a
 * text set installer. The last two tests cover the overlay on a host window and the drawer's look.
 */
#include "ui/tutorials/tutorial_drawer.h"

#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/tutorials/tutorial_drawer_overlay.h"
#include "ui/tutorials/tutorial_guide_card.h"
#include "ui/tutorials/tutorial_language_switch.h"

#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace tutorial_drawer_test {
namespace {

// The optional is dereferenced unchecked, so the path must be a route that has guides.
TutorialDrawerConfig guidesOf(const char* path) { return *tutorialDrawerConfigForRoute(QString::fromUtf8(path)); }

// The segment's rectangle is in the switch's own coordinates, which is what mouseClick expects for
// a position.
void clickSegment(TutorialLanguageSwitch& languageSwitch, TutorialDrawerLanguage language) {
    QTest::mouseClick(&languageSwitch, Qt::LeftButton, {}, languageSwitch.segmentRect(language).center());
}

TEST(TutorialDrawerTest, TheFirstDrawerOfARunFollowsAMalayProgramAndLaterOnesKeepTheSwitch) {
    TutorialDrawerLanguageNotifier language;
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    {
        // The block ends this drawer's life before the program's language changes again, so only
        // the notifier can carry the choice of English to the later drawer.
        TutorialDrawer first(guidesOf("/home"), language);
        EXPECT_EQ(language.language(), TutorialDrawerLanguage::bahasaMelayu);
        EXPECT_EQ(first.cards().front()->titleText(), "Apakah itu Utama?");
        clickSegment(*first.languageSwitch(), TutorialDrawerLanguage::english);
        EXPECT_EQ(first.cards().front()->titleText(), "What is Homepage?");
    }
    // Going to English and back makes a fresh change to Malay. If a new drawer took the program's
    // language every time, the guides would turn Malay again here.
    texts.use(AppLocale::english);
    texts.use(AppLocale::bahasaMelayu);
    TutorialDrawer later(guidesOf("/records"), language);
    EXPECT_EQ(language.language(), TutorialDrawerLanguage::english);
    EXPECT_EQ(later.cards().front()->titleText(), "What is 'Records'?");
}

TEST(TutorialDrawerTest, EveryOpenDrawerFollowsTheSwitchAtOnce) {
    TutorialDrawerLanguageNotifier language;
    TutorialDrawer one(guidesOf("/classes"), language);
    TutorialDrawer other(guidesOf("/classes"), language);
    clickSegment(*one.languageSwitch(), TutorialDrawerLanguage::bahasaMelayu);
    EXPECT_EQ(other.cards().front()->titleText(), "Apakah itu 'Semua Kelas'?");
    other.languageSwitch()->setFocus();
    // Left moves from the Malay segment to the English one. The key goes to the second drawer and
    // the title is read from the first, so the switch is shown to work in both directions.
    QTest::keyClick(other.languageSwitch(), Qt::Key_Left);
    EXPECT_EQ(one.cards().front()->titleText(), "What is 'All Classes'?");
}

TEST(TutorialDrawerTest, TheCloseTooltipFollowsTheProgramLanguageNotTheGuides) {
    TutorialDrawerLanguageNotifier language;
    TutorialDrawer drawer(guidesOf("/groups"), language);
    EXPECT_EQ(drawer.closeButton()->toolTip(), "Close tutorial drawer");
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    // Widgets get the language change as a posted event. Sending just that type updates the
    // tooltip without running a whole event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(drawer.closeButton()->toolTip(), "Tutup laci tutorial");
    // The drawer was made while the program was in English, and a later change of the program's
    // language leaves the guides as they were.
    EXPECT_EQ(language.language(), TutorialDrawerLanguage::english);
}

TEST(TutorialDrawerTest, AGuideFoldsOutItsNumberedStepsFromTheKeyboardOrAClick) {
    TutorialDrawerLanguageNotifier language;
    TutorialDrawer drawer(guidesOf("/settings/general"), language);
    drawer.show();
    TutorialGuideCard& single = *drawer.cards().at(1);
    EXPECT_FALSE(single.isExpanded());
    single.header()->setFocus();
    QTest::keyClick(single.header(), Qt::Key_Space);
    EXPECT_TRUE(single.isExpanded());
    EXPECT_EQ(single.pointNumbers(), QStringList{"1"});
    EXPECT_EQ(single.pointTexts(), QStringList{"Open 'Settings', then open 'Sync'."});
    TutorialGuideCard& first = *drawer.cards().at(0);
    QTest::mouseClick(first.header(), Qt::LeftButton);
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(first.pointNumbers(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    QTest::mouseClick(first.header(), Qt::LeftButton);
    EXPECT_FALSE(first.isExpanded());
}

TEST(TutorialDrawerTest, TheOverlayClosesOnEscapeTheCloseButtonAndTheScrim) {
    TutorialDrawerLanguageNotifier language;
    QWidget host;
    host.resize(1000, 700);
    host.show();
    for (int way = 0; way < 3; ++way) {
        // A QPointer turns null when its object is destroyed, which is how the test sees that the
        // overlay is gone and not merely hidden. Each round opens a new overlay, as the one before
        // no longer exists.
        QPointer<TutorialDrawerOverlay> overlay = openTutorialDrawer(language, guidesOf("/forms"), host);
        // The drawer lies against the right edge at the host's full height, so its left edge is at
        // 1000 less its own width.
        EXPECT_EQ(overlay->drawer()->geometry(), QRect(1000 - TutorialDrawer::kWidth, 0, TutorialDrawer::kWidth, 700));
        if (way == 0) QTest::keyClick(overlay->drawer(), Qt::Key_Escape);
        if (way == 1) overlay->drawer()->closeButton()->click();
        // The point is near the top left of the overlay, away from the drawer at the right, so the
        // click lands on the scrim.
        if (way == 2) QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(100, 100));
        // Objects given to deleteLater are not destroyed until control returns to an event loop,
        // which this test never enters, so those events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(overlay.isNull()) << "way " << way;
    }
}

TEST(TutorialDrawerTest, LooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        TutorialDrawerLanguageNotifier language;
        TutorialDrawer drawer(guidesOf("/settings/general"), language);
        drawer.resize(TutorialDrawer::kWidth, 640);
        // The second guide is unfolded so that the picture covers a numbered step as well as
        // folded cards.
        drawer.cards().at(1)->setExpanded(true);
        drawer.show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(drawer.grab().toImage(), "tutorial_drawer", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace tutorial_drawer_test
}  // namespace sk
