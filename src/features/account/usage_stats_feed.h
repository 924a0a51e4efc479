#pragma once

#include "domain/entities/app_state/usage_stats_state.h"
#include "state/providers/kit/async_value.h"

#include <functional>

namespace sk {

// How a usage page reads the statistics: the value as it is now (loading, an error or the
// statistics). The page's maker calls the page's showState after each change.
using UsageStatsFeed = std::function<const AsyncValue<UsageStatsState>&()>;

}  // namespace sk
