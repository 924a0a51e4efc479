/*
 * Checks what is drawn behind the panel, given the wallpaper settings and the loading state of a
 * custom picture's bytes. The result is nothing, a bundled asset or the picture's bytes. The
 * settings can name an asset and a custom picture at once, and those cases show how the two
 * interact.
 */
#include "state/panels/wallpaper_backdrop.h"

#include <gtest/gtest.h>

namespace sk {
namespace wallpaper_backdrop_test {
namespace {

const QString kSha = QString(64, QLatin1Char('a'));
const QString kAsset = QStringLiteral("assets/images/wallpapers/leaves.jpg");

SecondaryPanelWallpaperSettings both() { return {kAsset, kSha}; }

TEST(WallpaperBackdrop, NothingIsDrawnWithoutAWallpaper) {
    // Bytes that have arrived count for nothing when the settings name no wallpaper, and an asset
    // path of spaces counts as none.
    EXPECT_EQ(resolveWallpaperBackdrop({}, WallpaperImageBytes::data(QByteArray("x"))), WallpaperBackdrop{});
    EXPECT_EQ(resolveWallpaperBackdrop({QString("  "), std::nullopt}, WallpaperImageBytes::data(std::nullopt)),
              WallpaperBackdrop{});
}

TEST(WallpaperBackdrop, ACustomPictureDrawsNothingUntilItsBytesHaveLoaded) {
    // Still loading, failed, loaded without a picture and loaded with zero bytes are all treated
    // alike. Even settings that also name an asset draw nothing in these states.
    for (const WallpaperImageBytes& bytes :
         {WallpaperImageBytes::loading(), WallpaperImageBytes::error("unreadable"), WallpaperImageBytes::data(std::nullopt),
          WallpaperImageBytes::data(QByteArray())}) {
        EXPECT_EQ(resolveWallpaperBackdrop(both(), bytes), WallpaperBackdrop{});
        EXPECT_EQ(resolveWallpaperBackdrop(SecondaryPanelWallpaperSettings::custom(kSha), bytes), WallpaperBackdrop{});
    }
}

TEST(WallpaperBackdrop, OnceLoadedTheAssetWinsElseTheBytesShow) {
    const WallpaperImageBytes loaded = WallpaperImageBytes::data(QByteArray("jpeg"));
    EXPECT_EQ(resolveWallpaperBackdrop(both(), loaded), WallpaperBackdrop{WallpaperBackdropAsset{kAsset}});
    EXPECT_EQ(resolveWallpaperBackdrop(SecondaryPanelWallpaperSettings::custom(kSha), loaded),
              WallpaperBackdrop{WallpaperBackdropBytes{QByteArray("jpeg")}});
    // Without a custom picture there is nothing to wait for, so the asset shows while the bytes
    // are still marked as loading.
    EXPECT_EQ(resolveWallpaperBackdrop(SecondaryPanelWallpaperSettings::asset(kAsset), WallpaperImageBytes::loading()),
              WallpaperBackdrop{WallpaperBackdropAsset{kAsset}});
}

}  // namespace
}  // namespace wallpaper_backdrop_test
}  // namespace sk
