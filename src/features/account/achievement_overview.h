#pragma once

#include "application/usage/account_achievements.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

namespace sk {

// What the achievements page makes of the achievements: the five it lists (the whole first
// workflow is left out), which are unlocked, the fraction and the five newest unlocks. Texts
// follow the installed language.
class AchievementTexts {
    Q_DECLARE_TR_FUNCTIONS(AchievementTexts)
};

// Unlocked with an unlock time, or with a positive count whose events have left the recent list:
// a count only grows through the actions that unlock.
bool achievementShownUnlocked(const AccountAchievementProgress& achievement);

struct AchievementOverview {
    std::vector<AccountAchievementProgress> listed;    // in the given order, without the whole workflow
    std::vector<AccountAchievementProgress> unlocked;  // in the listed order
    std::vector<AccountAchievementProgress> locked;    // in the listed order
    std::vector<AccountAchievementProgress> history;   // unlocks with a known time, newest first, at most 5
    double fraction = 0;                               // unlocked over listed; 0 for an empty list

    bool operator==(const AchievementOverview&) const = default;
};
AchievementOverview buildAchievementOverview(const std::vector<AccountAchievementProgress>& achievements);

struct AchievementPresentation {
    QString title;
    QString description;
    QString lockedHint;
    QString icon;  // a Material icon name
};
AchievementPresentation achievementPresentation(AccountAchievementId id);

// "n of m achievements unlocked".
QString achievementProgressSummary(std::size_t unlocked, std::size_t total);
// The local time in "d MMM y, h:mm a".
QString achievementTimeText(const Timestamp& time);
// "Unlocked " and that time.
QString achievementUnlockedAt(const Timestamp& time);
// "Not unlocked yet", "Unlocked 1 time in total" or "Unlocked n times in total".
QString achievementLifetimeCount(std::int64_t count);

}  // namespace sk
