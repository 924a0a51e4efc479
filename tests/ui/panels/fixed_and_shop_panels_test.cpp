/*
 * Checks what the secondary panel shows for home, settings, account and the shop. A test opens a
 * destination at a path, reads the titles, selection and tiles from shown(), then taps, clicks or
 * presses a key and compares the router's path and the count of navigations. Changes reach the
 * panel after settle(), so tests call it before reading the new state. The shop is tried both
 * without a catalog and with one put in by an override, and the last test exercises the list model
 * without a panel.
 */
#include "ui/panels/secondary_panel_fixture.h"
#include "state/panels/panel_source_providers.h"
#include "ui/panels/panel_tile_list_view.h"
#include "ui/panels/secondary_panel_item_list_model.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace fixed_and_shop_panels_test {
namespace {

class FixedAndShopPanelsTest : public test::SecondaryPanelFixture {};

TEST_F(FixedAndShopPanelsTest, HomeShowsSkeletonsUntilTheDashboardLoadsThenItsTwoPages) {
    router.go("/home/notes");
    // The panel is created here by hand so that its state can be read before settle() lets the
    // dashboard load. The router is sent to the notes first, so the panel starts on that path.
    panel.reset(static_cast<SecondaryPanelView*>(createSecondaryPanel(NavDestination::home, context(), nullptr)));
    EXPECT_EQ(shown().items.size(), 3u);
    EXPECT_TRUE(shown().items[0].skeleton);
    EXPECT_EQ(shown().items[0].title, "Loading item 1");
    EXPECT_EQ(shown().items[0].subtitle, "Loading metadata");
    // The first placeholder has a second line and the second has none.
    EXPECT_TRUE(shown().items[1].subtitle.isEmpty());
    settle();
    EXPECT_EQ(shown().primaryTile->title, "Homepage");
    EXPECT_EQ(titlesOf(shown().items), (QStringList{"Home Images", "Home Notes"}));
    EXPECT_EQ(selectedOf(shown().items), (QStringList{"Home Notes"}));
    // On the path of the notes the entry in the list is selected, so the homepage tile must not be
    // selected as well.
    EXPECT_FALSE(shown().primaryTile->effectivelySelected());
}

TEST_F(FixedAndShopPanelsTest, SettingsKeepsDataManagementSelectedBelowItAndShowsNoDivider) {
    // The path lies two steps below /settings, and no row is named after its last part; the row of
    // the section above it, Data Management, stays selected.
    open(NavDestination::settings, "/settings/data/cloud-backups");
    EXPECT_EQ(titlesOf(shown().items), (QStringList{"General", "Theme", "Language", "Data Management", "Sync",
                                                     "Problem Report", "Usage", "App Info"}));
    EXPECT_EQ(selectedOf(shown().items), (QStringList{"Data Management"}));
    EXPECT_FALSE(shown().hasEntriesAboveList());
    shown().items[1].onTap();
    settle();
    EXPECT_EQ(router.state().location.path, "/settings/theme");
    EXPECT_EQ(navigations, 1);
    EXPECT_EQ(selectedOf(shown().items), (QStringList{"Theme"}));
}

TEST_F(FixedAndShopPanelsTest, AClickOrEnterOnATileNavigatesOnce) {
    open(NavDestination::settings, "/settings");
    // The list needs a size and has to be shown before visualRect() gives a place to click and the
    // keyboard can reach it.
    panel->resize(320, 640);
    panel->show();
    settle();
    PanelTileListView* list = panel->frame()->listView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    settle();
    EXPECT_EQ(router.state().location.path, "/settings/theme");
    EXPECT_EQ(navigations, 1);
    list->setFocus();
    // Making a row current does not navigate by itself: the count goes from 1 to 2, one for the
    // click and one for Return.
    list->setCurrentIndex(list->model()->index(2, 0));
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    EXPECT_EQ(router.state().location.path, "/settings/language");
    EXPECT_EQ(navigations, 2);
}

TEST_F(FixedAndShopPanelsTest, AccountGeneralIsSelectedOnItsPath) {
    open(NavDestination::account, "/account/general");
    EXPECT_EQ(selectedOf(shown().items), (QStringList{"General"}));
    EXPECT_EQ(shown().title, "Account");
}

TEST_F(FixedAndShopPanelsTest, TheShopShowsTheFailureUntilTheCatalogCanBeReached) {
    open(NavDestination::shop, "/shop/professional");
    // Without a catalog the list holds one disabled entry that carries the failure, in place of an
    // empty list.
    ASSERT_EQ(shown().items.size(), 1u);
    EXPECT_EQ(shown().items[0].title, "Unable to load templates");
    EXPECT_EQ(shown().items[0].subtitle, "Unable to load templates right now.");
    EXPECT_FALSE(shown().items[0].enabled());
}

class ShopWithCatalogTest : public test::SecondaryPanelFixture {
protected:
    ShopWithCatalogTest() {
        // The old container is destroyed before the new one is built. A plain assignment would
        // build the new one first, and for a moment both would exist on the same data layer.
        container.reset();
        // The new container starts from nothing, so the data layer, the clock and the id source
        // are passed again beside the catalog. This happens in the constructor, before a test
        // opens a panel.
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids),
            shopCatalogEntriesProvider.overrideWith([](Ref&) {
                return std::vector<ShopCatalogEntry>{
                    {"e1", "Daily attendance", std::nullopt, std::nullopt, kProfessionalPackTier, "t1"},
                    {"e2", "Basic quiz", QString("BQ"), std::nullopt, "basic", "t2"},
                    {"e3", "Reading log", QString("RL"), std::nullopt, kProfessionalPackTier, "t3"}};
            })});
    }
};

// Of the three entries, "Basic quiz" has another tier and is left out, so the header counts 2
// forms. Tapping the first row puts its id, e1, in the focus query; the same query on /forms
// selects nothing.
TEST_F(ShopWithCatalogTest, ListsTheProfessionalEntriesAndSelectsTheFocusedOneOnTheShopPathOnly) {
    open(NavDestination::shop, "/shop/professional?focus=e3");
    EXPECT_EQ(titlesOf(shown().items), (QStringList{"Daily attendance", "Reading log"}));
    EXPECT_EQ(shown().listHeader->title, "Pro Shop");
    EXPECT_EQ(shown().listHeader->trailing, "2 forms");
    EXPECT_EQ(selectedOf(shown().items), (QStringList{"Reading log"}));
    shown().items[0].onTap();
    settle();
    EXPECT_EQ(router.state().location.text(), "/shop/professional?focus=e1");
    router.go("/forms?focus=e1");
    settle();
    EXPECT_TRUE(selectedOf(shown().items).isEmpty());
}

TEST(SecondaryPanelItemListModelTest, PassesTheModelTesterThroughResetsAndUpdates) {
    SecondaryPanelItemListModel model;
    // In Fatal mode the tester aborts the run when the model breaks the rules of Qt's item models,
    // so each setItems() below is also a check of the signals it sends.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    SecondaryPanelItem tappable;
    tappable.title = "A";
    tappable.selected = true;
    tappable.onTap = [] {};
    SecondaryPanelItem disabled;
    disabled.title = "B";
    // Marked as selected but without onTap: such an item is disabled, has no flags and must not
    // report itself as selected.
    disabled.selected = true;
    model.setItems({tappable, disabled});
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_TRUE(model.data(model.index(0), SecondaryPanelItemListModel::SelectedRole).toBool());
    EXPECT_FALSE(model.data(model.index(1), SecondaryPanelItemListModel::SelectedRole).toBool());
    EXPECT_EQ(model.flags(model.index(1)), Qt::NoItemFlags);
    model.setItems({disabled, tappable});
    EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), "B");
    model.setItems({});
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
}  // namespace fixed_and_shop_panels_test
}  // namespace sk
