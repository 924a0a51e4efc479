#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace sk {

// The eight sections of the shell, in branch order: a value's position is its branch's index.
enum class NavDestination { home, forms, shop, classes, groups, records, settings, account };

inline constexpr std::size_t kNavDestinationCount = 8;
inline constexpr std::array<NavDestination, kNavDestinationCount> kNavDestinations = {
    NavDestination::home,    NavDestination::forms,  NavDestination::shop,     NavDestination::classes,
    NavDestination::groups,  NavDestination::records, NavDestination::settings, NavDestination::account,
};

inline std::size_t branchIndex(NavDestination destination) { return static_cast<std::size_t>(destination); }
// "home", "forms" ...
QString navDestinationName(NavDestination destination);
// "NavDestination.home" ...
QString navDestinationText(NavDestination destination);

}  // namespace sk
