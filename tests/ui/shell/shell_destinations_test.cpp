/*
 * Checks the rules that tie a route to the shell's navigation: the bottom bar item that stands for
 * a section, the section a path belongs to, and the pair of switch tabs a path shows.
 */
#include "ui/shell/shell_destinations.h"

#include <gtest/gtest.h>

namespace sk {
namespace shell_destinations_test {
namespace {

TEST(ShellDestinationsTest, TheBottomBarPutsShopGroupsSettingsAndAccountUnderMenu) {
    using B = MobileBottomBarDestination;
    const std::pair<NavDestination, B> expected[] = {
        {NavDestination::home, B::home},         {NavDestination::forms, B::forms},
        {NavDestination::shop, B::menu},         {NavDestination::classes, B::classes},
        {NavDestination::groups, B::menu},       {NavDestination::records, B::records},
        {NavDestination::settings, B::menu},     {NavDestination::account, B::menu},
    };
    for (const auto& [destination, item] : expected) {
        EXPECT_EQ(resolveMobileBottomBarDestination(destination), item) << navDestinationName(destination).toStdString();
    }
}

// A known prefix outweighs the branch index: index 0 comes with records and settings paths alike
// and decides neither. Only a path without one falls to the index, where 4 gives groups, and 8 and
// -1 lie outside the sections and give home.
TEST(ShellDestinationsTest, AnArrowLessNarrowWindowFindsTheSectionByTheFirstMatchingPrefix) {
    const std::tuple<const char*, int, NavDestination> cases[] = {
        {"/history/filter", 0, NavDestination::records},
        {"/records/r1", 0, NavDestination::records},
        {"/shop/item", 1, NavDestination::shop},
        {"/settings/sync", 0, NavDestination::settings},
        {"/startup", 4, NavDestination::groups},  // no prefix: the branch index
        {"/elsewhere", 8, NavDestination::home},  // an index that names nothing
        {"/elsewhere", -1, NavDestination::home},
    };
    for (const auto& [path, branch, destination] : cases) {
        EXPECT_EQ(resolveDestinationForRoute(QString::fromLatin1(path), branch), destination) << path;
    }
}

TEST(ShellDestinationsTest, SwitchTabsPairFormsWithShopAndClassesWithGroups) {
    const auto forms = mobileSwitchTabsForRoute(QStringLiteral("/forms"));
    // The optional is read just below, so an empty one has to end the test here.
    ASSERT_TRUE(forms);
    EXPECT_EQ(forms->first, (MobileSwitchTab{QStringLiteral("All Forms"), QStringLiteral("/forms"), true}));
    EXPECT_EQ(forms->second, (MobileSwitchTab{QStringLiteral("Shop"), QStringLiteral("/shop"), false}));
    // A page below "/shop" still shows the tabs, with the second one selected.
    const auto shop = mobileSwitchTabsForRoute(QStringLiteral("/shop/premium"));
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->second.selected);
    EXPECT_FALSE(shop->first.selected);
    const auto groups = mobileSwitchTabsForRoute(QStringLiteral("/groups"));
    ASSERT_TRUE(groups);
    EXPECT_EQ(groups->first, (MobileSwitchTab{QStringLiteral("All Classes"), QStringLiteral("/classes"), false}));
    EXPECT_EQ(groups->second, (MobileSwitchTab{QStringLiteral("All Groups"), QStringLiteral("/groups"), true}));
    // A single form or class shows no tabs at all, unlike the pages below "/shop".
    EXPECT_FALSE(mobileSwitchTabsForRoute(QStringLiteral("/forms/f1")));
    EXPECT_FALSE(mobileSwitchTabsForRoute(QStringLiteral("/classes/c1")));
}

}  // namespace
}  // namespace shell_destinations_test
}  // namespace sk
