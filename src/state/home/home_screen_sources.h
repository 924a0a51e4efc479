#pragma once

#include "state/home/home_screen_state.h"
#include "state/providers/kit/provider_container.h"

#include <QObject>

#include <vector>

namespace sk {

// The sources of the home page, followed live: the active saved records, the forms library, the
// live templates, classes and groups, the home dashboard and the secondary panel's wallpaper.
// Made by the program's wiring over the provider container, so that the page never sees the
// container. Main thread only; `providers` must outlive the sources.
class HomeScreenSources final : public QObject {
    Q_OBJECT
public:
    explicit HomeScreenSources(ProviderContainer& providers);
    ~HomeScreenSources() override;

    // The current values; the references live until the next change.
    HomeSourceValues values();

signals:
    // After each new value of any source.
    void changed();

private:
    ProviderContainer& providers_;
    std::vector<ProviderSubscription> subscriptions_;
};

}  // namespace sk
