/*
 * Checks how a container builds, shares, invalidates and drops the values of plain providers. The
 * providers form a small graph: one root, one provider that watches it, one that only reads it,
 * and others that fail, form a cycle or dispose themselves. Their bodies record each run and
 * disposal in one global record, which the fixture clears before a test. Tests also write into the
 * held counters, because a changed number shows whether a later read met the same object or a new
 * one.
 */
#include "state/providers/kit/provider_container.h"

#include "state/providers/kit/provider.h"
#include "state/providers/kit/unimplemented_error.h"
#include "support/log_capture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace sk {
namespace provider_container_test {
namespace {

struct Counter {
    int value = 0;
};

// Counts how often each body ran and what was dropped, in order.
struct Runs {
    // Counts the builds of autoDisposeProvider as well as those of rootProvider, so a test should
    // use only one of the two when it checks this number.
    int root = 0;
    int watcher = 0;
    int reader = 0;
    QStringList dropped;
};
Runs runs;

// The only provider here with a creation log; the text given is the component under which its
// creation line appears.
const Provider<Counter> rootProvider(
    "rootProvider",
    [](Ref& ref) {
        ++runs.root;
        ref.onDispose([] { runs.dropped << "root"; });
        return std::make_shared<Counter>();
    },
    {.creationLog = QStringLiteral("DataProviders")});

const Provider<Counter> watcherProvider("watcherProvider", [](Ref& ref) {
    ++runs.watcher;
    ref.onDispose([] { runs.dropped << "watcher"; });
    // One more than the root, so a root of 5 gives 6. The watch ties this value to the root: when
    // the root is dropped, this one goes too.
    return std::make_shared<Counter>(Counter{ref.watch(rootProvider).value + 1});
});

const Provider<Counter> readerProvider("readerProvider", [](Ref& ref) {
    ++runs.reader;
    // Ten more than the root at the time of building. A read makes no tie, so the number stays as
    // it was when the root is later replaced.
    return std::make_shared<Counter>(Counter{ref.read(rootProvider).value + 10});
});

const Provider<Counter> failingProvider("failingProvider", [](Ref&) -> std::shared_ptr<Counter> {
    throw UnimplementedError("failingProvider must be overridden");
});

// Has no error of its own; whatever it throws has come through the watch.
const Provider<Counter> watcherOfFailingProvider("watcherOfFailingProvider", [](Ref& ref) {
    return std::make_shared<Counter>(Counter{ref.watch(failingProvider).value});
});

// Declared ahead because the body of cycleAProvider names it before its definition. The bodies run
// only when a test reads them, and by then both constants exist.
extern const Provider<Counter> cycleBProvider;
const Provider<Counter> cycleAProvider("cycleAProvider", [](Ref& ref) {
    return std::make_shared<Counter>(ref.watch(cycleBProvider));
});
const Provider<Counter> cycleBProvider("cycleBProvider", [](Ref& ref) {
    return std::make_shared<Counter>(ref.watch(cycleAProvider));
});

// Dropped when its last listener has gone, unlike the providers above, which stay until they are
// invalidated or their container ends.
const Provider<Counter> autoDisposeProvider(
    "autoDisposeProvider",
    [](Ref&) {
        ++runs.root;
        return std::make_shared<Counter>();
    },
    {.autoDispose = true});

// An automatic drop is a queued call, so it takes effect only once the event loop has had a turn.
void spinEventLoop() { QCoreApplication::processEvents(); }

class ProviderContainerTest : public ::testing::Test {
protected:
    // The providers and their record are shared by all tests in this file, so counts from an
    // earlier test would otherwise add up.
    ProviderContainerTest() { runs = {}; }
};

TEST_F(ProviderContainerTest, AProviderIsBuiltAtItsFirstReadAndEveryReaderGetsTheSameValue) {
    ProviderContainer container;
    EXPECT_FALSE(container.holds(rootProvider));
    EXPECT_EQ(runs.root, 0) << "nothing is built with the container";

    Counter& first = container.read(rootProvider);
    Counter& second = container.read(rootProvider);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(runs.root, 1);
    EXPECT_TRUE(container.holds(rootProvider));

    ProviderContainer other;
    EXPECT_NE(&other.read(rootProvider), &first) << "each container keeps values of its own";
}

TEST_F(ProviderContainerTest, TheCreationLineIsLoggedOnceAtTheFirstReadAndNotForAnOverride) {
    test::LogCapture logs;
    ProviderContainer container;
    EXPECT_FALSE(logs.contains("rootProvider created"));
    (void)container.read(watcherProvider);
    (void)container.read(rootProvider);
    // The root was built on behalf of the watcher and then read directly, and both together must
    // give one line.
    const auto lines = logs.withPrefix("rootProvider created");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].component, "DataProviders");
    EXPECT_TRUE(logs.withPrefix("watcherProvider").isEmpty()) << "a provider without a creation log writes none";

    Counter replacement{7};
    // A second capture, so that the line written for the first container does not count here.
    test::LogCapture overridden;
    ProviderContainer withOverride({rootProvider.overrideWith(replacement)});
    // The watcher runs its own body over the replaced root: 7 + 1 = 8.
    EXPECT_EQ(withOverride.read(watcherProvider).value, 8);
    EXPECT_EQ(&withOverride.read(rootProvider), &replacement);
    EXPECT_TRUE(overridden.records().isEmpty());
}

TEST_F(ProviderContainerTest, InvalidatingAProviderRebuildsWhatWatchesItButNotWhatOnlyReadIt) {
    ProviderContainer container;
    // Changes the held object in place, which the container does not notice. The two providers
    // built afterwards start from 5 and so hold 6 and 15.
    container.read(rootProvider).value = 5;
    EXPECT_EQ(container.read(watcherProvider).value, 6);
    EXPECT_EQ(container.read(readerProvider).value, 15);

    container.invalidate(rootProvider);
    EXPECT_EQ(runs.dropped, (QStringList{"watcher", "root"})) << "what watches a value goes first";
    EXPECT_FALSE(container.holds(watcherProvider));
    EXPECT_TRUE(container.holds(readerProvider));
    // The new root is back at 0, so the watcher gives 0 + 1.
    EXPECT_EQ(container.read(watcherProvider).value, 1) << "built again, from a new root";
    // Still 5 + 10 from the old root, and the single reader run confirms that it was not rebuilt.
    EXPECT_EQ(container.read(readerProvider).value, 15);
    EXPECT_EQ(runs.root, 2);
    EXPECT_EQ(runs.reader, 1);
}

TEST_F(ProviderContainerTest, AListenedProviderIsBuiltAgainAtOnceAfterAnInvalidationAndItsListenerCalled) {
    ProviderContainer container;
    int calls = 0;
    // The listener is on the watcher while the invalidation hits the root, so the call has to
    // travel along the watch.
    const auto subscription = container.listen(watcherProvider, [&] { ++calls; });
    container.invalidate(rootProvider);
    EXPECT_TRUE(container.holds(watcherProvider));
    EXPECT_EQ(runs.watcher, 2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ProviderContainerTest, AnErrorOfABodyIsKeptAndThrownToEveryReaderAndToWhatWatchesIt) {
    ProviderContainer container;
    // The second pass reads a provider that has already failed and must meet the same error, with
    // its type intact.
    for (int read = 0; read < 2; ++read) {
        try {
            (void)container.read(watcherOfFailingProvider);
            FAIL() << "no error";
        } catch (const UnimplementedError& error) {
            EXPECT_STREQ(error.what(), "failingProvider must be overridden");
        }
    }
    Counter replacement{3};
    ProviderContainer overridden({failingProvider.overrideWith(replacement)});
    EXPECT_EQ(overridden.read(watcherOfFailingProvider).value, 3);
}

TEST_F(ProviderContainerTest, AProviderThatWatchesItselfHoldsAnError) {
    ProviderContainer container;
    // The cycle has to end in an exception; following the watches without a check would recurse
    // without end.
    EXPECT_THROW((void)container.read(cycleAProvider), std::logic_error);
}

TEST_F(ProviderContainerTest, ValuesAreDroppedWithTheContainerInTheReverseOfTheirBuilding) {
    {
        ProviderContainer container;
        (void)container.read(watcherProvider);
    }
    EXPECT_EQ(runs.dropped, (QStringList{"watcher", "root"}));
}

TEST_F(ProviderContainerTest, AnAutoDisposeProviderIsDroppedOnceItsLastListenerGoesAndBuiltAfreshOnTheNextRead) {
    ProviderContainer container;
    auto first = container.listen(autoDisposeProvider, [] {});
    auto second = container.listen(autoDisposeProvider, [] {});
    // Marks this instance: a rebuilt counter would show 0 instead of 42.
    container.read(autoDisposeProvider).value = 42;

    first.cancel();
    spinEventLoop();
    EXPECT_EQ(container.read(autoDisposeProvider).value, 42) << "one listener is left";

    second.cancel();
    EXPECT_TRUE(container.holds(autoDisposeProvider)) << "dropped in a queued call, not inside the cancel";
    spinEventLoop();
    EXPECT_FALSE(container.holds(autoDisposeProvider));
    // This read builds a new counter although nobody listens, which brings the run count to 2.
    EXPECT_EQ(container.read(autoDisposeProvider).value, 0);
    EXPECT_EQ(runs.root, 2);
}

TEST_F(ProviderContainerTest, AnAutoDisposeProviderKeepsItsValueWhenAListenerIsReplacedWithinOneTurn) {
    ProviderContainer container;
    auto listener = container.listen(autoDisposeProvider, [] {});
    container.read(autoDisposeProvider).value = 9;
    // The new listen is complete before the assignment lets go of the old subscription. Even a
    // drop queued on the way must find a listener when it runs and leave the 9 in place.
    listener = container.listen(autoDisposeProvider, [] {});
    spinEventLoop();
    EXPECT_EQ(container.read(autoDisposeProvider).value, 9);
    EXPECT_EQ(runs.root, 1);
}

TEST_F(ProviderContainerTest, ASubscriptionThatOutlivesItsContainerEndsQuietly) {
    // Declared outside the block so that it lives longer than the container; the cancel below then
    // has no container left to tell.
    ProviderSubscription subscription;
    {
        ProviderContainer container;
        subscription = container.listen(rootProvider, [] {});
    }
    subscription.cancel();
    SUCCEED();
}

}  // namespace
}  // namespace provider_container_test
}  // namespace sk
