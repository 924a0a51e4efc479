/*
 * Defines the provider, whose notifier is built with no value and so starts with no payload.
 */
#include "state/records/saved_record_reuse_intent.h"

namespace sk {

const NotifierProvider<ValueNotifier<std::optional<SavedRecordReusePayload>>> savedRecordReuseIntentProvider(
    "savedRecordReuseIntentProvider",
    [](Ref&) { return std::make_unique<ValueNotifier<std::optional<SavedRecordReusePayload>>>(); });

}  // namespace sk
