/*
 * Keeps handlers by name and events in posting order; a request is a map lookup followed by a
 * direct call on the caller's thread.
 */
#ifdef BORV_INSPECTOR

#include "borvstore/connect/inspector_transport.h"

namespace borv {

// A second handler under the same name replaces the first.
void InspectorTransport::registerHandler(const std::string& name, InspectorHandler handler) {
    handlers_.insert_or_assign(name, std::move(handler));
}

void InspectorTransport::postEvent(const std::string& name, nlohmann::ordered_json data) {
    events_.emplace_back(name, std::move(data));
}

std::vector<std::string> InspectorTransport::handlerNames() const {
    std::vector<std::string> names;
    for (const auto& [name, handler] : handlers_) names.push_back(name);
    return names;
}

std::optional<InspectorResponse> InspectorTransport::call(const std::string& name,
                                                          const InspectorParameters& parameters) const {
    const auto found = handlers_.find(name);
    // No response at all means an unknown name; a handler that failed still returns one, with ok
    // false.
    if (found == handlers_.end()) return std::nullopt;
    return found->second(parameters);
}

}  // namespace borv

#endif
