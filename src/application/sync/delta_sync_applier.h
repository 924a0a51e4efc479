#pragma once

#include "application/sync/delta_sync_pull_result.h"

#include <qcoro/qcorotask.h>

#include <cstdint>

namespace sk {

// What a sync cycle hands pulled pages to: the local store's side of a pull. Main thread only.
class DeltaSyncApplier {
public:
    virtual ~DeltaSyncApplier() = default;

    // The revision up to which pulled pages have been applied here (0 before the first).
    virtual QCoro::Task<std::int64_t> loadLastAppliedRevision() = 0;
    // Applies the page's mutations in order, then stores its latestRevision as the last applied
    // one; throws when a mutation cannot be applied, and then stores no revision.
    virtual QCoro::Task<void> applyPullResult(DeltaSyncPullResult page) = 0;
};

}  // namespace sk
