/*
 * Checks the JSON and text forms of a NavigationError. Reading is strict and returns a result that
 * can be a failure, so the tests either unwrap it with getOrThrow or check isFailure. Both writing
 * and reading cut paths at the query or fragment, which keeps tokens carried in a route out of
 * stored errors and text. All the tests start from one complete sample and change only what they
 * are about.
 */
#include "domain/entities/navigation_error.h"

#include "domain/entities/navigation_error_json.h"

#include <gtest/gtest.h>

namespace sk {
namespace navigation_error_test {
namespace {

const Timestamp kAt = Timestamp::fromMicrosecondsSinceEpoch(1'741'097'100'000'000);

// An aggregate, so the values must stay in the order in which the members are declared.
// isUserFacing is false because true is what a missing key gives, which makes a lost key visible.
NavigationError sampleError() {
    return NavigationError{QStringLiteral("e1"),
                           QStringLiteral("/forms/missing"),
                           QStringLiteral("Route not found"),
                           kAt,
                           false,
                           QStringLiteral("/home"),
                           QStringLiteral("1.4.0"),
                           QStringList{QStringLiteral("/home"), QStringLiteral("/forms")}};
}

// Three variants must survive: everything set, the optional members unset, and a time in the local
// zone. Unset members are written as null instead of being left out, and null reads back as unset.
TEST(NavigationErrorJson, RoundTripsWithNullsWritten) {
    NavigationError bare = sampleError();
    bare.isUserFacing = true;
    bare.previousPath.reset();
    bare.appVersion.reset();
    bare.navStack.reset();
    NavigationError local = sampleError();
    local.occurredAt = kAt.toLocal();
    for (const NavigationError& error : {sampleError(), bare, local}) {
        EXPECT_EQ(navigationErrorFromJson(navigationErrorToJson(error)).getOrThrow(), error);
    }
    EXPECT_EQ(dumpJson(navigationErrorToJson(bare)),
              QStringLiteral(R"({"id":"e1","requestedPath":"/forms/missing","reason":"Route not found",)"
                             R"("occurredAt":"2025-03-04T14:05:00.000Z","isUserFacing":true,)"
                             R"("previousPath":null,"appVersion":null,"navStack":null})"));
}

// The cut is made at whichever mark comes first, "?" or "#", and applies to each entry of the
// stack too. The members are set directly with their full paths, so it is the writer that removes
// the rest.
TEST(NavigationErrorJson, NeverKeepsAQueryOrFragment) {
    NavigationError error = sampleError();
    error.requestedPath = QStringLiteral("/login-callback?access_token=secret#refresh_token=also");
    error.previousPath = QStringLiteral("/account#token");
    error.navStack = QStringList{QStringLiteral("/login-callback?code=x")};
    const Json json = navigationErrorToJson(error);
    EXPECT_EQ(json["requestedPath"], "/login-callback");
    EXPECT_EQ(json["previousPath"], "/account");
    EXPECT_EQ(json["navStack"], Json::parse(R"(["/login-callback"])"));
    EXPECT_FALSE(dumpJson(json).contains(QStringLiteral("secret")));

    // Stored data may still hold a full path, so the reader has to cut as well: "/x?token=1" is
    // read as "/x". The text form is checked on the uncut error for the same reason.
    Json stored = navigationErrorToJson(sampleError());
    stored["requestedPath"] = "/x?token=1";
    EXPECT_EQ(navigationErrorFromJson(stored).getOrThrow().requestedPath, QStringLiteral("/x"));
    EXPECT_FALSE(toText(error).contains(QStringLiteral("secret")));
}

// Only a missing key gives true; a value of the wrong kind is a failure, as the damages in the
// next test show.
TEST(NavigationErrorJson, UserFacingDefaultsToTrue) {
    Json json = navigationErrorToJson(sampleError());
    json.erase("isUserFacing");
    EXPECT_TRUE(navigationErrorFromJson(json).getOrThrow().isUserFacing);
    json["isUserFacing"] = false;
    EXPECT_FALSE(navigationErrorFromJson(json).getOrThrow().isUserFacing);
}

// Each round damages one key of a fresh, valid object, so a failure can only come from that key.
// Optional members may be null but not of another kind, and a single non-text entry makes the
// whole navStack fail.
TEST(NavigationErrorJson, FailsOnMissingOrWrongKinds) {
    const std::pair<const char*, Json> damages[] = {
        {"id", Json()},
        {"requestedPath", 5},
        {"occurredAt", "yesterday"},
        {"isUserFacing", "true"},
        {"previousPath", 1},
        {"appVersion", false},
        {"navStack", "/home"},
        {"navStack", Json::array({"/home", 3})},
    };
    for (const auto& [key, value] : damages) {
        Json json = navigationErrorToJson(sampleError());
        json[key] = value;
        EXPECT_TRUE(navigationErrorFromJson(json).isFailure()) << key << " " << value.dump();
    }
    // A root that is not an object is a failure too, not an exception.
    EXPECT_TRUE(navigationErrorFromJson(Json::array()).isFailure());
}

TEST(NavigationErrorText, ShowsPathReasonAndTime) {
    EXPECT_EQ(
        toText(sampleError()),
        QStringLiteral(
            "NavigationError(path: /forms/missing, reason: Route not found, at: 2025-03-04 14:05:00.000Z)"));
}

}  // namespace
}  // namespace navigation_error_test
}  // namespace sk
