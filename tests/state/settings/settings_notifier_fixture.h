#pragma once

#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "state/settings/settings_write_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk::test {

// The provider graph over a fresh data layer, at a fixed time, with what the tests of the
// settings notifiers look at: their write queues and the shared outbox.
class SettingsNotifierFixture : public ProviderGraphFixture {
protected:
    static inline const Timestamp kNow = *Timestamp::parseIso8601(u"2025-03-04T14:05:00.000Z");

    SettingsNotifierFixture() { clock.set(kNow); }

    // Turns of the event loop until every queued write has run.
    static void drain(const SettingsWriteQueue& writes) {
        ASSERT_TRUE(spinUntil([&] { return writes.isIdle(); }));
    }
    // The entries of the outbox, of one kind when one is given.
    std::vector<DeltaSyncQueuedMutation> pending(const QString& kind = {}) {
        std::vector<DeltaSyncQueuedMutation> found;
        for (auto& mutation : container->read(deltaSyncMutationQueueServiceProvider).loadPending())
            if (kind.isEmpty() || mutation.entityKind == kind) found.push_back(mutation);
        return found;
    }
};

}  // namespace sk::test
