#pragma once

#include "domain/entities/saved_record.h"

#include <memory>
#include <vector>

namespace sk {

// A stored record as the store's lists and streams hand it out: one value shared by every reader
// and never changed, so that handing out a year of records copies none of them. An edit changes a
// copy (`SavedRecord edited = *shared;`) and stores that.
using SharedSavedRecord = std::shared_ptr<const SavedRecord>;
// Saved records in the order their list gives them.
using SavedRecordList = std::vector<SharedSavedRecord>;

}  // namespace sk
