#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/entities/app_state/home_dashboard_json.h"

#include <QString>

#include <optional>

namespace sk {

// How the home dashboard document is named, read and written in "app_settings".
struct HomeDashboardDocument {
    using State = HomeDashboardState;
    static constexpr const char* kRepositoryName = "AppSettingsHomeDashboardRepository";
    static const QString& key() { return kHomeDashboardStateKey; }
    static SettingsDocumentRead<State> read(const std::optional<QString>& text, Timestamp now) {
        return readHomeDashboardStateDocument(text, now);
    }
    static Json toJson(const State& state) { return homeDashboardStateToJson(state); }
};

}  // namespace sk
