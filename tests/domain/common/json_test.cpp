#include "domain/common/json.h"

#include <gtest/gtest.h>

namespace sk {
namespace json_test {
namespace {

TEST(Json, RoundTripKeepsKeyOrderAndRealsApartFromIntegers) {
    const QString text =
        QStringLiteral(R"({"zeta":5.0,"alpha":5,"mid":{"b":[1,2.5],"a":null},"name":"Ahmad Zaki é"})");
    const auto parsed = parseJson(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE((*parsed)["zeta"].is_number_float());
    EXPECT_TRUE((*parsed)["alpha"].is_number_integer());
    EXPECT_EQ(dumpJson(*parsed), text);
}

TEST(Json, WritesNonAsciiAsUtf8) {
    const Json value = {{"label", toJson(QStringLiteral("Kehadiran ✓"))}};
    EXPECT_EQ(dumpJson(value), QStringLiteral(R"({"label":"Kehadiran ✓"})"));
    EXPECT_EQ(jsonString(value["label"]), QStringLiteral("Kehadiran ✓"));
    EXPECT_FALSE(jsonString(Json(3)).has_value());
}

TEST(Json, BrokenTextIsNone) {
    EXPECT_FALSE(parseJson(QStringLiteral("{\"a\":")).has_value());
    EXPECT_FALSE(parseJson(QString()).has_value());
}

TEST(Json, ContentEqualityIgnoresKeyOrder) {
    const Json a = Json::parse(R"({"a":1,"b":{"x":[1,{"p":true,"q":false}]}})");
    const Json b = Json::parse(R"({"b":{"x":[1,{"q":false,"p":true}]},"a":1})");
    EXPECT_TRUE(jsonContentEquals(a, b));
    EXPECT_FALSE(jsonContentEquals(Json::parse("[1,2]"), Json::parse("[2,1]")));
    EXPECT_FALSE(jsonContentEquals(Json::parse(R"({"a":1})"), Json::parse(R"({"a":1,"b":2})")));
    EXPECT_FALSE(jsonContentEquals(Json("5"), Json(5)));
}

}  // namespace
}  // namespace json_test
}  // namespace sk
