/*
 * Joins the results of separate maintenance steps and shortens their issue list for display.
 */
#include "application/maintenance/local_maintenance_result.h"

namespace sk {

LocalMaintenanceResult LocalMaintenanceResult::merge(const LocalMaintenanceResult& other) const {
    return {clearedSettingsCount + other.clearedSettingsCount, removedFileCount + other.removedFileCount,
            issues + other.issues};
}

QString LocalMaintenanceResult::summarizeIssues() const {
    constexpr qsizetype kShown = 2;
    QString summary = issues.mid(0, kShown).join(QLatin1Char(' '));
    // With five issues, the first two appear in full, followed by "3 more issue(s)."
    if (issues.size() > kShown) {
        if (!summary.isEmpty()) summary += QLatin1Char(' ');
        summary += QString::number(issues.size() - kShown) + QStringLiteral(" more issue(s).");
    }
    return summary;
}

}  // namespace sk
