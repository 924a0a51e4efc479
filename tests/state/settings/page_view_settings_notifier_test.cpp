/*
 * Checks the notifier that holds the search text, sort option and grid choice of each screen. Its
 * state starts empty and is filled from storage by queued work, so a test saves what should be
 * found first, then touches the notifier, then drains the queue. A second storage object over the
 * same box shows what was really written, and the outbox shows what was queued for syncing.
 */
#include "state/settings/page_view_settings_notifier.h"

#include "state/providers/settings_providers.h"
#include "state/settings/settings_notifier_fixture.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace sk {
namespace page_view_settings_notifier_test {
namespace {

class PageViewSettingsNotifierTest : public test::SettingsNotifierFixture {
protected:
    PageViewSettingsNotifier& notifier() { return container->read(pageViewSettingsNotifierProvider); }
    // The base class must be named here: this drain hides the inherited one, so an unqualified
    // call would find only the version without a parameter.
    void drain() { SettingsNotifierFixture::drain(notifier().writes()); }
    PageViewSettingsStorage storage() { return PageViewSettingsStorage(layer->pageViewSettingsBox()); }
};

TEST_F(PageViewSettingsNotifierTest, EveryScreenIsLoadedWithItsStoredSettingsOrItsDefault) {
    storage().save(PageViewContext::classesHome, {"maths", PageSortOption::dateAsc, true});
    test::LogCapture logs;
    EXPECT_TRUE(notifier().state().empty());
    // Before the load a screen answers with its own default, which differs by screen: historyForms
    // sorts by dateDesc, formsHome by nameAsc.
    EXPECT_EQ(notifier().getSettings(PageViewContext::historyForms),
              (PageViewSettings{"", PageSortOption::dateDesc, false}));
    drain();
    EXPECT_EQ(notifier().state().size(), allPageViewContexts().size());
    EXPECT_EQ(notifier().getSettings(PageViewContext::classesHome),
              (PageViewSettings{"maths", PageSortOption::dateAsc, true}));
    EXPECT_EQ(notifier().getSettings(PageViewContext::formsHome).sortOption, PageSortOption::nameAsc);
    EXPECT_EQ(notifier().getSettings(PageViewContext::historyClasses).sortOption, PageSortOption::dateDesc);
    EXPECT_EQ(logs.withPrefix("Loaded all page view settings").size(), 1);
}

TEST_F(PageViewSettingsNotifierTest, ASearchTextSetBeforeTheStoredSettingsLoadSurvivesTheLoad) {
    storage().save(PageViewContext::formsHome, {"stored", PageSortOption::nameDesc, true});
    // Called before the drain, so the stored entry has not been read yet. The early entry wins as
    // a whole: the sort option and grid choice are the defaults nameAsc and false, not the stored
    // nameDesc and true. The spaces around the text are kept as well.
    notifier().setSearchQuery(PageViewContext::formsHome, " typed ");
    drain();
    EXPECT_EQ(notifier().getSettings(PageViewContext::formsHome),
              (PageViewSettings{" typed ", PageSortOption::nameAsc, false}));
    EXPECT_EQ(storage().load(PageViewContext::formsHome).searchQuery, " typed ");
}

TEST_F(PageViewSettingsNotifierTest, AChangeIsStoredThenQueuedWithEveryScreensSettings) {
    drain();
    notifier().setSortOption(PageViewContext::groupsHome, PageSortOption::dateAsc);
    notifier().setSearchQuery(PageViewContext::groupsHome, "year 5");
    // Read before the drain, so both changes must already be in the state while their writes may
    // still be waiting.
    EXPECT_EQ(container->read(pageViewSettingsProvider(PageViewContext::groupsHome)),
              (PageViewSettings{"year 5", PageSortOption::dateAsc, false}));
    drain();
    EXPECT_EQ(storage().load(PageViewContext::groupsHome), (PageViewSettings{"year 5", PageSortOption::dateAsc, false}));
    const auto queued = pending();
    // Two changes leave one entry. pending() is called without a kind, so this also shows that
    // nothing else was queued.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].entityId, "singleton");
    EXPECT_EQ(queued[0].entityKind, "page_view_settings");
    EXPECT_EQ(queued[0].payload["updatedAt"], "2025-03-04T14:05:00.000Z");
    const Json& settings = queued[0].payload["settings"];
    // The payload carries the settings of every screen, although only groupsHome was changed.
    EXPECT_EQ(settings.size(), allPageViewContexts().size());
    EXPECT_EQ(settings.begin().key(), "page_view_settings_formsHome");
    // Comparing the dumped text checks the order of the fields as well as their values.
    EXPECT_EQ(settings["page_view_settings_groupsHome"].dump(),
              R"({"searchQuery":"year 5","sortOption":"dateAsc","isGridView":false})");
}

}  // namespace
}  // namespace page_view_settings_notifier_test
}  // namespace sk
