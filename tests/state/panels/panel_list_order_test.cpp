/*
 * Checks two sets of rules behind a side panel: the order and number of the items it lists, and
 * which item a page path marks as selected. Small class groups are built by hand, ordered and cut
 * through one helper, then compared by id alone. The pinned and inactive tests are passed in as
 * functions, so the ordering itself knows nothing of classes.
 */
#include "state/panels/panel_list_order.h"

#include "state/panels/panel_path_match.h"

#include "domain/entities/class_group.h"

#include <gtest/gtest.h>

namespace sk {
namespace panel_list_order_test {
namespace {

ClassGroup classNamed(const QString& id, bool pinned = false, bool active = true) {
    ClassGroup group;
    group.id = id;
    group.name = "Class " + id;
    group.isPinned = pinned;
    group.isActive = active;
    return group;
}

QStringList idsOf(const std::vector<ClassGroup>& groups) {
    QStringList ids;
    for (const ClassGroup& group : groups) ids << group.id;
    return ids;
}

// Orders first and cuts second. Cutting first could drop a pinned item that stands late in the
// input.
std::vector<ClassGroup> panelOrder(const std::vector<ClassGroup>& groups) {
    return firstPanelItems(applySecondaryMetadataOrder(
        groups, [](const ClassGroup& g) { return g.isPinned; }, [](const ClassGroup& g) { return !g.isActive; }));
}

TEST(PanelListOrder, ShowsPinnedThenTheFirstActiveOnesOfSevenClasses) {
    // The full order is d, f (pinned), a, c, e, g (active), then b (inactive). The cut keeps five,
    // so g and b fall off, and each group keeps its input order.
    const std::vector<ClassGroup> seven = {classNamed("a"), classNamed("b", false, false), classNamed("c"),
                                           classNamed("d", true),  classNamed("e"), classNamed("f", true),
                                           classNamed("g")};
    EXPECT_EQ(idsOf(panelOrder(seven)), (QStringList{"d", "f", "a", "c", "e"}));
}

TEST(PanelListOrder, PutsInactiveItemsLastWhenThereIsRoom) {
    const std::vector<ClassGroup> three = {classNamed("a", false, false), classNamed("b"), classNamed("c", true, false)};
    EXPECT_EQ(idsOf(panelOrder(three)), (QStringList{"c", "b", "a"}));
}

TEST(PanelListOrder, WithoutAnInactiveTestOnlyMovesPinnedItemsFirst) {
    // With a null inactive test, a is treated like c although it is inactive, so it keeps its
    // place ahead of c and only b moves.
    const std::vector<ClassGroup> items = {classNamed("a", false, false), classNamed("b", true), classNamed("c")};
    EXPECT_EQ(idsOf(applySecondaryMetadataOrder(items, [](const ClassGroup& g) { return g.isPinned; }, nullptr)),
              (QStringList{"b", "a", "c"}));
}

TEST(PanelListOrder, ExportNeedsTwoOrMoreItems) {
    EXPECT_FALSE(panelExportEnabled(0));
    EXPECT_FALSE(panelExportEnabled(1));
    EXPECT_TRUE(panelExportEnabled(2));
    EXPECT_TRUE(panelExportEnabled(30));
}

TEST(PanelPathMatch, AnItemStaysSelectedOnItsSubpagesOnly) {
    const QString path = panelItemPath("/classes", "c1");
    EXPECT_EQ(path, "/classes/c1");
    EXPECT_TRUE(panelPathSelects("/classes/c1", path, PanelPathMatch::within));
    EXPECT_TRUE(panelPathSelects("/classes/c1/students/s1", path, PanelPathMatch::within));
    // c10 begins with the same characters as c1, so a plain prefix test would wrongly select it.
    // The match has to end at a slash or at the end of the path.
    EXPECT_FALSE(panelPathSelects("/classes/c10", path, PanelPathMatch::within));
    EXPECT_FALSE(panelPathSelects("/classes/new", path, PanelPathMatch::within));
    // With equals, the list's own path is not selected by a page beneath it.
    EXPECT_FALSE(panelPathSelects("/classes/new", "/classes", PanelPathMatch::equals));
}

}  // namespace
}  // namespace panel_list_order_test
}  // namespace sk
