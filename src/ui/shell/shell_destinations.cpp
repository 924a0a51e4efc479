#include "ui/shell/shell_destinations.h"

#include <utility>

namespace sk {

namespace {

class ShellDestinationTexts {
    Q_DECLARE_TR_FUNCTIONS(ShellDestinationTexts)
public:
    static QString label(NavDestination destination) {
        switch (destination) {
            case NavDestination::home: return tr("Home");
            case NavDestination::forms: return tr("Forms");
            case NavDestination::shop: return tr("Shop");
            case NavDestination::classes: return tr("Classes");
            case NavDestination::groups: return tr("Groups");
            case NavDestination::records: return tr("Records");
            case NavDestination::settings: return tr("Settings");
            case NavDestination::account: return tr("Account");
        }
        return {};
    }
    static QString allForms() { return tr("All Forms"); }
    static QString allClasses() { return tr("All Classes"); }
    static QString allGroups() { return tr("All Groups"); }
};

QString iconAsset(const char* name) {
    return QStringLiteral("assets/images/icons/icons8-%1.png").arg(QLatin1String(name));
}

}  // namespace

NavDestinationLook navDestinationLook(NavDestination destination) {
    const QString label = localizedDestinationLabel(destination);
    switch (destination) {
        case NavDestination::home: return {label, QStringLiteral("home"), iconAsset("Home"), QStringLiteral("/home")};
        case NavDestination::forms: return {label, QStringLiteral("forms"), iconAsset("Forms"), QStringLiteral("/forms")};
        case NavDestination::shop: return {label, QStringLiteral("shop"), iconAsset("Shop"), QStringLiteral("/shop")};
        case NavDestination::classes:
            return {label, QStringLiteral("classes"), iconAsset("Classes"), QStringLiteral("/classes")};
        case NavDestination::groups:
            return {label, QStringLiteral("groups"), iconAsset("Groups"), QStringLiteral("/groups")};
        case NavDestination::records:
            return {label, QStringLiteral("records"), iconAsset("Records"), QStringLiteral("/records")};
        case NavDestination::settings:
            return {label, QStringLiteral("settings"), iconAsset("Settings"), QStringLiteral("/settings")};
        case NavDestination::account:
            return {label, QStringLiteral("account"), iconAsset("Account"), QStringLiteral("/account")};
    }
    return {};
}

QString localizedDestinationLabel(NavDestination destination) { return ShellDestinationTexts::label(destination); }

NavDestination resolveDestinationForRoute(const QString& path, int branchIndex) {
    static const std::pair<const char*, NavDestination> prefixes[] = {
        {"/home", NavDestination::home},       {"/forms", NavDestination::forms},
        {"/shop", NavDestination::shop},       {"/classes", NavDestination::classes},
        {"/groups", NavDestination::groups},   {"/records", NavDestination::records},
        {"/history", NavDestination::records}, {"/settings", NavDestination::settings},
        {"/account", NavDestination::account},
    };
    for (const auto& [prefix, destination] : prefixes) {
        if (path.startsWith(QLatin1String(prefix))) return destination;
    }
    if (branchIndex >= 0 && branchIndex < static_cast<int>(kNavDestinationCount)) {
        return kNavDestinations[static_cast<std::size_t>(branchIndex)];
    }
    return NavDestination::home;
}

QString mobileBottomBarId(MobileBottomBarDestination item) {
    switch (item) {
        case MobileBottomBarDestination::menu: return QStringLiteral("menu");
        case MobileBottomBarDestination::forms: return QStringLiteral("forms");
        case MobileBottomBarDestination::home: return QStringLiteral("home");
        case MobileBottomBarDestination::classes: return QStringLiteral("classes");
        case MobileBottomBarDestination::records: return QStringLiteral("records");
    }
    return {};
}

MobileBottomBarDestination resolveMobileBottomBarDestination(NavDestination destination) {
    switch (destination) {
        case NavDestination::forms: return MobileBottomBarDestination::forms;
        case NavDestination::home: return MobileBottomBarDestination::home;
        case NavDestination::classes: return MobileBottomBarDestination::classes;
        case NavDestination::records: return MobileBottomBarDestination::records;
        case NavDestination::shop:
        case NavDestination::groups:
        case NavDestination::settings:
        case NavDestination::account: return MobileBottomBarDestination::menu;
    }
    return MobileBottomBarDestination::menu;
}

std::optional<MobileSwitchTabs> mobileSwitchTabsForRoute(const QString& path) {
    if (path == QLatin1String("/forms") || path.startsWith(QLatin1String("/shop"))) {
        return MobileSwitchTabs{{ShellDestinationTexts::allForms(), QStringLiteral("/forms"), path == QLatin1String("/forms")},
                                {localizedDestinationLabel(NavDestination::shop), QStringLiteral("/shop"),
                                 path.startsWith(QLatin1String("/shop"))}};
    }
    if (path == QLatin1String("/classes") || path == QLatin1String("/groups")) {
        return MobileSwitchTabs{
            {ShellDestinationTexts::allClasses(), QStringLiteral("/classes"), path == QLatin1String("/classes")},
            {ShellDestinationTexts::allGroups(), QStringLiteral("/groups"), path == QLatin1String("/groups")}};
    }
    return std::nullopt;
}

}  // namespace sk
