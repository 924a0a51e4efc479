/*
 * Shows the onboarding screen in a window and checks its texts in both languages, the slide
 * between pages, keyboard and mouse input, the theme grid's layout and the look of the pages
 * against reference pictures. Picks go from the widgets to the stored settings, and the texts and
 * the selected card follow what is stored. The slide runs on an animation clock moved by hand, so
 * a page is at rest only after slide(). show() has to come before anything that reads the screen.
 */
#include "features/onboarding/onboarding_screen.h"

#include "features/onboarding/onboarding_account_page.h"
#include "features/onboarding/onboarding_fixture.h"
#include "features/onboarding/onboarding_header.h"
#include "features/onboarding/onboarding_language_page.h"
#include "ui/widgets/layout/sliding_pager.h"
#include "features/onboarding/onboarding_theme_choice_grid.h"
#include "features/onboarding/onboarding_theme_choice_list_model.h"
#include "features/onboarding/onboarding_theme_page.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/manual_animation.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace onboarding_screen_test {
namespace {

// The flow on screen, in a window of its own, with the language following the stored locale as
// the main window makes it follow.
class OnboardingScreenTest : public test::OnboardingFixture {
protected:
    OnboardingScreenTest() {
        // Called directly within the change, so the new texts are installed before the click that
        // picked the language returns.
        QObject::connect(&locale(), &ProviderState::changed, [this] { texts.use(locale().state()); });
    }

    OnboardingScreen& show(QSize size = {960, 720}) {
        screen = std::make_unique<OnboardingScreen>(makeController(), notifications(), nullptr, animation.seams());
        screen->resize(size);
        screen->show();
        // Qt reports a focus widget only in the active window, and the keyboard tests send their
        // keys to that widget.
        QApplication::setActiveWindow(screen.get());
        QApplication::processEvents();
        return *screen;
    }
    // Lets a page slide finish.
    void slide() {
        animation.advanceMilliseconds(SlidingPager::kOnboardingSlide.milliseconds + 20);
        QApplication::processEvents();
    }
    QModelIndex choiceIndex(const OnboardingThemeChoice& choice) const {
        return screen->themePage()->choices()->index(static_cast<int>(onboardingThemeChoices().indexOf(choice)));
    }
    QList<int> selectedRows() const {
        QList<int> rows;
        const auto* model = screen->themePage()->choices();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row).data(OnboardingThemeChoiceListModel::SelectedRole).toBool()) rows.append(row);
        return rows;
    }

    TextSetInstaller texts;
    test::ManualAnimation animation;
    // Declared last, so it is destroyed first, before the animation it was given and before the
    // holders its controller refers to.
    std::unique_ptr<OnboardingScreen> screen;
};

TEST_F(OnboardingScreenTest, PickingBahasaMelayuSwitchesTheWholeFlowAtOnce) {
    const test::InstalledTheme theme(false);
    OnboardingScreen& flow = show();
    EXPECT_EQ(flow.primaryButton()->text(), "Next");
    EXPECT_EQ(flow.stepLabel()->text(), "Step 1 of 3");
    EXPECT_TRUE(flow.backButton()->isHidden());
    flow.languagePage()->choice(AppLocale::bahasaMelayu)->click();
    EXPECT_EQ(flow.primaryButton()->text(), "Seterusnya") << "at once";
    // The rest of the window follows in the same turn of the event loop.
    QApplication::processEvents();
    EXPECT_EQ(flow.stepLabel()->text(), "Langkah 1 daripada 3");
    EXPECT_EQ(flow.header()->welcome()->text(), "Selamat datang ke Quennet");
    // Read back from the settings store, so the pick is kept and not only shown.
    EXPECT_EQ(readStoredAppLocale(settings), AppLocale::bahasaMelayu);

    flow.primaryButton()->click();
    EXPECT_EQ(flow.primaryButton()->text(), "Langkau dahulu");
    EXPECT_EQ(flow.backButton()->text(), "Kembali");
    EXPECT_EQ(flow.accountPage()->notice()->text(), "Log masuk belum tersedia lagi. Anda boleh teruskan tanpa akaun.");
    EXPECT_EQ(flow.accountPage()->status()->text(), "Belum log masuk");
    // No slide is played out between these presses: the step and its texts change with the press,
    // not with the end of the slide.
    flow.primaryButton()->click();
    EXPECT_EQ(flow.primaryButton()->text(), "Selesai");
    EXPECT_EQ(flow.stepLabel()->text(), "Langkah 3 daripada 3");
    EXPECT_EQ(flow.progress()->value(), 3);
}

TEST_F(OnboardingScreenTest, GoingToAPageSlidesItInAndOnlyItTakesInput) {
    OnboardingScreen& flow = show();
    flow.primaryButton()->click();
    EXPECT_TRUE(flow.pager()->isSliding());
    EXPECT_TRUE(flow.languagePage()->isHidden()) << "the leaving page is only a picture";
    EXPECT_TRUE(flow.accountPage()->isVisible());
    EXPECT_GT(flow.accountPage()->x(), 0);
    // Still inside the slide, so the page must lie strictly between the pager's right edge and its
    // resting place at 0.
    animation.advanceMilliseconds(210);
    const int halfway = flow.accountPage()->x();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, flow.pager()->width());
    slide();
    EXPECT_FALSE(flow.pager()->isSliding());
    EXPECT_EQ(flow.accountPage()->geometry(), flow.pager()->rect());
}

TEST_F(OnboardingScreenTest, TabReachesEveryControlAndEnterPressesThePrimaryButton) {
    OnboardingScreen& flow = show();
    flow.languagePage()->choice(AppLocale::english)->setFocus();
    QSet<QWidget*> reached;
    // Six presses go round more than once, since there are two stops here and three on the theme
    // page. The set takes the repeats, so only which controls are reached counts.
    for (int press = 0; press < 6; ++press) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The choice is one stop, on its chosen radio; the arrows move within it.
    EXPECT_EQ(reached, (QSet<QWidget*>{flow.languagePage()->choice(AppLocale::english), flow.primaryButton()}));

    QTest::keyClick(flow.languagePage()->choice(AppLocale::english), Qt::Key_Down);
    EXPECT_EQ(flow.controller().locale(), AppLocale::bahasaMelayu) << "an arrow moves to the other choice and picks it";
    // The key goes to the focused radio, not to the button, so Return has to work from a control
    // on the page. The keypad's Enter is tried on the next step.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(flow.controller().state().step, OnboardingStep::account);
    slide();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(flow.controller().state().step, OnboardingStep::theme);
    slide();
    EXPECT_EQ(QApplication::focusWidget(), flow.themePage()->grid()) << "the page's first control takes the focus";
    reached.clear();
    for (int press = 0; press < 6; ++press) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The back button is a stop now; on the first step it is hidden.
    EXPECT_EQ(reached, (QSet<QWidget*>{flow.themePage()->grid(), flow.backButton(), flow.primaryButton()}));
}

TEST_F(OnboardingScreenTest, TheGridPicksByKeyboardAndMouseAndSelectsExactlyThePickedCard) {
    OnboardingScreen& flow = show();
    flow.primaryButton()->click();
    // The second press comes during the first slide; one slide() then brings the theme page to
    // rest.
    flow.primaryButton()->click();
    slide();
    OnboardingThemeChoiceGrid* grid = flow.themePage()->grid();
    EXPECT_TRUE(selectedRows().isEmpty()) << "the stored mode is system";

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Space);
    const OnboardingThemeChoice firstDark = onboardingThemeChoices().at(1);
    EXPECT_EQ(firstDark.mode, AppThemeMode::dark);
    EXPECT_EQ(theme().state().scheme, firstDark.preset);
    EXPECT_EQ(theme().state().mode, AppThemeMode::dark);
    EXPECT_EQ(selectedRows(), QList<int>({1})) << "its light card is not selected";

    const OnboardingThemeChoice tealLight{ColorSchemePreset::tealM3, AppThemeMode::light};
    const QModelIndex teal = choiceIndex(tealLight);
    // A card outside the viewport could not be clicked, so it is scrolled into view before its
    // rectangle is asked for.
    grid->scrollTo(teal);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(teal).center());
    EXPECT_EQ(theme().state().scheme, ColorSchemePreset::tealM3);
    EXPECT_EQ(selectedRows(), QList<int>({teal.row()}));

    // Set on the holder itself and not through the grid. No card matches system mode, although the
    // teal scheme is still stored.
    ASSERT_TRUE(theme().setThemeMode(AppThemeMode::system).isSuccess());
    EXPECT_TRUE(selectedRows().isEmpty());
}

TEST_F(OnboardingScreenTest, TheGridHasOneTwoOrThreeColumnsByItsWidth) {
    OnboardingScreen& flow = show();
    QAbstractItemModelTester tester(flow.themePage()->choices(), QAbstractItemModelTester::FailureReportingMode::Warning);
    // The last card is looked up as row 103 below, so the two numbers change together.
    EXPECT_EQ(flow.themePage()->choices()->rowCount(), 104);
    OnboardingThemeChoiceGrid grid;
    grid.setModel(flow.themePage()->choices());
    grid.show();
    // The widths lie on both sides of each step: 559 gives one column and 560 two, 919 two and 920
    // three.
    const struct {
        int width;
        int columns;
        double ratio;
    } widths[] = {{559, 1, 2.3}, {560, 2, 1.55}, {919, 2, 1.55}, {920, 3, 1.15}};
    for (const auto& row : widths) {
        grid.resize(row.width, 400);
        QApplication::processEvents();
        EXPECT_EQ(grid.columns(), (ThemeChoiceGridColumns{row.columns, row.ratio})) << row.width;
        const QRect first = grid.visualRect(grid.model()->index(0, 0));
        EXPECT_EQ(first.left(), 0);
        EXPECT_NEAR(first.width() / static_cast<double>(first.height()), row.ratio, 0.02);
        const QRect beside = grid.visualRect(grid.model()->index(1, 0));
        const QRect last = grid.visualRect(grid.model()->index(103, 0));
        // With one column, row 1 lies under the first card, so there is no gap beside it to
        // measure.
        if (row.columns > 1) {
            // QRect::right() is the last pixel inside, hence the 1: a card at 0 that is 100 wide
            // has right() 99, and a neighbour at 110 gives 110 - 99 - 1 = 10.
            EXPECT_NEAR(beside.left() - first.right() - 1, OnboardingThemeChoiceGrid::kSpacing, 1);
        }
        const QRect rowEnd = grid.visualRect(grid.model()->index(row.columns - 1, 0));
        EXPECT_NEAR(rowEnd.right(), row.width - 1, 1) << "the last column ends at the edge";
        EXPECT_EQ(grid.heightForWidth(row.width), last.bottom() + 1) << "the grid is as tall as all its rows";
    }
}

TEST_F(OnboardingScreenTest, ThePagesLookAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        ASSERT_TRUE(locale().setLocale(test::localeOf(look.malay)).isSuccess());
        OnboardingScreen& flow = show({960, 720});
        EXPECT_FALSE(flow.header()->showsLogoPicture()) << "no logo picture ships yet: the box shows";
        EXPECT_TRUE(test::matchesThemedReference(flow.grab().toImage(), "onboarding_language", look.dark, look.malay));
        flow.primaryButton()->click();
        slide();
        EXPECT_TRUE(test::matchesThemedReference(flow.grab().toImage(), "onboarding_account", look.dark, look.malay));
        flow.primaryButton()->click();
        slide();
        // A fixed pick, so that the same card is selected in the picture of each look, whatever
        // was stored before. It stays stored for the next round.
        flow.controller().pickTheme({ColorSchemePreset::material, AppThemeMode::dark});
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(flow.grab().toImage(), "onboarding_theme", look.dark, look.malay));
        // The screen goes before the theme installed for this round, and the next show() starts
        // again at the language step.
        screen.reset();
    }
}

}  // namespace
}  // namespace onboarding_screen_test
}  // namespace sk
