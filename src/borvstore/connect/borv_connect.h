#pragma once

#ifdef BORV_INSPECTOR

#include "borvstore/binary/key.h"
#include "borvstore/binary/value.h"
#include "borvstore/connect/inspector_transport.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace borv {

class BoxBaseImpl;

// The requests a debugging tool can make, answered under "ext.borvstore." and the name.
enum class ConnectAction { listBoxes, getBoxFrames, loadValue };
// Events posted under "ext.borvstore." and the name.
enum class ConnectEvent { boxRegistered, boxUnregistered, boxEvent };

// One frame as the tool sees it; the value in the raw object encoding.
struct InspectorFrame {
    Key key;
    Bytes value;
    bool lazy = false;
    bool deleted = false;

    nlohmann::ordered_json toJson() const;
};

// Lets a debugging tool list the open boxes, read their frames and values and follow their
// changes. Built only in debug builds. Process-wide; main thread only.
class BorvConnect {
public:
    // Called by the store root after a box opened; a name already registered is left as it is.
    static void registerBox(const std::shared_ptr<BoxBaseImpl>& box);
    // Called by a box that closes; stops following it.
    static void unregisterBox(const std::string& name);
    // The in-memory link to the tool.
    static InspectorTransport& transport();

    static std::string actionName(ConnectAction action);
    static std::string eventName(ConnectEvent event);
};

}  // namespace borv

#endif
