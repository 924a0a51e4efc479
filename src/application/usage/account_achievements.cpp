/*
 * Turns the usage statistics into the progress list of the achievements. Each entry draws on two
 * separate sources: the counters give its count, and the recent events give its unlock time.
 * Events are picked by kind and subject, and where those are shared by different actions, by the
 * "activity" metadata entry. The counter keys and activity texts here must match those the usage
 * service records.
 */
#include "application/usage/account_achievements.h"

#include <functional>

namespace sk {
namespace {

using EventTest = std::function<bool(const UsageRecentEvent&)>;

// The first "activity" entry decides; a later one with the same key is not looked at. An event
// without such an entry does not match.
bool hasActivity(const UsageRecentEvent& event, const char* activity) {
    for (const auto& [key, value] : event.metadata) {
        if (key == QLatin1String("activity")) return value == QLatin1String(activity);
    }
    return false;
}

// Gives null when no event passes. The result points into `usage.recentEvents`, so it must not
// outlive `usage`.
const UsageRecentEvent* earliestEvent(const UsageStatsState& usage, const EventTest& passes) {
    const UsageRecentEvent* earliest = nullptr;
    for (const UsageRecentEvent& event : usage.recentEvents) {
        // The strict comparison keeps the event met first when two have the same time.
        if (passes(event) && (!earliest || event.timestamp < earliest->timestamp)) earliest = &event;
    }
    return earliest;
}

AccountAchievementProgress progressOf(AccountAchievementId id, std::int64_t count, const UsageRecentEvent* event) {
    AccountAchievementProgress progress{id, count, std::nullopt, std::nullopt};
    if (event) {
        progress.unlockedAt = event->timestamp;
        progress.unlockSource = AchievementUnlockSource::usageStats;
    }
    return progress;
}

}  // namespace

std::vector<AccountAchievementProgress> buildAccountAchievements(const UsageStatsState& usage) {
    using K = UsageEventKind;
    using S = UsageSubjectKind;
    using Id = AccountAchievementId;
    // Pro Shop visits and filled forms are both recorded as completed form templates, so only the
    // activity text tells them apart. The lambda keeps the bare pointer, which is fine for the
    // string literals passed below.
    const auto formCompleted = [](const char* activity) {
        return [activity](const UsageRecentEvent& e) {
            return e.kind == K::completed && e.subject == S::formTemplate && hasActivity(e, activity);
        };
    };
    // Exports, shares and prints count together: two "exports_csv" and one "prints_pdf" make 3.
    // "exports_archive" is left out, just as the event test below turns away events whose subject
    // is an archive.
    std::int64_t exports = 0;
    for (const char* key : {"exports_csv", "exports_xlsx", "exports_pdf", "shares_csv", "shares_xlsx", "shares_pdf",
                            "prints_pdf"})
        exports += usage.counter(QString::fromLatin1(key));

    return {
        progressOf(Id::installTemplate, usage.counter("forms_installed"),
                   earliestEvent(usage, [](const UsageRecentEvent& e) {
                       return e.kind == K::installed && e.subject == S::formTemplate;
                   })),
        progressOf(Id::visitProShop, usage.counter("pro_shop_visits"), earliestEvent(usage, formCompleted("visit_pro_shop"))),
        progressOf(Id::fillForm, usage.counter("forms_filled"), earliestEvent(usage, formCompleted("form_fill"))),
        progressOf(Id::saveRecord, usage.counter("records_saved"), earliestEvent(usage, [](const UsageRecentEvent& e) {
                       return e.kind == K::created && e.subject == S::savedRecord;
                   })),
        progressOf(Id::exportRecord, exports, earliestEvent(usage, [](const UsageRecentEvent& e) {
                       return e.subject == S::export_ &&
                              (e.kind == K::exported || e.kind == K::shared || e.kind == K::printed);
                   })),
        progressOf(Id::firstWorkflowComplete, 0, nullptr),
    };
}

}  // namespace sk
