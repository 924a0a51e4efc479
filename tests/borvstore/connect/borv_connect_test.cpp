/*
 * Drives the inspector's calls and events through BorvConnect::transport(), and is compiled only
 * when BORV_INSPECTOR is defined. The transport outlives a single test, and takeEvents() removes
 * what it returns, so the fixture empties it first and tests discard earlier events before they
 * look for new ones. Calling listBoxes also starts following the boxes, after which their changes
 * are posted.
 */
#ifdef BORV_INSPECTOR

#include "borvstore/connect/borv_connect.h"

#include "borvstore/store_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace borv {
namespace borv_connect_test {
namespace {

using Json = nlohmann::ordered_json;

class BorvConnectTest : public test::StoreFixture {
protected:
    BorvConnectTest() { BorvConnect::transport().takeEvents(); }

    // The arguments travel as JSON text under a single `args` entry. A refused call fails the test
    // here, so a call that is expected to fail goes to the transport directly.
    Json call(const std::string& action, const Json& args = Json::object()) {
        const auto response =
            BorvConnect::transport().call("ext.borvstore." + action, {{"args", args.dump()}});
        EXPECT_TRUE(response.has_value());
        EXPECT_TRUE(response->ok) << response->content;
        return Json::parse(response->content).at("result");
    }
    std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& [name, data] : BorvConnect::transport().takeEvents()) names.push_back(name);
        return names;
    }
};

TEST_F(BorvConnectTest, OpeningBoxesRegistersThemAndTheHandlersOnce) {
    open("first");
    open("second");
    EXPECT_EQ(eventNames(),
              (std::vector<std::string>{"ext.borvstore.boxRegistered", "ext.borvstore.boxRegistered"}));
    // Two opened boxes give two events, yet each handler is listed once.
    EXPECT_EQ(BorvConnect::transport().handlerNames(),
              (std::vector<std::string>{"ext.borvstore.getBoxFrames", "ext.borvstore.listBoxes",
                                        "ext.borvstore.loadValue"}));
    EXPECT_EQ(call("listBoxes"), Json::parse(R"(["first","second"])"));
}

TEST_F(BorvConnectTest, AFollowedBoxPostsEachChangeOnce) {
    auto box = open("notes");
    call("listBoxes");
    // Listing again must not add a second subscription, or the put below would be posted twice.
    call("listBoxes");
    eventNames();
    ASSERT_TRUE(box->put("k", 5));
    events.runAll();
    const auto posted = BorvConnect::transport().takeEvents();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, "ext.borvstore.boxEvent");
    EXPECT_EQ(
        posted[0].second.dump(),
        R"({"box":"notes","frame":{"key":"k","value":[1,0,0,0,0,0,0,20,64],"lazy":false,"deleted":false}})");
}

TEST_F(BorvConnectTest, FramesAndValuesOfRegisteredBoxes) {
    auto box = open("notes");
    ASSERT_TRUE(box->putAll({{"b", true}, {1u, "x"}}));
    const Json frames = call("getBoxFrames", {{"name", "notes"}});
    ASSERT_EQ(frames.size(), 2u);
    // Frames come in key order: the integer 1 stands before "b", although "b" was written first.
    EXPECT_EQ(frames[0]["key"], 1);
    EXPECT_EQ(frames[1]["key"], "b");
    EXPECT_EQ(call("loadValue", {{"name", "notes"}, {"key", "b"}}), Json::parse("[3,1]"));
    // An unknown box is not an error: it gives an empty list of frames and a null value.
    EXPECT_EQ(call("getBoxFrames", {{"name", "unknown"}}), Json::array());
    EXPECT_TRUE(call("loadValue", {{"name", "unknown"}, {"key", "b"}}).is_null());

    const auto bad =
        BorvConnect::transport().call("ext.borvstore.loadValue", {{"args", R"({"name":"notes","key":[1]})"}});
    EXPECT_FALSE(bad->ok);
    EXPECT_EQ(bad->content, "BorvError: Unsupported key type.");
}

TEST_F(BorvConnectTest, ClosingAFollowedBoxStopsFollowingIt) {
    auto box = open("notes");
    call("listBoxes");
    eventNames();
    box->close();
    // Closing posts the unregistering and nothing else.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"ext.borvstore.boxUnregistered"}));
    EXPECT_EQ(call("listBoxes"), Json::array());
}

}  // namespace
}  // namespace borv_connect_test
}  // namespace borv

#endif
