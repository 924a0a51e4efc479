/*
 * Turns the raw achievement progress into the lists, the fraction and the history of the
 * achievements page, and supplies its wording. Two tests of "unlocked" are at work:
 * achievementShownUnlocked() splits the lists, while the history asks for a known unlock time. An
 * achievement unlocked by its count alone therefore raises the fraction but does not appear in the
 * history.
 */
#include "features/account/achievement_overview.h"

#include "domain/text/date_pattern_format.h"
#include "domain/text/default_formatting_locale.h"

#include <algorithm>

namespace sk {

bool achievementShownUnlocked(const AccountAchievementProgress& achievement) {
    return achievement.unlocked() || achievement.progressCount > 0;
}

// Each listed achievement lands in exactly one of `unlocked` and `locked`, so their sizes add up
// to that of `listed`. With five listed and two of them unlocked, the fraction is 2 / 5 = 0.4.
AchievementOverview buildAchievementOverview(const std::vector<AccountAchievementProgress>& achievements) {
    AchievementOverview overview;
    for (const AccountAchievementProgress& achievement : achievements) {
        if (achievement.id == AccountAchievementId::firstWorkflowComplete) continue;
        overview.listed.push_back(achievement);
        (achievementShownUnlocked(achievement) ? overview.unlocked : overview.locked).push_back(achievement);
        // Only entries with a time get in, which is what lets the sort below dereference
        // unlockedAt.
        if (achievement.unlockedAt) overview.history.push_back(achievement);
    }
    // Equal times keep their given order. The cut to five has to follow the sort, or it would drop
    // entries by position instead of by age.
    std::stable_sort(overview.history.begin(), overview.history.end(),
                     [](const auto& a, const auto& b) { return *a.unlockedAt > *b.unlockedAt; });
    if (overview.history.size() > 5) overview.history.resize(5);
    // An empty list keeps the default 0, as 0.0 / 0.0 would give NaN.
    if (!overview.listed.empty())
        overview.fraction = static_cast<double>(overview.unlocked.size()) / static_cast<double>(overview.listed.size());
    return overview;
}

AchievementPresentation achievementPresentation(AccountAchievementId id) {
    switch (id) {
        case AccountAchievementId::installTemplate:
            return {AchievementTexts::tr("Template Installed"),
                    AchievementTexts::tr("Prepare your first starter template for the workflow."),
                    AchievementTexts::tr("Install any template or start the guided walkthrough to unlock this milestone."),
                    QStringLiteral("download_done")};
        case AccountAchievementId::visitProShop:
            return {AchievementTexts::tr("Pro Shop Opened"),
                    AchievementTexts::tr("Open the Pro Shop for the first time on this device."),
                    AchievementTexts::tr("Visit the Pro Shop to unlock this milestone."), QStringLiteral("storefront")};
        case AccountAchievementId::fillForm:
            return {AchievementTexts::tr("Form Filled"), AchievementTexts::tr("Fill a form until it is ready to save."),
                    AchievementTexts::tr("Answer the required fields in a form to unlock this milestone."),
                    QStringLiteral("edit_note")};
        case AccountAchievementId::saveRecord:
            return {AchievementTexts::tr("First Record Saved"), AchievementTexts::tr("Save a filled form as a record."),
                    AchievementTexts::tr("Save a completed form to unlock this milestone."), QStringLiteral("task_alt")};
        // These two leave the switch and share the export texts below it, which also serve as the
        // return for a value outside the enumerators.
        case AccountAchievementId::exportRecord:
        case AccountAchievementId::firstWorkflowComplete:
            break;
    }
    return {AchievementTexts::tr("First Export Complete"),
            AchievementTexts::tr("Export, share, or print a saved record successfully."),
            AchievementTexts::tr("Complete any successful export, share, or print action to unlock this milestone."),
            QStringLiteral("share")};
}

// The spaces around the numbers belong to the translated pieces, so a translation has to keep
// them: 2 and 5 give "2 of 5 achievements unlocked".
QString achievementProgressSummary(std::size_t unlocked, std::size_t total) {
    return QString::number(unlocked) + AchievementTexts::tr(" of ") + QString::number(total) +
           AchievementTexts::tr(" achievements unlocked");
}

QString achievementTimeText(const Timestamp& time) {
    return formatWithLocaleFallback(time.toLocal(), QStringLiteral("d MMM y, h:mm a"), defaultFormattingLocale());
}

QString achievementUnlockedAt(const Timestamp& time) { return AchievementTexts::tr("Unlocked ") + achievementTimeText(time); }

// A negative count reads like zero, and one has its own sentence because of the singular.
QString achievementLifetimeCount(std::int64_t count) {
    if (count <= 0) return AchievementTexts::tr("Not unlocked yet");
    if (count == 1) return AchievementTexts::tr("Unlocked 1 time in total");
    return AchievementTexts::tr("Unlocked ") + QString::number(count) + AchievementTexts::tr(" times in total");
}

}  // namespace sk
