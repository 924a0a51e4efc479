// Every icon name and picture path the program asks for resolves to a glyph of the Material icon
// font or to one of the program's own pictures; none falls back.
#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "support/log_capture.h"
#include "ui/installed_theme.h"
#include "ui/panels/panel_icon.h"
#include "ui/root/app_icon.h"
#include "ui/shell/app_bar_config.h"
#include "ui/shell/online_sync_badge_look.h"
#include "ui/shell/school_logo_button.h"
#include "ui/shell/shell_destinations.h"
#include "ui/widgets/icons/line_glyph.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/picture_licenses.h"
#include "ui/widgets/icons/program_picture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace sk {
namespace program_icons_test {
namespace {

// The section, page and tile pictures of "assets/images/icons/" and the other named pictures.
const char* const kNamedPictures[] = {
    "assets/images/icons/icons8-Home.svg",
    "assets/images/icons/icons8-Forms.svg",
    "assets/images/icons/icons8-Shop.svg",
    "assets/images/icons/icons8-Classes.svg",
    "assets/images/icons/icons8-Groups.svg",
    "assets/images/icons/icons8-Records.svg",
    "assets/images/icons/icons8-Settings.svg",
    "assets/images/icons/icons8-Account.svg",
    "assets/images/icons/icons8-Home-Homepage.svg",
    "assets/images/icons/icons8-Home-Home Images.svg",
    "assets/images/icons/icons8-Home-Home Notes.svg",
    "assets/images/icons/icons8-Home-Homepage-Fill and Save a Form.svg",
    "assets/images/icons/icons8-Home-Homepage-Teaching Activity.svg",
    "assets/images/icons/icons8-Home-Homepage-Teaching Collections.svg",
    "assets/images/icons/icons8-Forms-All Forms.svg",
    "assets/images/icons/icons8-Classes-All Classes.svg",
    "assets/images/icons/icons8-Groups-All Groups.svg",
    "assets/images/icons/icons8-Records-Home.svg",
    "assets/images/icons/icons8-Records-Saved Records.svg",
    "assets/images/icons/icons8-Records-Imported Records.svg",
    "assets/images/icons/icons8-Settings-General.svg",
    "assets/images/icons/icons8-Settings-Theme.svg",
    "assets/images/icons/icons8-Settings-Language.svg",
    "assets/images/icons/icons8-Settings-Data Management.svg",
    "assets/images/icons/icons8-Settings-Sync.svg",
    "assets/images/icons/icons8-Settings-App Info.svg",
    "assets/images/icons/icons8-Account-General.svg",
    "assets/images/icons/icons8-Account-Problem Report.svg",
    "assets/images/icons/icons8-Account-Achievements.svg",
    "assets/images/icons/icons8-Account-Usage.svg",
    "assets/images/icons/icons8-Archived.svg",
    "assets/images/icons/icons8-Import.svg",
    "assets/images/icons/icons8-Export.svg",
    "assets/images/Quennet Sheets Keeper v4.svg",
    "assets/images/Halvo n Rix logo.svg",
    "assets/images/decorations/main_background_pattern.svg",
    "assets/images/decorations/main_background_pattern_inversed.svg",
};

// The Material names the shell and its panels ask for, outside the tables checked below.
const char* const kShellGlyphs[] = {"menu_rounded", "menu_open_rounded", "chevron_left_rounded",
                                    "chevron_right_rounded", "arrow_back", "push_pin", "broken_link", "school",
                                    "photo_library", "check"};

// Pixels at least `alpha` opaque.
int pixelsOver(const QImage& image, int alpha) {
    // The comparison is strict: with a limit of 0 a pixel counts as soon as it is not fully
    // transparent, with 128 only when it is more than half opaque.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > alpha;
    return count;
}

// Joins the fixed shell names with those read from the program's own tables, so a changed glyph in
// a table is checked without an edit here. A name may occur twice, which only repeats its check.
std::vector<QString> glyphsTheProgramAsksFor() {
    std::vector<QString> names(std::begin(kShellGlyphs), std::end(kShellGlyphs));
    // A destination has one glyph at rest and one when selected, and either could be missing from
    // the font.
    for (NavDestination destination : kNavDestinations) {
        names.push_back(navDestinationLook(destination).glyph);
        names.push_back(navDestinationLook(destination).selectedGlyph);
    }
    // Walks the enum by number, so it relies on values that run from 0 without gaps and on
    // folderUpload being the last. An enumerator added after it is left out until this bound is
    // moved.
    for (int icon = 0; icon <= static_cast<int>(PanelIcon::folderUpload); ++icon)
        names.push_back(panelIconName(static_cast<PanelIcon>(icon)).toString());
    // The icon is dereferenced without a check, so list only paths whose app bar has a glyph;
    // those with a picture belong to the picture test below.
    for (const char* path : {"/shop/basic", "/shop/professional", "/forms/table/new", "/forms/table/t1/edit-table"})
        names.push_back(*resolveAppBarConfig(QString(path)).icon);
    // The same walk by number, with `waiting` as the last kind. The badge's other two fields stay
    // empty, as only the glyph is read.
    for (int kind = 0; kind <= static_cast<int>(OnlineSyncBadgeKind::waiting); ++kind)
        names.push_back(onlineSyncBadgeLook({static_cast<OnlineSyncBadgeKind>(kind), {}, {}}).glyph);
    return names;
}

// The parameter is true for the dark theme and false for the light one, so each test of this suite
// runs once in either.
class ProgramIconsTest : public ::testing::TestWithParam<bool> {};

TEST_P(ProgramIconsTest, EveryGlyphTheProgramAsksForIsDrawnFromTheFont) {
    // Has to come before the colour scheme is read, so that the ink belongs to the theme under
    // test.
    const test::InstalledTheme theme(GetParam());
    const QColor ink = installedColorScheme().onSurface;
    for (const QString& name : glyphsTheProgramAsksFor()) {
        // Both checks are needed: an unknown name still draws a ring, which could pass the pixel
        // count, and a name that resolves might still draw nothing.
        EXPECT_TRUE(materialIconResolves(name)) << name.toStdString();
        EXPECT_GT(pixelsOver(materialIcon(name, ink).pixmap(24, 24).toImage(), 128), 12) << name.toStdString();
    }
    // Begins after the loop above, so the check at the end concerns the line glyphs. They are not
    // looked up by name here, and the log is what shows that one of them fell back.
    test::LogCapture logs;
    // Goes by number up to searchOff, which must remain the last line glyph for all of them to be
    // drawn.
    for (int glyph = 0; glyph <= static_cast<int>(LineGlyph::searchOff); ++glyph)
        EXPECT_GT(pixelsOver(lineGlyphIcon(static_cast<LineGlyph>(glyph), 24, ink).pixmap(24, 24).toImage(), 128), 12)
            << glyph;
    EXPECT_TRUE(logs.withPrefix("materialIcon unresolved").isEmpty());
}

TEST_P(ProgramIconsTest, EveryNamedPictureIsOneOfTheProgramsOwn) {
    const test::InstalledTheme theme(GetParam());
    // Set up before the paths are gathered, so that a missing picture reported on the way is
    // caught as well.
    test::LogCapture logs;
    std::vector<QString> paths(std::begin(kNamedPictures), std::end(kNamedPictures));
    // From here on the fixed list is extended with the paths the program itself uses, and all of
    // them go through one loop at the end.
    for (NavDestination destination : kNavDestinations) paths.push_back(navDestinationLook(destination).asset);
    paths.push_back(SchoolLogoButton::kBuiltInLogo);
    paths.push_back(kAppIconResource);
    // These pages show a picture in the app bar instead of a glyph, so iconAsset must have a value
    // for each path listed.
    for (const char* path : {"/account/achievements", "/settings/usage"})
        paths.push_back(*resolveAppBarConfig(QString(path)).iconAsset);
    for (const QString& wallpaper : secondaryPanelWallpaperCatalog()) {
        // Stops before the next line would dereference an empty optional, and names the wallpaper
        // that has no resource.
        ASSERT_TRUE(secondaryPanelWallpaperResource(wallpaper).has_value()) << wallpaper.toStdString();
        paths.push_back(*secondaryPanelWallpaperResource(wallpaper));
    }
    // Each picture is rendered at 48 by 48, and more than 20 of those 2304 pixels must show some
    // trace of it.
    for (const QString& path : paths) {
        const ProgramPicture picture = ProgramPicture::load(path);
        // Ends the test at the first picture that fails to load, since the pixel count would mean
        // nothing for it.
        ASSERT_FALSE(picture.isNull()) << path.toStdString();
        // The patterns are faint by design; everything draws something.
        EXPECT_GT(pixelsOver(picture.render({48, 48}), 0), 20) << path.toStdString();
    }
    EXPECT_TRUE(logs.withPrefix("picture missing").isEmpty());
}

// The generated name becomes the end of the test's name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Themes, ProgramIconsTest, ::testing::Values(false, true),
                         [](const auto& themed) { return themed.param ? "Dark" : "Light"; });

TEST(ProgramIconsLicenceTest, ThePicturesAreListedWithTheirLicence) {
    const std::vector<LicenseEntry> entries = programPictureLicenses();
    // Exactly one entry covers the pictures and the icon font together. The test stops here
    // otherwise, because entries[0] is read next.
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].packages, QStringList({"Sheet Keeper pictures", "Material Icons"}));
    // Guards the two indexed reads below; further paragraphs may follow.
    ASSERT_GE(entries[0].paragraphs.size(), 2);
    // Looks for a phrase only, so the rest of the wording may change, but the order may not: own
    // work first, then the font's licence.
    EXPECT_TRUE(entries[0].paragraphs[0].text.contains("own work"));
    EXPECT_TRUE(entries[0].paragraphs[1].text.contains("Apache License, Version 2.0"));
}

}  // namespace
}  // namespace program_icons_test
}  // namespace sk
