/*
 * Turns a section of the app into what the shell shows for it, and a route into the section,
 * bottom bar item or pair of tabs that goes with it. Labels come from a private class of
 * translated strings and are looked up at each call, so a caller that keeps one must ask again
 * after a change of language. The functions hold no state between calls and depend on their
 * arguments and the installed translation alone. Routes are compared as plain, case-sensitive
 * text, some by prefix and some as a whole, and that choice decides which subpages count.
 */
#include "ui/shell/shell_destinations.h"

#include <utility>

namespace sk {

namespace {

// The class name is the translation context under which these strings are looked up, so renaming
// it would detach them from their existing translations.
class ShellDestinationTexts {
    Q_DECLARE_TR_FUNCTIONS(ShellDestinationTexts)
public:
    static QString label(NavDestination destination) {
        // There is no default case, so a compiler that checks enum switches can point out a
        // section added without a label. The empty string after the switch covers a value outside
        // the enum.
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

// The picture's name completes the asset path: "Home" becomes
// "assets/images/icons/icons8-Home.svg". The picture comes before the glyphs in the parameters but
// after them in the result, so keep both orders in mind when adding a field.
NavDestinationLook destinationLookOf(QString label, const char* picture, const char* glyph,
                                     const char* selectedGlyph, const char* rootPath) {
    return {std::move(label), QLatin1String(glyph), QLatin1String(selectedGlyph),
            QStringLiteral("assets/images/icons/icons8-%1.svg").arg(QLatin1String(picture)), QLatin1String(rootPath)};
}

}  // namespace

// The label is looked up once, before the switch, and each case adds its fixed names. A value
// outside the enum gets a look whose strings are all empty.
NavDestinationLook navDestinationLook(NavDestination destination) {
    const QString label = localizedDestinationLabel(destination);
    switch (destination) {
        case NavDestination::home:
            return destinationLookOf(label, "Home", "home_outlined", "home_rounded", "/home");
        case NavDestination::forms:
            return destinationLookOf(label, "Forms", "description_outlined", "description", "/forms");
        case NavDestination::shop:
            return destinationLookOf(label, "Shop", "storefront_outlined", "storefront", "/shop");
        case NavDestination::classes:
            return destinationLookOf(label, "Classes", "groups_outlined", "groups", "/classes");
        case NavDestination::groups:
            return destinationLookOf(label, "Groups", "dataset_linked_outlined", "dataset_linked", "/groups");
        case NavDestination::records:
            return destinationLookOf(label, "Records", "folder_outlined", "folder", "/records");
        case NavDestination::settings:
            return destinationLookOf(label, "Settings", "settings_outlined", "settings", "/settings");
        case NavDestination::account:
            return destinationLookOf(label, "Account", "person_outlined", "person", "/account");
    }
    return {};
}

QString localizedDestinationLabel(NavDestination destination) { return ShellDestinationTexts::label(destination); }

// The first matching prefix wins and the branch index is read only when none matches: "/history/7"
// with index 0 is records. No prefix here begins another, so their order has no effect now; a
// longer one that extends an existing entry would have to stand before it.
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
    // The lower bound is tested before the cast to an unsigned index, since -1 would otherwise
    // become a huge position in the array. An index equal to the count is already out of range and
    // falls through to home.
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

// Sections without an item of their own are listed by name rather than left to a default, so that
// a new section has to be placed on purpose.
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

// "/forms" must match as a whole while "/shop" matches as a prefix: "/shop/cart" has the tabs with
// Shop selected, "/forms/12" has none. Because the condition lets in just these two cases, exactly
// one of the two tabs is selected.
std::optional<MobileSwitchTabs> mobileSwitchTabsForRoute(const QString& path) {
    if (path == QLatin1String("/forms") || path.startsWith(QLatin1String("/shop"))) {
        return MobileSwitchTabs{{ShellDestinationTexts::allForms(), QStringLiteral("/forms"), path == QLatin1String("/forms")},
                                {localizedDestinationLabel(NavDestination::shop), QStringLiteral("/shop"),
                                 path.startsWith(QLatin1String("/shop"))}};
    }
    // Both paths must match as a whole here, so a single class at "/classes/3" shows no tabs.
    if (path == QLatin1String("/classes") || path == QLatin1String("/groups")) {
        return MobileSwitchTabs{
            {ShellDestinationTexts::allClasses(), QStringLiteral("/classes"), path == QLatin1String("/classes")},
            {ShellDestinationTexts::allGroups(), QStringLiteral("/groups"), path == QLatin1String("/groups")}};
    }
    return std::nullopt;
}

}  // namespace sk
