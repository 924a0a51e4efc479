#pragma once

#include "application/records/saved_record_reuse_payload.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/value_notifier.h"

#include <optional>

namespace sk {

// A saved record handed to the fill session: set where the teacher chooses to reuse or edit a
// record, taken up by the fill view of the payload's template (which applies it to the session
// once per request id) and cleared there; none at first. Kept for the run.
extern const NotifierProvider<ValueNotifier<std::optional<SavedRecordReusePayload>>>
    savedRecordReuseIntentProvider;

}  // namespace sk
