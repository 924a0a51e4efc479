#pragma once

#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/repositories/app_settings_store.h"
#include "domain/entities/navigation_error.h"
#include "state/providers/kit/provider_state.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sk {

// The locations the router could not match, oldest first, kept in memory and as one JSON text
// under "errors" of the "navigation_errors" box so that they outlive a run. The list is empty
// when made; from the event loop the stored list replaces it and is cut back to the errors of
// the last 30 days, the newest 100 of them. Only a location's path is kept and logged, never its
// query or fragment, where a sign-in link carries its code or token. Failures of the box are
// logged under "NavigationError" and go no further. Nothing is synced. Main thread only.
class NavigationErrorNotifier final : public ProviderState {
public:
    static constexpr std::int64_t kRetentionMicroseconds = 30LL * 24 * 60 * 60 * 1'000'000;
    static constexpr std::size_t kRetainedCount = 100;

    // All three must outlive the notifier.
    NavigationErrorNotifier(AppSettingsStore& box, const Clock& clock, UuidSource& ids);

    const std::vector<NavigationError>& state() const { return state_; }
    // The stored list has been read.
    bool isLoaded() const { return loaded_; }

    // Records that the location matched no route ("Route not found"). Before the stored list is
    // read it lives in memory only, and the stored list replaces it.
    void logError(const QString& location);
    // Empties the list and the stored one, also before the stored list is read.
    void clearAll();

private:
    void initialize();
    std::vector<NavigationError> loadErrors() const;
    void pruneOldErrors();
    void saveErrors(const std::vector<NavigationError>& errors);
    void setState(std::vector<NavigationError> next);

    AppSettingsStore& box_;
    const Clock& clock_;
    UuidSource& ids_;
    std::vector<NavigationError> state_;
    bool loaded_ = false;
};

}  // namespace sk
