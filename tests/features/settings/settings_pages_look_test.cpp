/*
 * Compares pictures of the theme, language and general settings pages with stored references in
 * each theme and language. The locale is set before any page is made, and the general page is
 * pictured only after its custom wallpaper has been stored, loaded and decoded, since that work
 * ends outside the test's own calls.
 */
#include "application/await_task.h"
#include "features/settings/settings_general_screen.h"
#include "features/settings/settings_language_screen.h"
#include "features/settings/settings_screen_fixture.h"
#include "features/settings/settings_theme_screen.h"
#include "features/settings/widgets/wallpaper_card_controller.h"
#include "features/settings/widgets/wallpaper_preview.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

namespace sk {
namespace settings_pages_look_test {
namespace {

// A picture of the teacher's own: a sunset of two colours over a dark hill.
QByteArray sunsetPicture() {
    // The new image's pixels are undefined until the gradient covers the whole of it.
    QImage image(480, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 320);
    sky.setColorAt(0, QColor(0xF5, 0x9E, 0x42));
    sky.setColorAt(1, QColor(0x8E, 0x3B, 0x7A));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0x2D, 0x3A, 0x2E));
    painter.setPen(Qt::NoPen);
    // The ellipse runs past both sides and the bottom edge (x from -120 to 600, y from 200 to
    // 500), so only its top shows, as a hill.
    painter.drawEllipse(QRect(-120, 200, 720, 300));
    // The painter has to let go of the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class SettingsPagesLookTest : public test::SettingsScreenFixture, public ::testing::WithParamInterface<test::Look> {
protected:
    void SetUp() override { ASSERT_TRUE(locale().setLocale(test::localeOf(GetParam().malay)).isSuccess()); }
};

TEST_P(SettingsPagesLookTest, TheThreePagesLookAsDesigned) {
    const test::Look look = GetParam();
    const test::InstalledTheme theme(look.dark);
    {
        // The local theme hides the fixture's method of that name, hence this->.
        auto page = std::make_unique<SettingsThemeScreen>(this->theme(), notificationService(), router);
        show(page, {1240, 900});
        EXPECT_TRUE(test::matchesThemedReference(page->grab().toImage(), "settings_theme", look.dark, look.malay));
    }
    {
        auto page = std::make_unique<SettingsLanguageScreen>(locale(), notificationService(), router);
        show(page, {720, 420});
        EXPECT_TRUE(test::matchesThemedReference(page->grab().toImage(), "settings_language", look.dark, look.malay));
    }
    // Stored before the page exists, so the page finds it as the wallpaper already chosen.
    ASSERT_TRUE(test::awaitTask(wallpaper().selectCustomImage(sunsetPicture())).isSuccess());
    auto page = std::make_unique<SettingsGeneralScreen>(
        SettingsGeneralSeams{startup(), wallpaperSeams(), desktop, notificationService(), router});
    show(page, {760, 1480});
    // All three conditions are needed: the stored picture has been read, no decoding is running,
    // and the preview has a picture to show. Any one alone may hold too early.
    ASSERT_TRUE(waitUntil([&] {
        const WallpaperCardController::State& state = page->wallpaperCard()->controller().state();
        return !state.loadingExistingPreview && !page->wallpaperCard()->preview()->isDecoding() &&
               page->wallpaperCard()->preview()->showsPicture();
    }));
    QApplication::processEvents();
    EXPECT_TRUE(test::matchesThemedReference(page->grab().toImage(), "settings_general_custom_wallpaper", look.dark,
                                             look.malay));
}

INSTANTIATE_TEST_SUITE_P(Looks, SettingsPagesLookTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace settings_pages_look_test
}  // namespace sk
