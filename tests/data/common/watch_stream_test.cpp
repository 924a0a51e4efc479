/*
 * Drives watch streams with a hand-operated change source, so that the timing of values can be
 * checked without a store. Listening registers an observer with the source; a change only
 * schedules a delivery, and the value is computed when the event loop runs. Closing the source, a
 * failing computation or a cancel releases the observer again, which the tests see through
 * observerCount. The handlers write into a Heard object that each test compares with what it
 * expects.
 */
#include "data/common/watch_stream.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace sk {
namespace watch_stream_test {
namespace {

// A change source that reports a change or its end when the test says so: a stream needs nothing
// of the store to run.
class ManualChangeSource final : public ChangeSource {
public:
    // The returned object is the registration: the observer stays in the set until that object is
    // destroyed.
    std::unique_ptr<ChangeObservation> observe(ChangeObserver& observer) const override {
        observers_->insert(&observer);
        return std::make_unique<Observation>(observers_, observer);
    }

    // Calls the observers directly, before returning, so a stream that computed its value inside
    // onChange would be caught by a check right after this call.
    void change() const {
        for (ChangeObserver* observer : snapshot()) observer->onChange();
    }
    void close() const {
        for (ChangeObserver* observer : snapshot()) observer->onSourceClosed();
    }
    std::size_t observerCount() const { return observers_->size(); }

private:
    using Observers = std::set<ChangeObserver*>;

    // Shares ownership of the set, so it can still unregister if the source is destroyed first.
    // The observer itself is only referenced and has to outlive this object.
    struct Observation final : ChangeObservation {
        Observation(std::shared_ptr<Observers> observers, ChangeObserver& observer)
            : observers(std::move(observers)), observer(observer) {}
        ~Observation() override { observers->erase(&observer); }
        std::shared_ptr<Observers> observers;
        ChangeObserver& observer;
    };

    // Copied because an observer may release its observation from within the callback, as on
    // close, which erases it from the set; looping over the set itself would then use an invalid
    // iterator.
    std::vector<ChangeObserver*> snapshot() const { return {observers_->begin(), observers_->end()}; }

    std::shared_ptr<Observers> observers_ = std::make_shared<Observers>();
};

struct Heard {
    std::vector<int> values;
    std::vector<QString> errors;
    int done = 0;

    // The handlers capture this, so a Heard has to outlive the subscription; the tests declare it
    // first, which destroys it last.
    WatchHandlers<int> handlers() {
        return {[this](const int& value) { values.push_back(value); },
                [this](const QString& error) { errors.push_back(error); }, [this] { ++done; }};
    }
};

TEST(WatchStreamTest, TheFirstValueAndOneLatestValuePerTurnOfChangesArriveThroughTheEventLoop) {
    const auto source = std::make_shared<ManualChangeSource>();
    int current = 1;
    Heard heard;
    // The stream is a temporary that is gone after this statement, so the subscription alone keeps
    // the watch running.
    WatchSubscription subscription =
        WatchStream<int>(source, [&] { return current; }).listen(heard.handlers());
    EXPECT_TRUE(heard.values.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.values, std::vector<int>{1});

    // Two changes in one turn give one delivery. The value is computed at delivery, when current
    // is already 3, so 2 is not heard.
    current = 2;
    source->change();
    current = 3;
    source->change();
    EXPECT_EQ(heard.values, std::vector<int>{1}) << "never from inside the change";
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.values, (std::vector<int>{1, 3}));

    current = 4;
    source->change();
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.values, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(heard.done, 0);
}

// A change that arrives while the first delivery is pending is folded into it: the listener hears
// 2 once, not 1 and then 2.
TEST(WatchStreamTest, ChangesBeforeTheFirstValueAreToldByIt) {
    const auto source = std::make_shared<ManualChangeSource>();
    int current = 1;
    Heard heard;
    WatchSubscription subscription =
        WatchStream<int>(source, [&] { return current; }).listen(heard.handlers());
    current = 2;
    source->change();
    QCoreApplication::processEvents();
    // A second round would bring out an extra delivery, had the change scheduled one of its own.
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.values, std::vector<int>{2});
}

TEST(WatchStreamTest, AClosedSourceEndsTheStreamOnceAndNothingFollows) {
    const auto source = std::make_shared<ManualChangeSource>();
    Heard heard;
    WatchSubscription subscription = WatchStream<int>(source, [] { return 7; }).listen(heard.handlers());
    QCoreApplication::processEvents();
    // The end is told at once, without a turn of the event loop, and releases the observer; the
    // change after it therefore reaches nobody.
    source->close();
    source->change();
    EXPECT_EQ(heard.values, std::vector<int>{7});
    EXPECT_EQ(heard.done, 1);
    EXPECT_EQ(source->observerCount(), 0u);
}

// The first value arrives as usual, then the computation starts to throw. The exception's text
// goes to the error handler, done follows once, and the source has no observer left.
TEST(WatchStreamTest, AValueThatCannotBeComputedEndsTheObservationWithTheError) {
    const auto source = std::make_shared<ManualChangeSource>();
    bool fail = false;
    Heard heard;
    WatchSubscription subscription = WatchStream<int>(source, [&] {
                                         if (fail) throw std::runtime_error("the box cannot be read");
                                         return 3;
                                     }).listen(heard.handlers());
    QCoreApplication::processEvents();
    fail = true;
    source->change();
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.values, std::vector<int>{3});
    EXPECT_EQ(heard.errors, std::vector<QString>{"the box cannot be read"});
    EXPECT_EQ(heard.done, 1);
    EXPECT_EQ(source->observerCount(), 0u);
}

TEST(WatchStreamTest, CancellingStopsTheObservationAndTheFirstDelivery) {
    const auto source = std::make_shared<ManualChangeSource>();
    Heard heard;
    WatchSubscription subscription = WatchStream<int>(source, [] { return 5; }).listen(heard.handlers());
    EXPECT_EQ(source->observerCount(), 1u);
    // Comes before the event loop has run, so the first delivery is still pending and has to be
    // dropped. done stays at 0, because cancelling is not reported as an end.
    subscription.cancel();
    EXPECT_EQ(source->observerCount(), 0u);
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard.values.empty());
    EXPECT_EQ(heard.done, 0);
}

// One shared watch accepts several listeners, and each gets its own observation, hence the count
// of 2. Changing current without calling change() notifies nobody, so the first listener stays at
// 1, while the second computes its first value afterwards and hears 2.
TEST(WatchStreamTest, ASharedWatchServesEachListenerOnItsOwn) {
    const auto source = std::make_shared<ManualChangeSource>();
    int current = 1;
    const SharedWatch<int> watch(source, [&] { return current; });
    Heard first;
    Heard second;
    WatchSubscription a = watch.listen(first.handlers());
    QCoreApplication::processEvents();
    current = 2;
    WatchSubscription b = watch.listen(second.handlers());
    QCoreApplication::processEvents();
    EXPECT_EQ(source->observerCount(), 2u);
    EXPECT_EQ(first.values, std::vector<int>{1});
    EXPECT_EQ(second.values, std::vector<int>{2});
}

}  // namespace
}  // namespace watch_stream_test
}  // namespace sk
