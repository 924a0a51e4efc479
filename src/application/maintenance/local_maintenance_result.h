#pragma once

#include <QString>
#include <QStringList>

namespace sk {

// What a local maintenance operation cleared, and each failure on the way as a short English
// sentence in the order it happened.
struct LocalMaintenanceResult {
    int clearedSettingsCount = 0;
    int removedFileCount = 0;  // files and folders
    QStringList issues;

    // The sums of the counts, this result's issues before the other's.
    LocalMaintenanceResult merge(const LocalMaintenanceResult& other) const;
    bool hasIssues() const { return !issues.isEmpty(); }
    // The first two issues joined by a blank, then "<n> more issue(s)." for the rest; empty
    // without issues.
    QString summarizeIssues() const;

    bool operator==(const LocalMaintenanceResult&) const = default;
};

}  // namespace sk
