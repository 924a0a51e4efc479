/*
 * Follows the two ways to the problem report page, from the settings panel by keyboard and from
 * the account address, and the way back by Alt+Left. The first visit is in the language and theme
 * the program starts with, the second in Malay and dark. Both must end on the same settings
 * address, and language and theme are set to English and light at the end.
 */
#include "app/started_program_fixture.h"
#include "features/account/account_problem_report_screen.h"
#include "features/account/problem_report_form_card.h"
#include "features/account/problem_report_overview_card.h"
#include "state/providers/settings_providers.h"
#include "ui/panels/panel_tile_list_view.h"

#include <QLabel>
#include <QPushButton>

namespace sk {
namespace problem_report_road_test {
namespace {

class ProblemReportRoadTest : public test::StartedProgramFixture {};

TEST_F(ProblemReportRoadTest,
       TheReportPageOpensFromTheSettingsPanelAndTheAccountAddressAndGoesBackToTheGeneralPage) {
    session([&](ProgramWindow& shown) {
        reachHome(shown);
        shown.router.go("/settings");
        PanelTileListView* list = nullptr;
        ASSERT_TRUE(spinUntil(
            [&] { return (list = StartedProgramFixture::shown<PanelTileListView>(shown)) != nullptr; }));
        list->setFocus();
        // The report page's entry is the sixth row, index 5. An entry added above it shifts the
        // row and sends this road elsewhere.
        list->setCurrentIndex(list->model()->index(5, 0));
        press(Qt::Key_Return);
        AccountProblemReportScreen* page = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            return (page = StartedProgramFixture::shown<AccountProblemReportScreen>(shown)) != nullptr;
        }));
        EXPECT_EQ(shown.router.state().location.path, "/settings/problem-report");
        // Nobody is signed in here: the form asks for a sign-in.
        ASSERT_TRUE(spinUntil([&] { return page->form()->signedOutPart()->isVisible(); }));
        EXPECT_EQ(page->overview()->openChip()->text(), "Open now: 0 / 2");
        shoot(shown.window, "problem_report_signed_out_light_en");

        // The focus is put inside the form on purpose: Alt+Left has to lead back even while a
        // control of the page holds it.
        page->form()->signInButton()->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(spinUntil([&] { return shown.router.state().location.path == "/settings/general"; }));

        const struct {
            const char* name;
            AppLocale locale;
            AppThemeMode mode;
        } looks[] = {{"dark_ms", AppLocale::bahasaMelayu, AppThemeMode::dark}};
        // A further look needs only a row in the table above, but the button's text awaited below
        // is the Malay one.
        for (const auto& look : looks) {
            EXPECT_TRUE(container().read(localeProvider).setLocale(look.locale).isSuccess());
            EXPECT_TRUE(container().read(appThemeSettingsProvider).setThemeMode(look.mode).isSuccess());
            shown.router.go("/account/problem-report");
            // The page is looked up again, as the one from the first visit was left behind with
            // Alt+Left.
            ASSERT_TRUE(spinUntil([&] {
                return (page = StartedProgramFixture::shown<AccountProblemReportScreen>(shown)) != nullptr;
            }));
            // The account address leads to the settings address, which is the one the router must
            // report.
            EXPECT_EQ(shown.router.state().location.path, "/settings/problem-report");
            ASSERT_TRUE(
                spinUntil([&] { return page->form()->signInButton()->text() == "Pergi ke log masuk"; }));
            QApplication::processEvents();
            shoot(shown.window, (std::string("problem_report_signed_out_") + look.name).c_str());
        }
        EXPECT_TRUE(container().read(localeProvider).setLocale(AppLocale::english).isSuccess());
        EXPECT_TRUE(container().read(appThemeSettingsProvider).setThemeMode(AppThemeMode::light).isSuccess());
    });
}

}  // namespace
}  // namespace problem_report_road_test
}  // namespace sk
