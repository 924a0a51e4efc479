/*
 * Checks the lookup from a route to its tutorial guides: which paths have any, how many, and what
 * the texts say. The lookup test runs once for each row of a table of routes. The two plain tests
 * read the guides themselves, one looking for gaps in either language and the other comparing a
 * sample of the texts word for word. Both plain tests dereference the result unchecked, so they
 * use just those paths that the table lists with guides.
 */
#include "ui/tutorials/tutorial_guide_catalog.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace sk {
namespace tutorial_guide_catalog_test {
namespace {

struct RouteCase {
    const char* path;
    // The number of guides; 0 for a route without any.
    std::size_t guides;
};

class TutorialGuideLookupTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(TutorialGuideLookupTest, OnlyTheSevenExactPathsHaveGuides) {
    const auto config = tutorialDrawerConfigForRoute(QString::fromUtf8(GetParam().path));
    if (GetParam().guides == 0) {
        EXPECT_FALSE(config.has_value());
    } else {
        // ASSERT leaves the test here if there is no value, so the next line never reads an empty
        // optional.
        ASSERT_TRUE(config.has_value());
        EXPECT_EQ(config->items.size(), GetParam().guides);
    }
}

// Paths are matched whole. "/home" has 3 guides, but "/home/" with a slash at the end and "/Home"
// with a capital have none; nor does a parent such as "/settings", a child such as "/classes/new",
// or a path with a query.
INSTANTIATE_TEST_SUITE_P(Routes, TutorialGuideLookupTest,
                         ::testing::Values(RouteCase{"/home", 3}, RouteCase{"/forms", 5}, RouteCase{"/classes", 3},
                                           RouteCase{"/groups", 3}, RouteCase{"/records", 2},
                                           RouteCase{"/settings/general", 2}, RouteCase{"/account/general", 1},
                                           RouteCase{"/settings", 0}, RouteCase{"/account", 0},
                                           RouteCase{"/settings/theme", 0}, RouteCase{"/account/achievements", 0},
                                           RouteCase{"/forms/table/abc", 0}, RouteCase{"/classes/new", 0},
                                           RouteCase{"/home/", 0}, RouteCase{"/Home", 0},
                                           RouteCase{"/records?folder=x", 0}, RouteCase{"/shop", 0},
                                           RouteCase{"/startup", 0}, RouteCase{"", 0}),
                         [](const ::testing::TestParamInfo<RouteCase>& row) {
                             // GoogleTest wants names that are unique and made of letters, digits
                             // and underscores, so a raw path cannot serve as one.
                             return test::paramName(row.index, row.param.path);
                         });

TEST(TutorialGuideCatalogTest, EveryGuideHasStepsAndEveryTextBothLanguages) {
    // The same paths as the rows above with a count over 0. A new route with guides needs an entry
    // in both places, or its texts go unchecked.
    for (const char* path : {"/home", "/forms", "/classes", "/groups", "/records", "/settings/general", "/account/general"}) {
        // Kept in a variable so that the items stay alive for the whole loop below.
        const TutorialDrawerConfig config = *tutorialDrawerConfigForRoute(QString::fromUtf8(path));
        for (const TutorialDrawerItem& guide : config.items) {
            EXPECT_FALSE(guide.title.english.isEmpty() || guide.title.malay.isEmpty()) << path;
            EXPECT_FALSE(guide.points.empty()) << path << " " << guide.title.english.toStdString();
            for (const TutorialDrawerText& point : guide.points)
                EXPECT_FALSE(point.english.isEmpty() || point.malay.isEmpty()) << guide.title.english.toStdString();
        }
    }
}

TEST(TutorialGuideCatalogTest, GuidesHaveTheirStepsInOrderAndWordForWord) {
    const TutorialDrawerConfig account = *tutorialDrawerConfigForRoute("/account/general");
    // ASSERT, because the lines below index the first item and would read past the end of an empty
    // list.
    ASSERT_EQ(account.items.size(), 1u);
    EXPECT_EQ(account.items[0].title.english, "What is 'Account'?");
    EXPECT_EQ(account.items[0].title.malay, "Apakah itu 'Akaun'?");
    EXPECT_EQ(account.items[0].points.size(), 2u);

    const TutorialDrawerConfig settings = *tutorialDrawerConfigForRoute("/settings/general");
    // The table above expects two guides for this route, so index 1 is the last of them.
    ASSERT_EQ(settings.items[1].points.size(), 1u);
    EXPECT_EQ(settings.items[1].points[0].in(TutorialDrawerLanguage::bahasaMelayu),
              "Buka 'Tetapan', kemudian buka 'Sinkronisasi'.");

    const TutorialDrawerConfig groups = *tutorialDrawerConfigForRoute("/groups");
    // The sixth step of the second guide. Reading it by position makes the test fail when steps
    // change places, not just when the wording changes.
    EXPECT_EQ(groups.items[1].points[5].in(TutorialDrawerLanguage::english),
              "Use 'Import File' when you already have a `.txt`, `.csv`, `.xlsx`, or `.xls` file with the list of "
              "items/texts.");
    EXPECT_EQ(tutorialDrawerConfigForRoute("/home")->items[0].title.english, "What is Homepage?");
}

}  // namespace
}  // namespace tutorial_guide_catalog_test
}  // namespace sk
