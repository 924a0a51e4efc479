#pragma once

// Fills a store with a teacher's kept results through the program's own services.

#include "state/providers/kit/provider_container.h"

namespace sk::bench {

// Saves `count` records of classFill() (a class of 40 students) through the container's saved-record
// service, each with its queued sync upsert, and empties the sync outbox after every tenth save, as
// sync cycles would; then marks onboarding completed, as it is for a teacher who has kept that
// much. Stops at the first failure and answers false.
bool saveClassRecords(ProviderContainer& container, int count);

}  // namespace sk::bench
