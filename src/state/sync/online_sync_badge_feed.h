#pragma once

#include "state/providers/kit/provider_container.h"

#include <QObject>

namespace sk {

// Keeps the rail's sync badge inputs (onlineSyncBadgeInputsProvider) following the auth account,
// the automatic sync controller and the server's status, for as long as it lives. The container
// must outlive it. Main thread only.
class OnlineSyncBadgeFeed final : public QObject {
public:
    explicit OnlineSyncBadgeFeed(ProviderContainer& container, QObject* parent = nullptr);

private:
    void publish();

    ProviderContainer& container_;
    ProviderSubscription account_;
    ProviderSubscription controller_;
    ProviderSubscription status_;
};

}  // namespace sk
