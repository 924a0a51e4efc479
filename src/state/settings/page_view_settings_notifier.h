#pragma once

#include "application/settings/page_view_settings.h"
#include "application/settings/page_view_settings_storage.h"
#include "application/sync/online_sync_outbox_service.h"
#include "core/time/clock.h"
#include "state/providers/kit/provider_state.h"
#include "state/settings/settings_write_queue.h"

#include <map>

namespace sk {

// Holds the search text and sort option of each list screen. Empty when made; the stored
// settings of every screen are loaded from the event loop, and a change made before that keeps
// its value over the loaded one (logging "Loaded all page view settings" under
// "PageViewSettings"). Each change sets the state at once (`changed` only on a real change) and
// queues a write that stores the screen's settings and then queues the "page_view_settings"
// document of every screen the state holds when the write runs; writes run in the order of the
// changes. Main thread only.
class PageViewSettingsNotifier final : public ProviderState {
public:
    using State = std::map<PageViewContext, PageViewSettings>;

    // `box` is the "page_view_settings" box; all three must outlive the notifier.
    PageViewSettingsNotifier(AppSettingsStore& box, OnlineSyncOutboxService& outbox, const Clock& clock);

    const State& state() const { return state_; }
    const SettingsWriteQueue& writes() const { return writes_; }

    // The screen's settings, or its default.
    PageViewSettings getSettings(PageViewContext context) const;
    void setSortOption(PageViewContext context, PageSortOption option);
    // Kept as typed, untrimmed.
    void setSearchQuery(PageViewContext context, const QString& searchQuery);
    void updateSettings(PageViewContext context, const PageViewSettings& settings);

private:
    void setState(State next);
    void queueDocument();

    PageViewSettingsStorage storage_;
    OnlineSyncOutboxService& outbox_;
    const Clock& clock_;
    State state_;
    SettingsWriteQueue writes_;
};

}  // namespace sk
