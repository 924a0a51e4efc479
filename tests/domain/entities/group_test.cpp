/*
 * Checks a Group as an ordered list of items: its values come out in order with repeats, order
 * takes part in equality, and the JSON form reads back to an equal group. The tests build their
 * groups through one helper that numbers the item ids by position.
 */
#include "domain/entities/group.h"

#include "domain/entities/group_json.h"

#include <gtest/gtest.h>

namespace sk {
namespace group_test {
namespace {

// Ids follow the position, so groupOf({"A", "B", "A"}) has the items i0, i1 and i2: equal values
// still get different ids. An empty list gives a group without items.
Group groupOf(std::initializer_list<const char*> values) {
    Group group;
    group.id = QStringLiteral("g1");
    group.name = QStringLiteral("Subjects");
    int index = 0;
    for (const char* value : values) {
        group.items.append({QStringLiteral("i%1").arg(index++), QString::fromUtf8(value)});
    }
    return group;
}

TEST(GroupItemValues, KeepsOrderAndRepeats) {
    EXPECT_TRUE(groupOf({}).itemValues().isEmpty());
    EXPECT_EQ(groupOf({"A", "B", "A"}).itemValues(),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));
}

TEST(GroupEquality, ItemOrderCounts) {
    Group reversed = groupOf({"A", "B"});
    // The ids move along with their values, so both groups hold the same two items and differ in
    // nothing but order.
    std::swap(reversed.items[0], reversed.items[1]);
    EXPECT_NE(reversed, groupOf({"A", "B"}));
}

TEST(GroupJson, RoundTripsToAnEqualGroup) {
    Group group = groupOf({"Sains", "Matematik", "Bahasa Melayu"});
    group.code = QStringLiteral("SUB");
    group.description = QStringLiteral("Core subjects");
    group.color = 0xFF795548;
    group.version = 4;
    group.isPinned = true;
    group.archived = true;
    group.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000);
    group.updatedAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'500'000);
    group.deletedAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'001'000'000);
    // The default group is included so that unset optional members are also checked on the way out
    // and back.
    for (const Group& each : {group, Group{}}) {
        EXPECT_EQ(groupFromJson(groupToJson(each)), each);
    }
    EXPECT_EQ(groupToJson(group)["items"][0], Json::parse(R"({"id":"i0","value":"Sains"})"));
}

// An empty object is accepted, and the missing keys fall back to version 1 and an active group.
TEST(GroupJson, NewGroupDefaults) {
    const Group group = groupFromJson(Json::object());
    EXPECT_EQ(group.version, 1);
    EXPECT_TRUE(group.isActive);
}

}  // namespace
}  // namespace group_test
}  // namespace sk
