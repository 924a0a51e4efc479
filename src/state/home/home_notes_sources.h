#pragma once

#include "domain/entities/app_state/home_dashboard_state.h"
#include "state/home/home_dashboard_notifier.h"
#include "state/providers/kit/async_value.h"
#include "state/providers/kit/provider_container.h"

#include <QObject>

#include <vector>

namespace sk {

// What the home notes page follows: the stored dashboard, and the notifier its changes go
// through (made anew as the dashboard changes, so it is read at each use, never kept).
// Made by the program's wiring over the provider container. Main thread only; `providers` must
// outlive the sources.
class HomeNotesSources final : public QObject {
    Q_OBJECT
public:
    explicit HomeNotesSources(ProviderContainer& providers);
    ~HomeNotesSources() override;

    const AsyncValue<HomeDashboardState>& dashboard();
    HomeDashboardNotifier& notifier();

signals:
    void changed();

private:
    ProviderContainer& providers_;
    std::vector<ProviderSubscription> subscriptions_;
};

}  // namespace sk
