#include "state/providers/transit_providers.h"

namespace sk {

const ProviderFamily<QString, NotifierProvider<ValueNotifier<std::optional<QString>>>>
    transitSelectedTopicPageProvider("transitSelectedTopicPageProvider",
                                     [](Ref&, const QString&) {
                                         return std::make_unique<ValueNotifier<std::optional<QString>>>();
                                     },
                                     {.autoDispose = true});

}  // namespace sk
