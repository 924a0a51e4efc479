/*
 * Shows that box events sent through the Qt dispatcher reach listeners from the event loop and not
 * from inside the write. Dispatching stops having an effect once the context object is destroyed.
 */
#include "data/common/qt_event_dispatcher.h"

#include "borvstore/box/change_listener.h"
#include "data/data_store_fixture.h"

#include <QCoreApplication>

#include <functional>
#include <vector>

namespace sk {
namespace qt_event_dispatcher_test {
namespace {

class RecordingListener final : public borv::ChangeListener {
public:
    void onBoxEvent(const borv::BoxEvent& event) override {
        keys.push_back(event.key);
        // Runs after the key is stored, so a callback already sees the current event counted in
        // keys.
        if (onEvent) onEvent();
    }
    std::vector<borv::Key> keys;
    std::function<void()> onEvent;
};

using QtEventDispatcherTest = test::DataStoreFixture;

TEST_F(QtEventDispatcherTest, EventsArriveThroughTheEventLoopAfterTheWriteReturns) {
    auto box = open<borv::Value>("notes");
    RecordingListener listener;
    const borv::Subscription watch = box->watch(listener);

    ASSERT_TRUE(box->put("a", borv::Value(1)));
    ASSERT_TRUE(box->put("b", borv::Value(2)));
    EXPECT_TRUE(listener.keys.empty());

    QCoreApplication::processEvents();
    EXPECT_EQ(listener.keys, (std::vector<borv::Key>{"a", "b"}));
}

TEST_F(QtEventDispatcherTest, AWriteByAListenerIsDeliveredLaterNotReentrantly) {
    auto box = open<borv::Value>("notes");
    RecordingListener listener;
    int depth = 0;
    listener.onEvent = [&] {
        // If put delivered its event directly, this callback would be entered again before
        // returning and depth would reach 2.
        ++depth;
        EXPECT_EQ(depth, 1);
        // Only the first event writes; without this test the echo's own event would write again,
        // without end.
        if (listener.keys.size() == 1) {
            EXPECT_TRUE(box->put("echo", borv::Value(0)));
        }
        --depth;
    };
    const borv::Subscription watch = box->watch(listener);

    ASSERT_TRUE(box->put("first", borv::Value(1)));
    QCoreApplication::processEvents();
    // The echo's delivery is queued while the first round runs, so a second round makes sure it is
    // handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(listener.keys, (std::vector<borv::Key>{"first", "echo"}));
}

TEST(QtEventDispatcher, DropsDeliveriesOnceItsContextIsGone) {
    int delivered = 0;
    borv::EventDispatcher dispatch;
    {
        QObject context;
        dispatch = qtEventDispatcher(&context);
        // Queued while the context lives but not yet run; Qt drops calls posted to an object when
        // that object is destroyed.
        dispatch([&] { ++delivered; });
    }
    // Asked for after the context is gone, so the dispatcher itself has to notice and do nothing.
    dispatch([&] { ++delivered; });
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, 0);
}

}  // namespace
}  // namespace qt_event_dispatcher_test
}  // namespace sk
