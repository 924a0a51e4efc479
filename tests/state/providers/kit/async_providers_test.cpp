/*
 * Runs stream, future, family and notifier providers through real containers and checks when their
 * values appear, change and go away. The providers are constants at namespace scope, and their
 * bodies reach the test through shared globals: a hand-driven number source, run counters and a
 * gate that holds a coroutine back. A test reads or listens to a provider first, which subscribes
 * it or starts its body, and then pushes a number or opens the gate. Pushed numbers arrive inside
 * the push call, while waiting coroutines need a turn of the event loop.
 */
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider.h"
#include "state/providers/kit/provider_family.h"
#include "state/providers/kit/settled_value.h"
#include "state/providers/kit/stream_provider.h"
#include "state/providers/kit/value_notifier.h"
#include "state/providers/kit/manual_stream_source.h"

#include <QCoreApplication>

#include <qcoro/qcorosignal.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace async_providers_test {
namespace {

// What the providers below listen to and answer, set by each test.
test::ManualStreamSource<int> numbers;
// Shared by the two counting future bodies, which build their answers from it, so an answer also
// tells which run gave it.
int futureRuns = 0;
std::unique_ptr<ValueNotifier<int>> answerGate;  // the coroutine body answers when it changes

// The source has a provider of its own so that a test can invalidate what numbersProvider watches
// instead of numbersProvider itself.
const Provider<test::ManualStreamSource<int>> numbersSourceProvider(
    "numbersSourceProvider", [](Ref&) { return borrowed(numbers); });

// Watching rather than reading the source provider is what makes this one rebuild, and so
// subscribe anew, when the source is invalidated.
const StreamProvider<int> numbersProvider("numbersProvider",
                                          [](Ref& ref) { return ref.watch(numbersSourceProvider).source(); });

// Takes the stream straight from the global, so invalidating numbersSourceProvider does not reach
// this provider.
const StreamProvider<int> doubledProvider("doubledProvider", [](Ref&) {
    return mapEach(numbers.source(), [](const int& n) { return 2 * n; });
});

// The explicit return type is needed because the body has no return statement to deduce one from;
// it fails before there is any stream to subscribe to.
const StreamProvider<int> throwingStreamProvider("throwingStreamProvider", [](Ref&) -> StreamSource<int> {
    throw std::runtime_error("no stream here");
});

// The last number, as a plain value rebuilt at every new state of the stream.
const Provider<int> lastNumberProvider("lastNumberProvider", [](Ref& ref) {
    return std::make_shared<int>(ref.watch(numbersProvider).value().dataOr(-1));
});

// Answers without suspending: the first run gives 41 + 1 = 42 and the second 41 + 2 = 43.
const FutureProvider<int> answerAtOnceProvider("answerAtOnceProvider", [](Ref&) {
    ++futureRuns;
    return 41 + futureRuns;
});

const FutureProvider<int> answerLaterProvider("answerLaterProvider", [](Ref&) -> QCoro::Task<int> {
    ++futureRuns;
    // Copied before the wait, since futureRuns may have grown by the time the body resumes. With
    // runs 2 and 3 both waiting, reading the counter afterwards would give 3 twice and hide which
    // run answered.
    const int run = futureRuns;
    co_await qCoro(answerGate.get(), &ProviderState::changed);
    co_return run;
});

// Throws from a plain function, so the error comes up while the provider is being built and not in
// a later turn.
const FutureProvider<int> failingFutureProvider("failingFutureProvider", [](Ref&) -> int {
    throw std::runtime_error("the fetch failed");
});

const ProviderFamily<QString, FutureProvider<QString>> greetingProvider(
    "greetingProvider", [](Ref&, const QString& name) { return "hello " + name; });

using Flag = ValueNotifier<bool>;
const NotifierProvider<Flag> flagProvider("flagProvider", [](Ref&) { return std::make_unique<Flag>(); });
// Counts the rebuilds of the watcher below, which shows whether a set() on the flag was passed on
// as a change.
int flagWatcherRuns = 0;
const Provider<bool> flagWatcherProvider("flagWatcherProvider", [](Ref& ref) {
    ++flagWatcherRuns;
    return std::make_shared<bool>(ref.watch(flagProvider).state());
});

class AsyncProvidersTest : public ::testing::Test {
protected:
    AsyncProvidersTest() {
        // The globals outlive a test, so each one starts by clearing them. Assigning an empty
        // source zeroes its counts and drops leftover handlers, but keeps its address, which the
        // provider bodies refer to.
        numbers = {};
        futureRuns = 0;
        flagWatcherRuns = 0;
        // A fresh gate starts from its default state and carries no waiting coroutine over from an
        // earlier test.
        answerGate = std::make_unique<ValueNotifier<int>>();
    }
    ~AsyncProvidersTest() override { answerGate.reset(); }

    // The waiting bodies resume through the event loop.
    static void answerNow() {
        // Adding one guarantees a different value; setting an equal one would signal no change and
        // leave the bodies waiting.
        answerGate->set(answerGate->state() + 1);
        QCoreApplication::processEvents();
    }
};

TEST_F(AsyncProvidersTest, AStreamProviderIsLoadingUntilItsFirstEventThenHoldsEachEvent) {
    ProviderContainer container;
    AsyncState<int>& state = container.read(numbersProvider);
    EXPECT_TRUE(state.value().isLoading());
    EXPECT_EQ(numbers.listens, 1) << "it listens when it is built";

    QList<int> seen;
    // Connected after the first read, so the list holds only later events. The hasData() check
    // matters once fail() is called below, because that change carries an error and no data.
    QObject::connect(&state, &ProviderState::changed, [&] {
        if (state.value().hasData()) seen << state.value().data();
    });
    numbers.push(1);
    numbers.push(1);
    numbers.push(2);
    EXPECT_EQ(seen, (QList<int>{1, 1, 2})) << "every event is a new value";

    numbers.fail("the box closed");
    ASSERT_TRUE(state.value().hasError());
    EXPECT_EQ(state.value().errorMessage(), "the box closed");
    numbers.push(3);
    EXPECT_EQ(state.value().data(), 3) << "the next data replaces the error";
}

TEST_F(AsyncProvidersTest, DroppingAStreamProviderEndsItsSubscription) {
    ProviderContainer container;
    (void)container.read(numbersProvider);
    // Nobody listens here, so the value is dropped and not rebuilt; the subscription count stays
    // at 1 until the next read.
    container.invalidate(numbersProvider);
    EXPECT_EQ(numbers.cancels, 1);
    EXPECT_FALSE(numbers.isListenedTo());
    (void)container.read(numbersProvider);
    EXPECT_EQ(numbers.listens, 2) << "built again, it listens again";
}

TEST_F(AsyncProvidersTest, InvalidatingWhatAStreamProviderWatchesGivesAListenerTheNewSubscriptionsValues) {
    ProviderContainer container;
    int calls = 0;
    const auto subscription = container.listen(numbersProvider, [&] { ++calls; });
    // The source has room for one set of handlers, and cancelling clears it. The old subscription
    // must therefore end before the new one starts, or the late cancel would wipe the new handlers
    // and the push below would find none.
    container.invalidate(numbersSourceProvider);
    EXPECT_EQ(calls, 1) << "rebuilt at once for its listener";
    EXPECT_TRUE(container.read(numbersProvider).value().isLoading());
    numbers.push(8);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(container.read(numbersProvider).value().data(), 8);
}

TEST_F(AsyncProvidersTest, MappedEventsComeOutOneForOneInTheOrderOfTheEvents) {
    ProviderContainer container;
    AsyncState<int>& state = container.read(doubledProvider);
    QList<int> seen;
    QObject::connect(&state, &ProviderState::changed, [&] { seen << state.value().data(); });
    for (int n : {3, 1, 2}) numbers.push(n);
    EXPECT_EQ(seen, (QList<int>{6, 2, 4}));
}

TEST_F(AsyncProvidersTest, ABodyThatThrowsGivesTheErrorState) {
    ProviderContainer container;
    // Unlike a plain provider, whose read rethrows the error of its body, these two return
    // normally and carry the message in their state.
    const auto& stream = container.read(throwingStreamProvider).value();
    ASSERT_TRUE(stream.hasError());
    EXPECT_EQ(stream.errorMessage(), "no stream here");
    const auto& future = container.read(failingFutureProvider).value();
    ASSERT_TRUE(future.hasError());
    EXPECT_EQ(future.errorMessage(), "the fetch failed");
}

TEST_F(AsyncProvidersTest, WhatWatchesAStreamProviderIsRebuiltAtEachNewState) {
    ProviderContainer container;
    // No number has been pushed yet, so dataOr(-1) supplies the -1.
    EXPECT_EQ(container.read(lastNumberProvider), -1) << "loading gives the fallback";
    numbers.push(4);
    EXPECT_EQ(container.read(lastNumberProvider), 4);
    numbers.push(5);
    EXPECT_EQ(container.read(lastNumberProvider), 5);
}

TEST_F(AsyncProvidersTest, AFutureProviderRunsOnceAndKeepsItsAnswerUntilInvalidated) {
    ProviderContainer container;
    EXPECT_EQ(container.read(answerAtOnceProvider).value().data(), 42) << "a synchronous answer is there at once";
    EXPECT_EQ(container.read(answerAtOnceProvider).value().data(), 42);
    EXPECT_EQ(futureRuns, 1);
    container.invalidate(answerAtOnceProvider);
    EXPECT_EQ(container.read(answerAtOnceProvider).value().data(), 43);
}

TEST_F(AsyncProvidersTest, ACoroutineFutureIsLoadingUntilItAnswersAndAnAnswerForADroppedValueIsDiscarded) {
    ProviderContainer container;
    int calls = 0;
    const auto subscription = container.listen(answerLaterProvider, [&] { ++calls; });
    EXPECT_TRUE(container.read(answerLaterProvider).value().isLoading());
    // The gate's change resumes run 1, whose single answer is the one call the listener gets.
    answerNow();
    EXPECT_EQ(container.read(answerLaterProvider).value().data(), 1);
    EXPECT_EQ(calls, 1);

    container.invalidate(answerLaterProvider);  // run 2 starts for the listener and waits
    EXPECT_TRUE(container.read(answerLaterProvider).value().isLoading());
    container.invalidate(answerLaterProvider);  // run 3 replaces it; both wait for the same gate
    // One change of the gate resumes both bodies, run 2 with a 2 and run 3 with a 3. Only run 3
    // belongs to the value now held, so the state must end at 3 whichever resumes first.
    answerNow();
    EXPECT_EQ(container.read(answerLaterProvider).value().data(), 3) << "run 2 answered into nothing";
}

TEST_F(AsyncProvidersTest, AFamilyGivesOneProviderPerKeyComparedByValue) {
    ProviderContainer container;
    const QString key = QStringLiteral("ana");
    // Compares addresses: two separately made strings with equal text must lead to the same
    // provider object, or a container would hold two values for one key.
    EXPECT_EQ(&greetingProvider(key), &greetingProvider(QStringLiteral("ana")));
    EXPECT_NE(&greetingProvider(key), &greetingProvider(QStringLiteral("ben")));
    EXPECT_EQ(greetingProvider(key).name(), "greetingProvider(ana)");
    EXPECT_EQ(container.read(greetingProvider("ben")).value().data(), "hello ben");

    // One override stands in for the whole family and still receives the key, so both names get
    // the new greeting.
    ProviderContainer overridden({greetingProvider.overrideWith([](Ref&, const QString& name) { return "hi " + name; })});
    EXPECT_EQ(overridden.read(greetingProvider("ana")).value().data(), "hi ana");
    EXPECT_EQ(overridden.read(greetingProvider("ben")).value().data(), "hi ben");
}

TEST_F(AsyncProvidersTest, WhatWatchesANotifierIsRebuiltAfterEachRealChangeOnly) {
    ProviderContainer container;
    EXPECT_FALSE(container.read(flagWatcherProvider));
    Flag& flag = container.read(flagProvider);
    // The flag already is false, so the watcher must keep its first build.
    flag.set(false);
    EXPECT_EQ(flagWatcherRuns, 1) << "the same value is no change";
    flag.set(true);
    EXPECT_TRUE(container.read(flagWatcherProvider));
    EXPECT_EQ(flagWatcherRuns, 2);
    EXPECT_EQ(&container.read(flagProvider), &flag) << "the notifier itself stays";
}

// Waits for the task and keeps its value (QCoro::waitFor needs a value it can make empty).
template <class T>
std::optional<T> awaited(QCoro::Task<T> task) {
    std::optional<T> value;
    // The wrapper returns nothing and writes through a reference instead. That reference stays
    // valid because waitFor does not return before the wrapper has finished.
    QCoro::waitFor([](std::optional<T>& into, QCoro::Task<T> waited) -> QCoro::Task<> {
        into = co_await std::move(waited);
    }(value, std::move(task)));
    return value;
}

TEST_F(AsyncProvidersTest, AWaitForASettledValueEndsLoadingWhenItsContainerGoesMeanwhile) {
    auto container = std::make_unique<ProviderContainer>();
    // The wait subscribes right here, before anything awaits the task; without that the push of 7
    // would find no handlers.
    auto settled = settledValue(*container, numbersProvider);
    ASSERT_TRUE(numbers.isListenedTo());
    numbers.push(7);  // wakes the wait through the event loop
    // The event loop has not run since the push, so the wait is still suspended when its container
    // goes. It then has to answer loading, not 7, without using the container.
    container.reset();
    EXPECT_TRUE(awaited(std::move(settled))->isLoading());

    ProviderContainer lasting;
    auto answered = settledValue(lasting, numbersProvider);
    numbers.push(8);
    EXPECT_EQ(awaited(std::move(answered))->dataOr(0), 8);
}

}  // namespace
}  // namespace async_providers_test
}  // namespace sk
