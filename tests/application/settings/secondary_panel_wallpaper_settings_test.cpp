/*
 * Checks the stored choice of wallpaper for the secondary panel, which is either a bundled asset
 * path or the hash of a custom image. Reading accepts imperfect data and falls back to no
 * wallpaper, and writing always produces both keys with null for the unused one.
 */
#include "application/settings/secondary_panel_wallpaper_settings.h"

#include "data/settings_store_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace secondary_panel_wallpaper_settings_test {
namespace {

using SecondaryPanelWallpaperSettingsTest = test::SettingsStoreFixture;

// Has the shape of a SHA-256 digest in hex: 32 bytes at two digits each give 64 characters.
const QString kHash = QString(64, QLatin1Char('a'));

TEST_F(SecondaryPanelWallpaperSettingsTest, StoredWallpapersAreReadLeniently) {
    // Blank text counts as absent, and the hash is trimmed before use, so a blank path with a
    // padded hash gives the custom image. If both are usable the asset is taken. A text that does
    // not have the form of a hash, such as a relative path, is dropped and leaves no wallpaper.
    const struct {
        const char* name;
        QString stored;
        SecondaryPanelWallpaperSettings expected;
    } cases[] = {
        {"an asset", R"({"assetPath":"assets/wallpapers/sea.jpg","customImageSha256":null})",
         SecondaryPanelWallpaperSettings::asset("assets/wallpapers/sea.jpg")},
        {"a blank asset and a hash", R"({"assetPath":"  ","customImageSha256":" )" + kHash + R"( "})",
         SecondaryPanelWallpaperSettings::custom(kHash)},
        {"both: the asset wins", R"({"assetPath":"sea.jpg","customImageSha256":")" + kHash + R"("})",
         SecondaryPanelWallpaperSettings::asset("sea.jpg")},
        {"a hash that names no blob", R"({"customImageSha256":"../../secret"})", {}},
        {"not an object", R"(["sea.jpg"])", {}},
        {"not JSON", "sea.jpg", {}},
        {"blank", "  ", {}},
    };
    for (const auto& readCase : cases) {
        storeText(kSecondaryPanelWallpaperSettingsKey, readCase.stored);
        EXPECT_EQ(readStoredSecondaryPanelWallpaperSettings(*settings), readCase.expected) << readCase.name;
    }
    // A setting stored as an integer instead of text must also read as no wallpaper.
    ASSERT_TRUE(settings->write(kSecondaryPanelWallpaperSettingsKey, SettingValue::ofInteger(3)).isSuccess());
    EXPECT_EQ(readStoredSecondaryPanelWallpaperSettings(*settings), SecondaryPanelWallpaperSettings{});
}

TEST_F(SecondaryPanelWallpaperSettingsTest, BothKeysAreAlwaysWrittenBlankOnesAsNull) {
    ASSERT_TRUE(writeStoredSecondaryPanelWallpaperSettings(*settings, SecondaryPanelWallpaperSettings::custom(kHash))
                    .isSuccess());
    EXPECT_EQ(storedText(kSecondaryPanelWallpaperSettingsKey),
              R"({"assetPath":null,"customImageSha256":")" + kHash + R"("})");
    // A blank path is turned into null when written, matching hasAssetWallpaper, which is false
    // for it.
    EXPECT_EQ(dumpJson(secondaryPanelWallpaperSettingsToJson(SecondaryPanelWallpaperSettings::asset(" "))),
              R"({"assetPath":null,"customImageSha256":null})");
    EXPECT_TRUE(SecondaryPanelWallpaperSettings::asset("sea.jpg").hasAssetWallpaper());
    EXPECT_FALSE(SecondaryPanelWallpaperSettings::asset(" ").hasAssetWallpaper());
    EXPECT_FALSE(SecondaryPanelWallpaperSettings{}.hasCustomWallpaper());
}

}  // namespace
}  // namespace secondary_panel_wallpaper_settings_test
}  // namespace sk
