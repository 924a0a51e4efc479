#pragma once

#include "ui/router/nav_destination.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace sk {

// How a section shows in the rail, the bottom bar and the app bar: its label in the installed
// language, its Material icons (outlined while not selected), its picture, which stands in for
// both wherever it can be read, and the path of its root page.
struct NavDestinationLook {
    QString label;
    QString glyph;          // "home_outlined" ...
    QString selectedGlyph;  // "home_rounded" ...
    QString asset;          // "assets/images/icons/icons8-Home.svg" ...
    QString rootPath;
};

NavDestinationLook navDestinationLook(NavDestination destination);

// "Home" ... ("Utama" ... in Malay).
QString localizedDestinationLabel(NavDestination destination);

// The section a route belongs to in the mobile layout, by the first prefix of its path that
// matches ("/history" is records); otherwise the branch index's section, home when the index
// names none.
NavDestination resolveDestinationForRoute(const QString& path, int branchIndex);

// The five items of the mobile bottom bar, in their order.
enum class MobileBottomBarDestination { menu, forms, home, classes, records };
inline constexpr std::array<MobileBottomBarDestination, 5> kMobileBottomBarDestinations = {
    MobileBottomBarDestination::menu, MobileBottomBarDestination::forms, MobileBottomBarDestination::home,
    MobileBottomBarDestination::classes, MobileBottomBarDestination::records};

// "menu", "forms" ...: the item's id.
QString mobileBottomBarId(MobileBottomBarDestination item);

// The item shown as selected: forms, home, classes and records are their own; shop, groups,
// settings and account are under Menu.
MobileBottomBarDestination resolveMobileBottomBarDestination(NavDestination destination);

// The two tabs over forms and shop, or over classes and groups, on a narrow window.
struct MobileSwitchTab {
    QString label;
    QString route;
    bool selected = false;

    bool operator==(const MobileSwitchTab&) const = default;
};
struct MobileSwitchTabs {
    MobileSwitchTab first;
    MobileSwitchTab second;

    bool operator==(const MobileSwitchTabs&) const = default;
};

// The tabs for the path: "All Forms" and "Shop" on "/forms" and under "/shop", "All Classes" and
// "All Groups" on "/classes" and "/groups"; none elsewhere.
std::optional<MobileSwitchTabs> mobileSwitchTabsForRoute(const QString& path);

}  // namespace sk
