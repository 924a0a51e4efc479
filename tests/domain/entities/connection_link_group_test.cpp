/*
 * Checks how a group of linked forms is read from and written to JSON. Reading returns a result
 * that is either a group or a failure: missing keys and loosely typed ids are accepted, but an id
 * list of the wrong kind is not. Writing uses a fixed key order and UTC times.
 */
#include "domain/entities/connection_link_group.h"

#include "domain/entities/connection_link_group_json.h"

#include <gtest/gtest.h>

namespace sk {
namespace connection_link_group_test {
namespace {

// getOrThrow turns a failed read into an exception, which fails the test. Tests that expect a
// failure call connectionLinkGroupFromJson directly.
ConnectionLinkGroup read(const char* json) {
    return connectionLinkGroupFromJson(Json::parse(json)).getOrThrow();
}

TEST(ConnectionLinkGroupJson, RoundTripsToAnEqualGroup) {
    const ConnectionLinkGroup group{QStringLiteral("form-1"),
                                    QStringLiteral("#A-1"),
                                    {QStringLiteral("form-1"), QStringLiteral("form-2")},
                                    {QStringLiteral("group-9")},
                                    Timestamp::fromMicrosecondsSinceEpoch(1'741'097'100'000'000)};
    for (const ConnectionLinkGroup& each : {group, ConnectionLinkGroup{}}) {
        EXPECT_EQ(connectionLinkGroupFromJson(connectionLinkGroupToJson(each)).getOrThrow(), each);
    }
    // Comparing the dumped text also pins the key order and the time format, which the round trip
    // above can't show.
    EXPECT_EQ(dumpJson(connectionLinkGroupToJson(group)),
              QStringLiteral(R"({"ownerFormId":"form-1","linkId":"#A-1","formIds":["form-1","form-2"],)"
                             R"("groupIds":["group-9"],"createdAt":"2025-03-04T14:05:00.000Z"})"));
}

// The fields are cleaned differently: ownerFormId is trimmed, linkId keeps its blanks. In formIds
// the number 12 becomes "12" and the blank entry is dropped, but "  f2 " stays untrimmed. A null
// list reads as empty.
TEST(ConnectionLinkGroupJson, ReadsTextFormsLeniently) {
    EXPECT_EQ(read("{}"), ConnectionLinkGroup{});
    const ConnectionLinkGroup group =
        read(R"({"ownerFormId":"  f1 ","linkId":" #B-2 ","formIds":[12," ","  f2 "],"groupIds":null})");
    EXPECT_EQ(group.ownerFormId, QStringLiteral("f1"));
    EXPECT_EQ(group.linkId, QStringLiteral(" #B-2 "));
    EXPECT_EQ(group.formIds, (QStringList{QStringLiteral("12"), QStringLiteral("  f2 ")}));
    EXPECT_TRUE(group.groupIds.isEmpty());
}

// A time without a zone must give the same value as parseIso8601 and be held in UTC form, so that
// it is written back with a Z.
TEST(ConnectionLinkGroupJson, LocalTimeIsReadAsUtc) {
    const ConnectionLinkGroup group = read(R"({"createdAt":"2025-03-04T14:05:00"})");
    const auto local = Timestamp::parseIso8601(u"2025-03-04T14:05:00");
    EXPECT_EQ(group.createdAt, local);
    EXPECT_TRUE(group.createdAt.isUtc());
    EXPECT_TRUE(connectionLinkGroupToJson(group)["createdAt"].get<std::string>().ends_with("Z"));
}

// Null is accepted as an empty list, but a string or an object is a failure, reported through the
// result instead of thrown.
TEST(ConnectionLinkGroupJson, IdsThatAreNoListFail) {
    EXPECT_TRUE(connectionLinkGroupFromJson(Json::parse(R"({"formIds":"f1"})")).isFailure());
    EXPECT_TRUE(connectionLinkGroupFromJson(Json::parse(R"({"groupIds":{}})")).isFailure());
}

}  // namespace
}  // namespace connection_link_group_test
}  // namespace sk
