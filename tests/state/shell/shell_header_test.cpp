/*
 * Checks composeShellHeader, which turns the layout, path, titles, back route and page actions
 * into one header. Small helpers build the inputs step by step, each taking a copy and returning
 * it changed, so they can be nested in a table row. The parameterized suite covers the title,
 * back, arrow and menu; the separate tests cover the leading button, the right-hand buttons and
 * the icons.
 */
#include "state/shell/shell_header.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace shell_header_test {
namespace {

// Every input starts with the section label Records, so an expected title of Records on another
// path means that the header fell back to the section label.
ShellHeaderInputs on(const QString& path, ShellLayout layout = ShellLayout::desktop) {
    ShellHeaderInputs inputs;
    inputs.layout = layout;
    inputs.path = path;
    inputs.destinationLabel = QStringLiteral("Records");
    inputs.destinationIcon = QStringLiteral("records");
    return inputs;
}

// Marks the folder as not at its root, the state in which its title and the way up come into play
// on /records.
ShellHeaderInputs withFolder(ShellHeaderInputs inputs, const char* title) {
    inputs.folderAtRoot = false;
    inputs.folderTitle = QString::fromUtf8(title);
    return inputs;
}

// A null query leaves titleQuery unset, while a blank one sets it to spaces; the table needs both,
// because a blank query must be skipped like a missing one.
ShellHeaderInputs with(ShellHeaderInputs inputs, const char* query, AsyncValue<QString> async, const char* config) {
    if (query) inputs.titleQuery = QString::fromUtf8(query);
    inputs.asyncTitle = std::move(async);
    inputs.configTitle = QString::fromUtf8(config);
    return inputs;
}

ShellHeaderInputs withBack(ShellHeaderInputs inputs, const char* route) {
    inputs.configBackRoute = QString::fromUtf8(route);
    return inputs;
}

// One row of the table. The defaults describe a header without back, arrow or menu, so a row lists
// only what departs from that.
struct HeaderCase {
    std::string name;
    ShellHeaderInputs inputs;
    QString title;
    bool showBack = false;
    ShellBackAction back = ShellBackAction::none;
    bool arrow = false;
    bool menu = false;
};

// GoogleTest finds this by its name and signature and prints the row's name on a failure instead
// of its raw bytes.
void PrintTo(const HeaderCase& row, std::ostream* out) { *out << row.name; }

// GoogleTest accepts only letters, digits and underscores in these names, and no duplicates within
// a suite.
std::string headerCaseName(const ::testing::TestParamInfo<HeaderCase>& row) { return row.param.name; }

class ShellHeaderCompositionTest : public ::testing::TestWithParam<HeaderCase> {};

// An empty action is passed for the tutorial, as none of the rows has one.
TEST_P(ShellHeaderCompositionTest, FollowsTheHeaderSteps) {
    const HeaderCase& row = GetParam();
    const ShellHeader header = composeShellHeader(row.inputs, {});
    EXPECT_EQ(header.title, row.title);
    EXPECT_EQ(header.showBack, row.showBack);
    EXPECT_EQ(header.back, row.back);
    EXPECT_EQ(header.arrow, row.arrow);
    EXPECT_EQ(header.menu, row.menu);
}

using L = ShellLayout;
const auto loading = AsyncValue<QString>::loading();
const auto failed = AsyncValue<QString>::error(QStringLiteral("gone"));
// An empty title given here is still loaded data, so it behaves unlike loading or failed: the
// header then shows the section label, not the fixed title.
AsyncValue<QString> titled(const char* title) { return AsyncValue<QString>::data(QString::fromUtf8(title)); }

// Off the records root, a title is sought in the trimmed query, then the loaded async title, with
// the fixed title standing in while that loads or has failed: "  5A  " gives 5A, and a blank query
// with async Class 5A gives Class 5A. On /records an open folder comes before the query. A back
// route shows an arrow on tablet and mobile but not on desktop, where only the table subpage row
// has one. The menu appears on mobile only when there is no way back.
INSTANTIATE_TEST_SUITE_P(
    Steps, ShellHeaderCompositionTest,
    ::testing::Values(
        HeaderCase{"RecordsRootFallsBackToTheSectionLabel", with(on("/records"), "   ", loading, ""), "Records"},
        HeaderCase{"RecordsRootTakesTheQueryTitle", with(on("/records"), "Term 1", titled("Async"), ""), "Term 1"},
        HeaderCase{"RecordsRootTakesTheAsyncTitle", with(on("/records"), nullptr, titled("Async"), ""), "Async"},
        HeaderCase{"SavedRecordsFolderOutranksTheQueryAndGoesUp",
                   withFolder(with(on("/records"), "Term 1", titled("Async"), ""), "Saved Records"), "Saved Records",
                   true, ShellBackAction::folderUp},
        HeaderCase{"TheFolderCountsOnlyOnRecords", withFolder(with(on("/records/r1"), nullptr, loading, "Record"), "X"),
                   "Record"},
        HeaderCase{"QueryTitleIsTrimmed", with(on("/classes/c1"), "  5A  ", titled("Async"), "Class"), "5A"},
        HeaderCase{"BlankQueryIsIgnored", with(on("/classes/c1"), " ", titled("Class 5A"), "Class"), "Class 5A"},
        HeaderCase{"EmptyAsyncTitleFallsToTheLabel", with(on("/classes/c1"), nullptr, titled(""), "Class"), "Records"},
        HeaderCase{"LoadingAsyncTitleShowsTheFixedTitle", with(on("/classes/c1"), nullptr, loading, "Class"), "Class"},
        HeaderCase{"FailedAsyncTitleShowsTheFixedTitle", with(on("/classes/c1"), nullptr, failed, "Class"), "Class"},
        HeaderCase{"BackRouteOnDesktopShowsThePageIcon", withBack(on("/classes/new"), "/classes"), "Records", true,
                   ShellBackAction::route, false},
        HeaderCase{"BackRouteOnTabletShowsAnArrow", withBack(on("/classes/new", L::tablet), "/classes"), "Records", true,
                   ShellBackAction::route, true},
        HeaderCase{"BackRouteOnMobileHasNoMenu", withBack(on("/classes/new", L::mobile), "/classes"), "Records", true,
                   ShellBackAction::route, true, false},
        HeaderCase{"TableSubpageOnDesktopShowsAnArrow", on("/forms/table/t1/subpage/s1"), "Records", false,
                   ShellBackAction::none, true},
        HeaderCase{"MobileWithoutBackOpensTheMenu", on("/home", L::mobile), "Records", false, ShellBackAction::none,
                   false, true}),
    headerCaseName);

// On mobile with a back route the menu would be absent anyway, so the first half mainly shows that
// the leading button leaves showBack set.
TEST(ShellHeaderTest, ALeadingButtonTakesTheMenusPlaceAndKeepsTheBackFlag) {
    ShellHeaderInputs inputs = withBack(on("/forms/f1/fill", ShellLayout::mobile), "/forms");
    ShellAppBarActions actions;
    actions.leading = ShellAppBarButtonConfig{.tooltip = QStringLiteral("Close")};
    inputs.actions = actions;
    const ShellHeader header = composeShellHeader(inputs, {});
    EXPECT_EQ(header.leading, actions.leading);
    EXPECT_TRUE(header.showBack);
    EXPECT_FALSE(header.menu);

    // Without the back route a mobile header would open the menu, so only the leading button can
    // be keeping it away now.
    inputs.configBackRoute.reset();
    EXPECT_FALSE(composeShellHeader(inputs, {}).menu);
}

// The tutorial button comes after the page's own buttons and carries the very action passed to
// composeShellHeader, which the comparison with open proves.
TEST(ShellHeaderTest, RightButtonsArePrimarySecondaryThenTheTonalTutorial) {
    ShellHeaderInputs inputs = on("/classes");
    ShellAppBarActions actions;
    actions.primary = ShellAppBarButtonConfig{.tooltip = QStringLiteral("Add")};
    actions.secondary = ShellAppBarButtonConfig{.tooltip = QStringLiteral("Sort")};
    inputs.actions = actions;
    inputs.hasTutorial = true;
    const ShellAppBarAction open = makeShellAppBarAction([] {});
    const ShellHeader header = composeShellHeader(inputs, open);
    ASSERT_EQ(header.rightButtons.size(), 3u);
    EXPECT_EQ(header.rightButtons[0].tooltip, QStringLiteral("Add"));
    EXPECT_EQ(header.rightButtons[1].tooltip, QStringLiteral("Sort"));
    const ShellAppBarButtonConfig& tutorial = header.rightButtons[2];
    EXPECT_EQ(tutorial.kind(), ShellAppBarButtonKind::tonal);
    EXPECT_EQ(tutorial.label, QStringLiteral("Tutorial"));
    EXPECT_EQ(tutorial.onPressed, open);
    EXPECT_FALSE(tutorial.isLoading);
    EXPECT_FALSE(tutorial.isToggled);

    // The action is still passed here, so it alone must not produce a tutorial button; hasTutorial
    // decides.
    inputs.hasTutorial = false;
    inputs.actions.reset();
    EXPECT_TRUE(composeShellHeader(inputs, open).rightButtons.empty());
}

// Without fixed icons the section's icon and asset are used. Once the page configures its own,
// both replace the section's, although those are still set.
TEST(ShellHeaderTest, TheFixedIconsOutrankTheSections) {
    ShellHeaderInputs inputs = on("/shop");
    inputs.destinationIconAsset = QStringLiteral("assets/images/icons/icons8-Shop.svg");
    EXPECT_EQ(composeShellHeader(inputs, {}).icon, QStringLiteral("records"));
    EXPECT_EQ(composeShellHeader(inputs, {}).iconAsset, inputs.destinationIconAsset);
    inputs.configIcon = QStringLiteral("storefront");
    inputs.configIconAsset = QStringLiteral("assets/images/icons/icons8-Premium.svg");
    const ShellHeader header = composeShellHeader(inputs, {});
    EXPECT_EQ(header.icon, QStringLiteral("storefront"));
    EXPECT_EQ(header.iconAsset, inputs.configIconAsset);
}

}  // namespace
}  // namespace shell_header_test
}  // namespace sk
