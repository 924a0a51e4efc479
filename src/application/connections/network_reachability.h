#pragma once

#include <optional>

namespace sk {

// Whether this computer reaches a network, as the system tells (on Linux, NetworkManager's
// connectivity through Qt's network information backend). Made by the connections module
// (connections_module.h), entry "sk_network_reachability".
class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    // True or false; nothing when the system cannot tell (no backend, or the state is unknown).
    virtual std::optional<bool> reachable() const = 0;
};

}  // namespace sk
