#pragma once

#include "core/time/timestamp.h"
#include "domain/entities/app_state/usage_stats_state.h"

#include <optional>
#include <vector>

namespace sk {

// The local achievements, in the order the account screen lists them.
enum class AccountAchievementId { installTemplate, visitProShop, fillForm, saveRecord, exportRecord, firstWorkflowComplete };

enum class AchievementUnlockSource { usageStats };

// How far the teacher is with one achievement; unlocked once it has an unlock time.
struct AccountAchievementProgress {
    AccountAchievementId id = AccountAchievementId::installTemplate;
    std::int64_t progressCount = 0;
    std::optional<Timestamp> unlockedAt;
    std::optional<AchievementUnlockSource> unlockSource;

    bool unlocked() const { return unlockedAt.has_value(); }
    bool operator==(const AccountAchievementProgress&) const = default;
};

// The six achievements from the usage statistics alone: each counts its counters and is unlocked
// at the earliest recent event of its kind (the first in stored order among equal times). A count
// alone never unlocks; once every unlocking event has aged out of the recent events the achievement
// shows as locked again, its count kept. Pure.
std::vector<AccountAchievementProgress> buildAccountAchievements(const UsageStatsState& usage);

}  // namespace sk
