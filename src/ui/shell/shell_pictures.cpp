#include "ui/shell/shell_pictures.h"

#include "ui/router/nav_destination.h"
#include "ui/shell/school_logo_button.h"
#include "ui/shell/shell_destinations.h"
#include "ui/widgets/decor/main_background_pattern.h"
#include "ui/widgets/icons/program_picture.h"

namespace sk {

void readShellPicturesAhead() {
    for (const NavDestination destination : kNavDestinations)
        ProgramPicture::load(navDestinationLook(destination).asset);
    ProgramPicture::load(SchoolLogoButton::kBuiltInLogo);
    for (const bool dark : {false, true}) ProgramPicture::load(MainBackgroundPattern::patternAssetPath(dark));
}

}  // namespace sk
