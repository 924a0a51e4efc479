/*
 * Compares the application information page and its update card with reference images, once for
 * each look. The local backend decides what is shown: a test publishes a manifest, the status is
 * read afresh, and the picture is taken once loading has ended. The last state comes from a real
 * download over loopback that fails its check.
 */
#include "features/settings/app_info_fixture.h"
#include "state/update/app_update_install_controller.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace sk {
namespace app_info_look_test {
namespace {

class AppInfoLookTest : public test::AppInfoFixture, public ::testing::WithParamInterface<test::Look> {
protected:
    // The language is set before a page or card is built. The fixture listens to the locale and
    // installs the matching texts.
    void SetUp() override { ASSERT_TRUE(locale().setLocale(test::localeOf(GetParam().malay)).isSuccess()); }

    // The update card alone in the status the backend gives now, read afresh.
    QImage cardShot() {
        // Without this the container would hand out the status read for the previous manifest. The
        // sources are declared before the card that refers to them, so they outlive it.
        container->invalidate(appUpdateStatusProvider);
        auto sources = std::make_unique<AppUpdateSources>(*container);
        auto card = std::make_unique<UpdateSection>(QStringLiteral("2.1.0+212"), *sources, notificationService(), desktop);
        show(card, {640, 420});
        EXPECT_TRUE(statusShown(*card));
        QApplication::processEvents();
        return card->grab().toImage();
    }
};

TEST_P(AppInfoLookTest, ThePageAndTheUpdateCardInEachStateLookAsDesigned) {
    const test::Look look = GetParam();
    const test::InstalledTheme theme(look.dark);
    publish("9.0.0", "1.0.0", 1536);
    {
        auto page = makeScreen();
        show(page, {760, 1560});
        ASSERT_TRUE(statusShown(*page->updateSection()));
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(page->grab().toImage(), "app_info_optional_update", look.dark, look.malay));
    }
    publish("1.0.0", "1.0.0", 0);
    EXPECT_TRUE(test::matchesThemedReference(cardShot(), "app_info_card_up_to_date", look.dark, look.malay));
    // Raising the minimum from 1.0.0 to the latest version turns an optional update into a
    // required one.
    publish("9.0.0", "9.0.0", 0);
    EXPECT_TRUE(test::matchesThemedReference(cardShot(), "app_info_card_required", look.dark, look.malay));
    backend.updates().setManifest({{"error", "Maintenance tonight."}}, 503);
    EXPECT_TRUE(test::matchesThemedReference(cardShot(), "app_info_card_unavailable", look.dark, look.malay));

    // A download that failed its check: the failure's text, no bar, the buttons back.
    publish("9.0.0", "1.0.0", 4096);
    // The manifest published above carries the digest of the intact 4096 bytes. Registering the
    // package again under the same name with a damaged byte keeps the size, so the digest is what
    // no longer matches.
    backend.updates().addPackage(QStringLiteral("sheetkeeper.deb"), {.size = 4096, .damagedAt = 10});
    container->invalidate(appUpdateStatusProvider);
    auto sources = std::make_unique<AppUpdateSources>(*container);
    auto card = std::make_unique<UpdateSection>(QStringLiteral("2.1.0+212"), *sources, notificationService(), desktop);
    show(card, {640, 460});
    ASSERT_TRUE(statusShown(*card));
    card->downloadButton()->click();
    ASSERT_TRUE(soon([&] { return sources->installs().state().phase == AppUpdateInstallPhase::failed; }));
    QApplication::processEvents();
    EXPECT_TRUE(test::matchesThemedReference(card->grab().toImage(), "app_info_card_install_failed", look.dark, look.malay));
}

INSTANTIATE_TEST_SUITE_P(Looks, AppInfoLookTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace app_info_look_test
}  // namespace sk
