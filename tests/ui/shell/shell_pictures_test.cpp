/*
 * Checks that readShellPicturesAhead finds all its pictures, and that the pictures the shell draws
 * can be loaded.
 */
#include "ui/shell/shell_pictures.h"

#include "support/log_capture.h"
#include "ui/router/nav_destination.h"
#include "ui/shell/school_logo_button.h"
#include "ui/shell/shell_destinations.h"
#include "ui/widgets/decor/main_background_pattern.h"
#include "ui/widgets/icons/program_picture.h"

#include <gtest/gtest.h>

namespace sk {
namespace shell_pictures_test {
namespace {

TEST(ShellPicturesTest, EveryPictureOfTheShellsFirstFrameIsReadAhead) {
    // Has to exist before the reading starts, or a failed picture's log entry would go unseen.
    test::LogCapture logs;
    readShellPicturesAhead();
    EXPECT_TRUE(logs.withPrefix("picture missing").isEmpty());
    // Gathered from the widgets' own paths, so a path changed there is followed here.
    QStringList drawn = {SchoolLogoButton::kBuiltInLogo, MainBackgroundPattern::patternAssetPath(false),
                         MainBackgroundPattern::patternAssetPath(true)};
    for (const NavDestination destination : kNavDestinations)
        drawn.append(navDestinationLook(destination).asset);
    for (const QString& path : drawn) EXPECT_FALSE(ProgramPicture::load(path).isNull()) << path.toStdString();
}

}  // namespace
}  // namespace shell_pictures_test
}  // namespace sk
