#pragma once

#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider_family.h"
#include "state/providers/kit/value_notifier.h"

#include <QString>

#include <optional>

namespace sk {

// Keyed by transit table id: the topic page the table's editor shows, or none. The editor sets
// it and the secondary panel reads it; it is dropped with its value when no screen listens.
extern const ProviderFamily<QString, NotifierProvider<ValueNotifier<std::optional<QString>>>>
    transitSelectedTopicPageProvider;

}  // namespace sk
