/*
 * Checks how a location text becomes a stack of pages: parsing, redirects, matching segment by
 * segment, and the arguments each page receives. resolve() gives either a RouteMatch, with the
 * final location, the section and the pages from bottom to top, or a RouteFailure with the
 * location first asked for and a reason. Most of the work is a table of locations run against the
 * real app routes. The redirect limit is tested on a small table built for it, so it does not
 * depend on the app's routes.
 */
#include "ui/router/route_table.h"
#include "ui/texts/text_set_installer.h"

#include <gtest/gtest.h>

namespace sk {
namespace route_table_test {
namespace {

struct RouteCase {
    const char* asked;
    const char* landsOn;  // the location after every redirect
    // Empty for a page outside the sections, such as the startup gate.
    std::optional<NavDestination> branch;
    QStringList pages;  // bottom first
    // Only the top page's arguments are compared. They include what the segments above it matched:
    // for "/classes/c1/students/s1" the student page gets the class id as well as the student id.
    RouteArguments leafArguments;
};

// GoogleTest finds this by its name and parameter type and uses it to print a failing row, which
// then shows the location asked for.
void PrintTo(const RouteCase& c, std::ostream* out) { *out << c.asked; }

class RouteTableCases : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteTableCases, LandsOnItsPagesWithTheirArguments) {
    const RouteCase& expected = GetParam();
    const RouteResolution resolution = appRouteTable().resolve(Location::parse(expected.asked));
    // Checked first and fatally, because std::get throws when the variant holds the other type.
    ASSERT_TRUE(std::holds_alternative<RouteMatch>(resolution));
    const auto& match = std::get<RouteMatch>(resolution);
    // The location keeps its encoding as it was written, while the arguments are decoded:
    // "Topic+1" stays so in the text and reaches the page as "Topic 1", and "t1%3A" arrives as
    // "t1:".
    EXPECT_EQ(match.location.text(), expected.landsOn);
    EXPECT_EQ(match.branch, expected.branch);
    QStringList names;
    for (const RoutePage& page : match.pages) names.append(page.name);
    EXPECT_EQ(names, expected.pages);
    EXPECT_EQ(match.pages.back().arguments, expected.leafArguments);
    // The top page must carry the location after the redirects, not the one asked for.
    EXPECT_EQ(match.pages.back().location, match.location);
}

using D = NavDestination;
// One screen serves the three imports and the profile restore. The page name cannot tell them
// apart, so their rows depend on `packageKind` and `returnRoute`.
const QString kImport = QStringLiteral("ArchiveImportScreen");

// Redirects differ in what they do with the query, and the rows fix this for each:
// "/forms/shop/basic?x=1" keeps it, while "/forms/shop?x=1" and "/records/saved/r1?folder=x" lose
// it. A redirect can also change the section, as "/account/usage" opens under settings. Some
// screens serve two routes and are told apart by their arguments: GroupEditorScreen gets no group
// id under "/groups/new" and gets one under "/groups/g1/edit".
INSTANTIATE_TEST_SUITE_P(
    AppRoutes, RouteTableCases,
    ::testing::Values(
        RouteCase{"/startup", "/startup", std::nullopt, {"StartupGateScreen"}, {}},
        // Old locations keep working.
        RouteCase{"/history", "/records", D::records, {"RecordsScreen"}, {}},
        RouteCase{"/history/forms/abc?folder=x", "/records?folder=x", D::records, {"RecordsScreen"}, {}},
        RouteCase{"/history/classes/c1?folder=x", "/records?folder=x", D::records, {"RecordsScreen"}, {}},
        RouteCase{"/history/bulk-export?a=1", "/records?a=1", D::records, {"RecordsScreen"}, {}},
        RouteCase{"/forms/shop?x=1", "/shop/professional", D::shop, {"FormTemplateShopScreen"},
                  {{"packTier", "professional"}}},
        RouteCase{"/forms/shop/professional?x=1", "/shop/professional?x=1", D::shop, {"FormTemplateShopScreen"},
                  {{"packTier", "professional"}}},
        RouteCase{"/forms/shop/basic?x=1", "/shop/professional?x=1", D::shop, {"FormTemplateShopScreen"},
                  {{"packTier", "professional"}}},
        RouteCase{"/shop", "/shop/professional", D::shop, {"FormTemplateShopScreen"}, {{"packTier", "professional"}}},
        RouteCase{"/shop/", "/shop/professional", D::shop, {"FormTemplateShopScreen"}, {{"packTier", "professional"}}},
        RouteCase{"/shop/basic?x=1", "/shop/professional?x=1", D::shop, {"FormTemplateShopScreen"},
                  {{"packTier", "professional"}}},
        RouteCase{"/records/saved/r1?folder=x", "/records/r1", D::records, {"RecordsScreen", "SavedRecordDetailScreen"},
                  {{"recordId", "r1"}}},
        RouteCase{"/settings", "/settings/general", D::settings, {"SettingsScreen", "SettingsGeneralScreen"}, {}},
        RouteCase{"/settings/theme", "/settings/theme", D::settings, {"SettingsScreen", "SettingsThemeScreen"}, {}},
        RouteCase{"/account", "/account/general", D::account, {"AccountScreen", "AccountGeneralScreen"}, {}},
        RouteCase{"/account/usage?q=1", "/settings/usage?q=1", D::settings, {"SettingsScreen", "AccountUsageScreen"}, {}},
        RouteCase{"/account/usage/recent-activity?q=1", "/settings/usage/recent-activity?q=1", D::settings,
                  {"SettingsScreen", "AccountUsageScreen", "AccountUsageRecentActivityScreen"}, {}},
        RouteCase{"/account/problem-report", "/settings/problem-report", D::settings,
                  {"SettingsScreen", "AccountProblemReportScreen"}, {}},
        // Literal segments come before a parameter at the same level.
        RouteCase{"/classes/new?returnTo=/forms&returnFieldId=f1", "/classes/new?returnTo=/forms&returnFieldId=f1",
                  D::classes, {"ClassesScreen", "ClassCreateScreen"}, {{"returnTo", "/forms"}, {"returnFieldId", "f1"}}},
        RouteCase{"/classes/import", "/classes/import", D::classes, {"ClassesScreen", kImport},
                  {{"packageKind", "classes"}, {"returnRoute", "/classes"}}},
        RouteCase{"/classes/archives", "/classes/archives", D::classes, {"ClassesScreen", "ClassArchivesScreen"}, {}},
        RouteCase{"/classes/c1/students/s1", "/classes/c1/students/s1", D::classes,
                  {"ClassesScreen", "ClassDetailScreen", "StudentDetailScreen"}, {{"classId", "c1"}, {"studentId", "s1"}}},
        RouteCase{"/groups/new", "/groups/new", D::groups, {"GroupsScreen", "GroupEditorScreen"}, {}},
        RouteCase{"/groups/g1/edit", "/groups/g1/edit", D::groups, {"GroupsScreen", "GroupDetailScreen", "GroupEditorScreen"},
                  {{"groupId", "g1"}}},
        RouteCase{"/records/import", "/records/import", D::records, {"RecordsScreen", kImport},
                  {{"packageKind", "records"}, {"returnRoute", "/records"}}},
        RouteCase{"/records/bulk-export", "/records/bulk-export", D::records, {"RecordsScreen", "ArchiveBulkExportScreen"},
                  {{"packageKind", "records"}, {"selectionScope", "allRecords"}, {"title", "Records Bulk Export"}}},
        RouteCase{"/forms/table/t1/subpage/tp/tp?topicPageTitle=Topic+1&topicPageId=t1%3A__page_default__",
                  "/forms/table/t1/subpage/tp/tp?topicPageTitle=Topic+1&topicPageId=t1%3A__page_default__", D::forms,
                  {"FormsScreen", "TransitTableEditorScreen", "TransitColumnSubpageScreen"},
                  {{"tableId", "t1"}, {"columnType", "tp"}, {"columnId", "tp"}, {"topicPageTitle", "Topic 1"},
                   {"topicPageId", "t1:__page_default__"}}},
        RouteCase{"/records/r1/edit", "/records/r1/edit", D::records,
                  {"RecordsScreen", "SavedRecordDetailScreen", "SavedRecordEditScreen"}, {{"recordId", "r1"}}},
        RouteCase{"/forms/new", "/forms/new", D::forms, {"FormsScreen", "FormBuilderScreen"}, {}},
        RouteCase{"/forms/import", "/forms/import", D::forms, {"FormsScreen", kImport},
                  {{"packageKind", "forms"}, {"returnRoute", "/forms"}}},
        RouteCase{"/forms/table/new?classId=c1", "/forms/table/new?classId=c1", D::forms,
                  {"FormsScreen", "CreateTableFormScreen"}, {{"classId", "c1"}}},
        RouteCase{"/forms/table/t1/edit-table?pageId=p2", "/forms/table/t1/edit-table?pageId=p2", D::forms,
                  {"FormsScreen", "TransitTableEditorScreen", "TransitTableEditTablePage"},
                  {{"tableId", "t1"}, {"pageId", "p2"}}},
        RouteCase{"/forms/table/t1/subpage/tp/c9/full-form?topicPageId=p1&topicPageTitle=Topik%201",
                  "/forms/table/t1/subpage/tp/c9/full-form?topicPageId=p1&topicPageTitle=Topik%201", D::forms,
                  {"FormsScreen", "TransitTableEditorScreen", "TransitColumnSubpageScreen", "TransitFullFormScreen"},
                  {{"tableId", "t1"}, {"columnType", "tp"}, {"columnId", "c9"}, {"topicPageId", "p1"},
                   {"topicPageTitle", "Topik 1"}}},
        RouteCase{"/forms/templates/attendance/edit", "/forms/templates/attendance/edit", D::forms,
                  {"FormsScreen", "FormTemplateDetailScreen", "FormBuilderScreen"}, {{"templateId", "attendance"}}},
        RouteCase{"/home/notes?edit=1", "/home/notes?edit=1", D::home, {"HomeScreen", "HomeNotesScreen"}, {{"edit", "1"}}},
        RouteCase{"/settings/data/restore-profile", "/settings/data/restore-profile", D::settings,
                  {"SettingsScreen", "SettingsDataScreen", kImport},
                  {{"packageKind", "profile"}, {"returnRoute", "/settings/data"}}},
        RouteCase{"/settings/app-info/terms", "/settings/app-info/terms", D::settings,
                  {"SettingsScreen", "SettingsAppInfoScreen", "LegalDocumentScreen"},
                  {{"documentAsset", "docs/08_monetization_security/terms_of_service.md"}}}));

TEST(RouteTableTest, ABulkExportPageIsTitledInTheLanguageOfTheMomentItIsBuilt) {
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    // The match is held by value, so it stays as it was when the language changes below. The title
    // is text already put into the arguments, not a key looked up later; a page built before a
    // switch keeps its old title.
    const auto malay = std::get<RouteMatch>(appRouteTable().resolve(Location::parse("/records/bulk-export")));
    EXPECT_EQ(malay.pages.back().arguments.value("title"), "Eksport Pukal Rekod");
    texts.use(AppLocale::english);
    // Another package kind than above, so the title is shown to follow both the language and the
    // route.
    const auto english = std::get<RouteMatch>(appRouteTable().resolve(Location::parse("/groups/bulk-export")));
    EXPECT_EQ(english.pages.back().arguments.value("title"), "Groups Bulk Export");
}

TEST(RouteTableTest, AQueryReadsPlusAsASpaceAndAnEncodedPlusAsAPlus) {
    // The order of decoding matters: a plus becomes a space before the percent codes are read. The
    // other way round, "1%2B1" would turn into "1+1" and then into "1 1".
    const Location location = Location::parse("/x?title=Topic+1&sum=1%2B1&plain=a%20b");
    EXPECT_EQ(location.queryValue("title"), "Topic 1");
    EXPECT_EQ(location.queryValue("sum"), "1+1");
    EXPECT_EQ(location.queryValue("plain"), "a b");
    // A missing key gives no value at all, which differs from a key with an empty value.
    EXPECT_EQ(location.queryValue("missing"), std::nullopt);
}

TEST(RouteTableTest, LocationsThatMatchNoRouteFailWithTheLocationAsked) {
    // Most of these come close to a route: "/classes/c1" matches but has no child "nowhere",
    // "/forms/table" is only the beginning of longer routes, and "/shop/gold" is not one of the
    // tiers the shop accepts. A match of the first segments alone must not count.
    for (const char* asked : {"/nowhere", "/classes/c1/nowhere", "/forms/table", "/history/forms", "/", "/shop/gold"}) {
        const RouteResolution resolution = appRouteTable().resolve(Location::parse(asked));
        ASSERT_TRUE(std::holds_alternative<RouteFailure>(resolution)) << asked;
        EXPECT_EQ(std::get<RouteFailure>(resolution).location.text(), asked);
        EXPECT_EQ(std::get<RouteFailure>(resolution).reason, "Route not found");
    }
}

// "/hop1" → "/hop2" → ... each a redirect; "/end" a page.
RouteTable chainOfRedirects(int redirects) {
    std::vector<RouteNode> routes;
    for (int hop = 1; hop <= redirects; ++hop) {
        // The last hop leads to the page and the others to the next hop: with two redirects,
        // "/hop1" goes to "/hop2" and that to "/end".
        const QString next = hop == redirects ? QStringLiteral("/end") : QStringLiteral("/hop%1").arg(hop + 1);
        // The node is named by its segment without a slash, while the redirect's target is a full
        // path. With `true` the query goes along, which is why "?q=1" is still there at the end of
        // the chain.
        routes.push_back({QStringLiteral("hop%1").arg(hop), {}, {}, {}, RouteRedirect{next, true}, {}});
    }
    // The only node with a page name and no redirect, so the chain can end in a match.
    routes.push_back({QStringLiteral("end"), QStringLiteral("EndScreen"), {}, {}, std::nullopt, {}});
    return RouteTable(std::move(routes), {});
}

// The limit lies between five and six. The failure reports "/hop1?q=1", the location asked for,
// and not the hop where it gave up; its reason differs from that of an unknown route. The limit
// also ends a chain that runs in a circle.
TEST(RouteTableTest, FiveRedirectsInARowArriveAndSixEndOnTheFallback) {
    const RouteResolution five = chainOfRedirects(5).resolve(Location::parse("/hop1?q=1"));
    ASSERT_TRUE(std::holds_alternative<RouteMatch>(five));
    EXPECT_EQ(std::get<RouteMatch>(five).location.text(), "/end?q=1");

    const RouteResolution six = chainOfRedirects(6).resolve(Location::parse("/hop1?q=1"));
    ASSERT_TRUE(std::holds_alternative<RouteFailure>(six));
    EXPECT_EQ(std::get<RouteFailure>(six).location.text(), "/hop1?q=1");
    EXPECT_EQ(std::get<RouteFailure>(six).reason, "Too many redirects");
}

TEST(RouteTableTest, EachBranchHasItsTopRoute) {
    EXPECT_EQ(appRouteTable().branchRootPath(NavDestination::home), "/home");
    // The path is given before its redirects: resolving "/shop" lands on "/shop/professional" and
    // "/account" on "/account/general", so a caller still has to resolve what it gets here.
    EXPECT_EQ(appRouteTable().branchRootPath(NavDestination::shop), "/shop");
    EXPECT_EQ(appRouteTable().branchRootPath(NavDestination::account), "/account");
}

}  // namespace
}  // namespace route_table_test
}  // namespace sk
