#pragma once

#include "domain/entities/app_state/home_dashboard_state.h"
#include "domain/entities/class_group.h"
#include "state/home/home_dashboard_notifier.h"
#include "state/providers/kit/async_value.h"
#include "state/providers/kit/provider_container.h"

#include <QObject>

#include <vector>

namespace sk {

// What the home notes and images pages follow: the stored dashboard, the classes (the notes
// page's fallback), and the notifier their changes go through (made anew as the dashboard
// changes, so it is read at each use, never kept).
// Made by the program's wiring over the provider container. Main thread only; `providers` must
// outlive the sources.
class HomeDashboardSources final : public QObject {
    Q_OBJECT
public:
    explicit HomeDashboardSources(ProviderContainer& providers);
    ~HomeDashboardSources() override;

    const AsyncValue<HomeDashboardState>& dashboard();
    const AsyncValue<std::vector<ClassGroup>>& classes();
    HomeDashboardNotifier& notifier();

signals:
    void changed();

private:
    ProviderContainer& providers_;
    std::vector<ProviderSubscription> subscriptions_;
};

}  // namespace sk
