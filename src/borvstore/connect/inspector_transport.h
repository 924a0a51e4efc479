#pragma once

#ifdef BORV_INSPECTOR

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace borv {

// What a debugging tool gets back from a request: on success the JSON text of the answer, on
// failure the failure's text.
struct InspectorResponse {
    bool ok = true;
    std::string content;
};

// Request parameters by name; the store's handlers read only "args", a JSON text.
using InspectorParameters = std::map<std::string, std::string>;
using InspectorHandler = std::function<InspectorResponse(const InspectorParameters& parameters)>;

// The link between the store and a debugging tool, inside the process: handlers are called and
// events collected in memory; nothing listens on a network port. Main thread only.
class InspectorTransport {
public:
    void registerHandler(const std::string& name, InspectorHandler handler);
    void postEvent(const std::string& name, nlohmann::ordered_json data);

    // What a tool attached in-process (or a test) uses.
    std::vector<std::string> handlerNames() const;
    // The handler's response; none when no handler has that name.
    std::optional<InspectorResponse> call(const std::string& name,
                                          const InspectorParameters& parameters) const;
    // Every event posted so far, in order; takeEvents also forgets them.
    const std::vector<std::pair<std::string, nlohmann::ordered_json>>& events() const { return events_; }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> takeEvents() {
        return std::exchange(events_, {});
    }

private:
    std::map<std::string, InspectorHandler> handlers_;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> events_;
};

}  // namespace borv

#endif
