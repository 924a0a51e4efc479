/*
 * Turns a section's enum value into its short name or its qualified text.
 */
#include "ui/router/nav_destination.h"

namespace sk {

QString navDestinationName(NavDestination destination) {
    static const std::array<QString, kNavDestinationCount> names = {
        QStringLiteral("home"),    QStringLiteral("forms"),   QStringLiteral("shop"),
        QStringLiteral("classes"), QStringLiteral("groups"),  QStringLiteral("records"),
        QStringLiteral("settings"), QStringLiteral("account"),
    };
    // The names must stand in the enum's order; a list too short would still compile and give
    // empty names.
    return names[branchIndex(destination)];
}

QString navDestinationText(NavDestination destination) {
    return QStringLiteral("NavDestination.") + navDestinationName(destination);
}

}  // namespace sk
