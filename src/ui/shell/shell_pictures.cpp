#include "ui/shell/shell_pictures.h"

#include "ui/router/nav_destination.h"
#include "ui/shell/nav_rail_item.h"
#include "ui/shell/school_logo_button.h"
#include "ui/shell/shell_destinations.h"
#include "ui/widgets/decor/main_background_pattern.h"
#include "ui/widgets/icons/icons8_icon.h"
#include "ui/widgets/icons/program_picture.h"

#include <QGuiApplication>
#include <QScreen>

namespace sk {

void readShellPicturesAhead() {
    // The rail's pictures are drawn as they are, whatever the theme: drawn now at the size and
    // ratio the rail shows them at, they are kept for its first frame.
    const qreal ratio = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    for (const NavDestination destination : kNavDestinations) {
        const NavDestinationLook look = navDestinationLook(destination);
        buildIcons8Icon(look.asset, look.glyph, NavRailItem::kIconSize, QColor(), ratio);
    }
    ProgramPicture::load(SchoolLogoButton::kBuiltInLogo);
    MainBackgroundPattern::drawTilesAhead(ratio);
}

}  // namespace sk
