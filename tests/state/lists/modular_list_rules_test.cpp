/*
 * Checks the rules that place rows in an editable list: pinned first, then ordinary, inactive and
 * deleted rows. Items are written as short strings and results compared as lists of ids. The
 * display tests combine these bands with a draft order, and the reorder tests turn a drag into a
 * new draft, with no value when nothing moves.
 */
#include "state/lists/modular_list_rules.h"

#include <gtest/gtest.h>

namespace sk {
namespace modular_list_rules_test {
namespace {

struct Item {
    QString id;
    ItemMetadata metadata;
};

ItemMetadata flags(const char* which) {
    const QString f = QString::fromLatin1(which);
    // Filled by position: pinned, inactive, deleted, then two fields left empty.
    return {f.contains('p'), f.contains('i'), f.contains('d'), {}, {}};
}

// Items written as "id:flags", the flags p (pinned), i (inactive) and d (deleted).
std::vector<Item> items(const QStringList& written) {
    std::vector<Item> made;
    for (const QString& item : written) {
        const QStringList parts = item.split(':');
        // An item without a colon gets no flags. The pointer from constData is valid only until
        // this expression ends, which is long enough because flags copies the text.
        made.push_back({parts[0], flags(parts.size() > 1 ? parts[1].toLatin1().constData() : "")});
    }
    return made;
}

TEST(ModularListRulesTest, BandsPutPinnedFirstAndInactiveThenDeletedLastKeepingTheGivenOrderWithinEach) {
    // Deleted outranks pinned, so c:pd goes last, while pinned outranks inactive, so i1:pi stays
    // in the pinned band behind p2 and p1.
    const struct {
        QStringList given;
        QStringList shown;
    } cases[] = {
        // The five-item example: a deleted pinned item counts as deleted.
        {{"a", "b:p", "c:pd", "d:i", "e"}, {"b", "a", "e", "d", "c"}},
        {{"x:d", "y:i", "z:p"}, {"z", "y", "x"}},
        {{"p2:p", "n", "p1:p", "i2:i", "i1:pi"}, {"p2", "p1", "i1", "n", "i2"}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(idsOf(orderInBands(items(c.given))), c.shown) << c.given.join(',').toStdString();
}

TEST(ModularListRulesTest, InEditModeTheDraftOrderLeadsAbsentIdsAreSkippedAndUnknownItemsFollowInTheirBand) {
    const struct {
        QStringList given;
        QStringList draft;
        QStringList shown;
    } cases[] = {
        {{"a", "b", "c"}, {"x", "c", "y", "a"}, {"c", "a", "b"}},
        {{"a", "p:p", "b"}, {"b", "a"}, {"p", "b", "a"}},
        // A draft placing a pinned item last cannot take it out of its band.
        {{"p:p", "a", "b"}, {"a", "b", "p"}, {"p", "a", "b"}},
        {{"a", "b"}, {}, {"a", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(idsOf(displayedListItems(items(c.given), true, c.draft)), c.shown) << c.draft.join(',').toStdString();
    EXPECT_EQ(idsOf(displayedListItems(items({"a", "b"}), false, {"b", "a"})), (QStringList{"a", "b"}))
        << "outside edit mode the draft is not read";
}

TEST(ModularListRulesTest, AReorderLandsWithinTheMovableRowsAndNeverMovesAFixedOne) {
    // Only rows 1 to 3 can move. A drop position counts the dragged row's own slot: moving a from
    // 1 to 3 lands it at index 2, after b. Positions beyond the movable rows are clamped, so a
    // drop of c at 0 puts it at 1.
    const std::vector<Item> shown = items({"p:p", "a", "b", "c", "i:i"});
    const struct {
        const char* name;
        int from, to;
        std::optional<QStringList> draft;
    } cases[] = {
        {"dropped above the pinned band: first movable place", 3, 0, QStringList{"p", "c", "a", "b", "i"}},
        {"dropped below the inactive band: last movable place", 1, 5, QStringList{"p", "b", "c", "a", "i"}},
        {"one place down counts the row's own slot", 1, 3, QStringList{"p", "b", "a", "c", "i"}},
        {"one place up", 2, 1, QStringList{"p", "b", "a", "c", "i"}},
        {"a pinned row stays", 0, 3, std::nullopt},
        {"an inactive row stays", 4, 1, std::nullopt},
        {"onto itself", 2, 2, std::nullopt},
        {"just below itself", 2, 3, std::nullopt},
        {"clamped back to where it is", 1, 0, std::nullopt},
        {"from outside the list", 7, 1, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(reorderedDraft(shown, QStringList(), c.from, c.to), c.draft) << c.name;
    EXPECT_EQ(reorderedDraft(items({"p:p", "d:d", "i:i"}), QStringList(), 0, 2), std::nullopt)
        << "a list of fixed items cannot be reordered";
}

TEST(ModularListRulesTest, HiddenIdsKeepTheirDraftSlotsWhenVisibleRowsAreReordered) {
    // A search shows a, b and c; h1 and h2 are hidden between them.
    const std::vector<Item> shown = items({"a", "b", "c"});
    // The visible ids own slots 0, 2 and 4 of the draft. Moving c to the top gives c, a, b, which
    // refill those slots while h1 and h2 stay at 1 and 3.
    EXPECT_EQ(reorderedDraft(shown, {"a", "h1", "b", "h2", "c"}, 2, 0), (QStringList{"c", "h1", "a", "h2", "b"}));
    // The draft has one visible slot, held by a. It takes b, the first of the new order, and a is
    // then appended.
    EXPECT_EQ(mergeVisibleOrderIntoDraft({"h1", "a"}, {"b", "a"}, {"a", "b"}), (QStringList{"h1", "b", "a"}))
        << "displayed ids the draft lacks are appended";
}

TEST(ModularListRulesTest, RemovedIdsFollowTheDraftOrderThenTheirIds) {
    // c and a follow the draft, which puts c first; y and z are not in it and come after, sorted
    // by id. b was not removed and does not appear.
    EXPECT_EQ(orderedRemovedIds({"c", "a", "b"}, {"a", "z", "c", "y"}), (QStringList{"c", "a", "y", "z"}));
    EXPECT_EQ(orderedRemovedIds({"a"}, {}), QStringList());
}

}  // namespace
}  // namespace modular_list_rules_test
}  // namespace sk
