// The system's network reachability, through Qt's network information backend.

#include "application/connections/network_reachability.h"

#include <QtNetwork/QNetworkInformation>

namespace sk {
namespace {

class QtNetworkReachability final : public NetworkReachability {
public:
    std::optional<bool> reachable() const override {
        // The backend is loaded on the first call and reused later; after a failed load, each call
        // tries again.
        if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) return std::nullopt;
        const QNetworkInformation* information = QNetworkInformation::instance();
        if (!information) return std::nullopt;
        switch (information->reachability()) {
            case QNetworkInformation::Reachability::Unknown: return std::nullopt;
            case QNetworkInformation::Reachability::Disconnected: return false;
            // The remaining states, Local, Site and Online, all count as reachable, so a local
            // network without internet access answers true.
            default: return true;
        }
    }
};

}  // namespace
}  // namespace sk

extern "C" __attribute__((visibility("default"))) const sk::NetworkReachability* sk_network_reachability() {
    static const sk::QtNetworkReachability reachability;
    return &reachability;
}
