#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/entities/app_state/activity_log_json.h"
#include "domain/entities/app_state/home_dashboard_json.h"
#include "domain/entities/app_state/usage_stats_json.h"

#include <QString>

#include <optional>

namespace sk {

// How each settings document is named, read and written in "app_settings".
struct HomeDashboardDocument {
    using State = HomeDashboardState;
    static constexpr const char* kRepositoryName = "AppSettingsHomeDashboardRepository";
    static const QString& key() { return kHomeDashboardStateKey; }
    static SettingsDocumentRead<State> read(const std::optional<QString>& text, Timestamp now) {
        return readHomeDashboardStateDocument(text, now);
    }
    static Json toJson(const State& state) { return homeDashboardStateToJson(state); }
};

struct UsageStatsDocument {
    using State = UsageStatsState;
    static constexpr const char* kRepositoryName = "AppSettingsUsageStatsRepository";
    static const QString& key() { return kUsageStatsStateKey; }
    static SettingsDocumentRead<State> read(const std::optional<QString>& text, Timestamp) {
        return readUsageStatsStateDocument(text);
    }
    static Json toJson(const State& state) { return usageStatsStateToJson(state); }
};

struct ActivityLogDocument {
    using State = ActivityLogState;
    static constexpr const char* kRepositoryName = "AppSettingsActivityLogRepository";
    static const QString& key() { return kActivityLogStateKey; }
    static SettingsDocumentRead<State> read(const std::optional<QString>& text, Timestamp) {
        return readActivityLogStateDocument(text);
    }
    static Json toJson(const State& state) { return activityLogStateToJson(state); }
};

}  // namespace sk
