/*
 * Lets tests work on a keystore without the real box classes: a minimal box that passes reads and
 * writes to its keystore, an object with one string to store, and a listener that records what it
 * is told. A TestBox is made through create() because its keystore needs a shared pointer to the
 * finished box.
 */
#pragma once

#include "borvstore/box/box_base.h"
#include "borvstore/box/keystore.h"
#include "borvstore/object/borv_object.h"
#include "borvstore/queued_dispatcher.h"

#include <memory>
#include <string>
#include <vector>

namespace borv::test {

// A box that is nothing but its keystore, for the tests of what sits below real boxes.
class TestBox : public BoxBase, public std::enable_shared_from_this<TestBox> {
public:
    static std::shared_ptr<TestBox> create(std::string name, QueuedDispatcher& events) {
        // The constructor is private, so make_shared cannot reach it and plain new is used.
        auto box = std::shared_ptr<TestBox>(new TestBox(std::move(name)));
        box->keystore = std::make_unique<Keystore>(box, events.dispatcher());
        return box;
    }
    const std::string& name() const override { return name_; }
    // A key without a frame gives nullopt; otherwise the caller gets a copy of the frame's value.
    std::optional<Value> get(const Key& key) const override {
        const FramePtr frame = keystore->get(key);
        return frame ? std::optional<Value>(*frame->value) : std::nullopt;
    }
    void put(const Key& key, Value value) {
        keystore->insert(std::make_shared<Frame>(Frame::write(key, std::move(value))));
    }

    std::unique_ptr<Keystore> keystore;

private:
    explicit TestBox(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

struct Student : BorvObject {
    explicit Student(std::string n = "") : name(std::move(n)) {}
    std::string name;
};

// Collects what a watch delivers.
struct RecordingListener : ChangeListener {
    void onBoxEvent(const BoxEvent& event) override { events.push_back(event); }
    void onWatchClosed() override { closed = true; }
    std::vector<BoxEvent> events;
    bool closed = false;
};

}  // namespace borv::test
