/*
 * Checks applyCanonicalOrder with a table of cases, each giving the items, an order of ids and the
 * expected result. The given and the expected items are written as short texts and parsed by the
 * same helper, so a result is compared item by item, tags included. The function under test learns
 * the id of an item through idOf, which is passed to it.
 */
#include "state/settings/list_order.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace sk {
namespace list_order_test {
namespace {

struct Item {
    QString id;
    // Takes no part in the ordering, because idOf returns the id alone. It counts in the equality,
    // which is how a case sees which of two items with one id was placed.
    int tag = 0;
    bool operator==(const Item&) const = default;
};

QString idOf(const Item& item) { return item.id; }

// Items given as "id" or "id#tag" so that two items with one id can be told apart.
std::vector<Item> itemsOf(const QStringList& texts) {
    std::vector<Item> items;
    for (const QString& text : texts) {
        const QStringList parts = text.split('#');
        // "a#2" splits into "a" and "2" and becomes {"a", 2}, while "b" has a single part and gets
        // tag 0.
        items.push_back({parts[0], parts.size() > 1 ? parts[1].toInt() : 0});
    }
    return items;
}

struct CanonicalOrderCase {
    const char* name;
    QStringList items;
    QStringList order;
    QStringList expected;
};
// GoogleTest finds this by argument type and prints the name of a failing case instead of its raw
// bytes.
void PrintTo(const CanonicalOrderCase& row, std::ostream* out) { *out << row.name; }

class ApplyCanonicalOrderTest : public ::testing::TestWithParam<CanonicalOrderCase> {};

TEST_P(ApplyCanonicalOrderTest, PlacesTheNamedItemsFirstThenTheRestInTheirGivenOrder) {
    const auto& c = GetParam();
    EXPECT_EQ(applyCanonicalOrder(itemsOf(c.items), c.order, idOf), itemsOf(c.expected));
}

// An id named in the order yields one item: a#1, b, a#2 with the order {a} gives a#2, b, and a#1
// is gone. Items whose id is not named are all kept, so both x items follow a.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyCanonicalOrderTest,
    ::testing::Values(
        CanonicalOrderCase{"EmptyOrderKeepsTheItems", {"b", "a", "c"}, {}, {"b", "a", "c"}},
        CanonicalOrderCase{"NoItems", {}, {"a", "b"}, {}},
        CanonicalOrderCase{"FullOrder", {"a", "b", "c"}, {"c", "a", "b"}, {"c", "a", "b"}},
        CanonicalOrderCase{"IdsWithoutItemsAreSkipped", {"a", "b"}, {"gone", "b", "lost", "a"}, {"b", "a"}},
        CanonicalOrderCase{"NewItemsFollowInTheirSortedOrder", {"n2", "a", "n1", "b"}, {"b", "a"},
                           {"b", "a", "n2", "n1"}},
        CanonicalOrderCase{"ARepeatedIdPlacesItsItemOnce", {"a", "b"}, {"b", "a", "b"}, {"b", "a"}},
        CanonicalOrderCase{"OfTwoItemsWithANamedIdTheLaterIsPlaced", {"a#1", "b", "a#2"}, {"a"}, {"a#2", "b"}},
        CanonicalOrderCase{"TwoItemsWithAnUnnamedIdBothFollow", {"x#1", "a", "x#2"}, {"a"}, {"a", "x#1", "x#2"}}),
    [](const auto& row) { return test::paramName(row.index, row.param.name); });

}  // namespace
}  // namespace list_order_test
}  // namespace sk
