/*
 * Answers a debugging tool's requests about registered boxes and posts their changes as events,
 * all through one process-wide State. registerBox adds a box and, the first time, installs the
 * request handlers on the transport. A request then passes through handlerFor, which parses its
 * JSON arguments, runs the action and wraps the answer or the failure. A box is followed only once
 * listBoxes has run after its registration; from then on its Follower posts each change with the
 * value encoded. unregisterBox drops the box and its follower together.
 */
#ifdef BORV_INSPECTOR

#include "borvstore/connect/borv_connect.h"

#include "borvstore/binary/raw_object_writer.h"
#include "borvstore/borv_error.h"
#include "borvstore/box/box_base_impl.h"
#include "borvstore/status.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace borv {
namespace {

using Json = nlohmann::ordered_json;

const char* const kPrefix = "ext.borvstore.";

Bytes writeValue(const Value& value, const TypeRegistryImpl& registry) {
    RawObjectWriter writer(registry);
    writer.write(value);
    const auto bytes = writer.toBytes();
    return {bytes.begin(), bytes.end()};
}

Json keyToJson(const Key& key) { return key.isInt() ? Json(key.asInt()) : Json(key.asString()); }

// Takes strings and unsigned integers up to 4294967295; 4294967296, a negative number or a
// fraction fails both tests and throws, which handlerFor turns into a failed response.
Key keyFromJson(const Json& json) {
    if (json.is_number_unsigned() && json.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max())
        return Key(json.get<std::uint32_t>());
    if (json.is_string()) return Key(json.get<std::string>());
    throw BorvError("Unsupported key type.");
}

// Posts every change of one followed box.
struct Follower : ChangeListener {
    Follower(std::string box, const TypeRegistryImpl& registry) : box(std::move(box)), registry(registry) {}
    void onBoxEvent(const BoxEvent& event) override;

    std::string box;
    const TypeRegistryImpl& registry;
    Subscription subscription;
};

// Shares ownership of the registered boxes, so a box lives at least until unregisterBox drops it
// here. Names in boxes are unique because registerBox calls find before adding.
struct State {
    std::vector<std::pair<std::string, std::shared_ptr<BoxBaseImpl>>> boxes;  // registration order
    std::map<std::string, std::unique_ptr<Follower>> followers;
    bool handlersRegistered = false;
    InspectorTransport transport;

    std::shared_ptr<BoxBaseImpl> find(const std::string& name) const {
        const auto found =
            std::find_if(boxes.begin(), boxes.end(), [&](const auto& entry) { return entry.first == name; });
        return found == boxes.end() ? nullptr : found->second;
    }
};

State& state() {
    static State instance;
    return instance;
}

void Follower::onBoxEvent(const BoxEvent& event) {
    const InspectorFrame frame{event.key, writeValue(event.value, registry), false, event.deleted};
    // The prefix is made a std::string first because two character pointers cannot be added. The
    // literal must stay equal to eventName(ConnectEvent::boxEvent).
    state().transport.postEvent(std::string(kPrefix) + "boxEvent",
                                Json{{"box", box}, {"frame", frame.toJson()}});
}

// Besides listing the names, starts following each box that has no follower yet, so a repeated
// call adds no second one. A closed box not yet followed fails the whole request, but followers
// made earlier in the loop stay.
Json listBoxes(const Json&) {
    State& s = state();
    Json names = Json::array();
    for (const auto& [name, box] : s.boxes) {
        if (!s.followers.contains(name)) {
            if (!box->isOpen()) throw BorvError("Box has already been closed.");
            auto follower = std::make_unique<Follower>(name, box->registry());
            follower->subscription = box->watch(*follower);
            // Moving the unique_ptr leaves the Follower at the address that was given to watch.
            s.followers.emplace(name, std::move(follower));
        }
        names.push_back(name);
    }
    return names;
}

// An unknown box gives an empty array here, where loadValue gives null.
Json getBoxFrames(const Json& args) {
    Json frames = Json::array();
    const auto box = state().find(args.value("name", ""));
    if (!box) return frames;
    for (const FramePtr& frame : box->frames()) {
        const InspectorFrame shown{frame->key, writeValue(box->value(frame), box->registry()),
                                   false, frame->deleted};
        frames.push_back(shown.toJson());
    }
    return frames;
}

// Null means there is no such box; a box without the key answers with an encoded default Value
// instead. Arguments without "key" make at() throw.
Json loadValue(const Json& args) {
    const auto box = state().find(args.value("name", ""));
    if (!box) return nullptr;
    return writeValue(box->get(keyFromJson(args.at("key"))).value_or(Value()), box->registry());
}

InspectorHandler handlerFor(Json (*action)(const Json& args)) {
    return [action](const InspectorParameters& parameters) {
        try {
            const auto found = parameters.find("args");
            const Json args = found == parameters.end() ? Json::object() : Json::parse(found->second);
            // dump runs inside the try as well, so text that is not valid UTF-8 ends in a failed
            // response and not in an exception out of the handler.
            return InspectorResponse{true, Json{{"result", action(args)}}.dump()};
        } catch (...) {
            return InspectorResponse{false, Status::fromCurrentException().toString()};
        }
    };
}

void registerHandlers(InspectorTransport& transport) {
    transport.registerHandler(kPrefix + BorvConnect::actionName(ConnectAction::listBoxes),
                              handlerFor(listBoxes));
    transport.registerHandler(kPrefix + BorvConnect::actionName(ConnectAction::getBoxFrames),
                              handlerFor(getBoxFrames));
    transport.registerHandler(kPrefix + BorvConnect::actionName(ConnectAction::loadValue),
                              handlerFor(loadValue));
}

}  // namespace

Json InspectorFrame::toJson() const {
    return Json{{"key", keyToJson(key)}, {"value", value}, {"lazy", lazy}, {"deleted", deleted}};
}

void BorvConnect::registerBox(const std::shared_ptr<BoxBaseImpl>& box) {
    State& s = state();
    if (s.find(box->name())) return;
    // The handlers look boxes up by name when called, so registering them once also serves boxes
    // added later.
    if (!s.handlersRegistered) {
        registerHandlers(s.transport);
        s.handlersRegistered = true;
    }
    s.boxes.emplace_back(box->name(), box);
    s.transport.postEvent(kPrefix + eventName(ConnectEvent::boxRegistered), Json{{"name", box->name()}});
}

void BorvConnect::unregisterBox(const std::string& name) {
    State& s = state();
    std::erase_if(s.boxes, [&](const auto& entry) { return entry.first == name; });
    s.followers.erase(name);
    s.transport.postEvent(kPrefix + eventName(ConnectEvent::boxUnregistered), Json{{"name", name}});
}

InspectorTransport& BorvConnect::transport() { return state().transport; }

std::string BorvConnect::actionName(ConnectAction action) {
    switch (action) {
        case ConnectAction::listBoxes:
            return "listBoxes";
        case ConnectAction::getBoxFrames:
            return "getBoxFrames";
        case ConnectAction::loadValue:
            return "loadValue";
    }
    return {};
}

std::string BorvConnect::eventName(ConnectEvent event) {
    switch (event) {
        case ConnectEvent::boxRegistered:
            return "boxRegistered";
        case ConnectEvent::boxUnregistered:
            return "boxUnregistered";
        case ConnectEvent::boxEvent:
            return "boxEvent";
    }
    return {};
}

}  // namespace borv

#endif
