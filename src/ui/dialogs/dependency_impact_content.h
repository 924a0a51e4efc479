#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace sk {

// One item that depends on what is about to change: a dependent form's title, a subtitle such as
// "Field: Class • Template v3", and whether that item is archived.
struct DependencyImpactEntry {
    QString title;
    QString subtitle;
    bool archived = false;
    bool operator==(const DependencyImpactEntry&) const = default;
};

// Everything the dependency impact dialog shows. Without a confirm label the dialog only
// informs: it has the one close button.
struct DependencyImpactContent {
    QString title;
    QString message;
    std::vector<DependencyImpactEntry> entries;  // in the order shown
    QString cancelLabel;
    QString closeLabel;
    std::optional<QString> confirmLabel;
    QString archivedLabel;
    std::function<QString(int hiddenCount)> moreLabel;
    bool destructive = false;
    int maxShownEntries = 5;

    // The labels every caller gives ("Cancel", "Close", "Archived", the "...and n more errors" of
    // the text set, five entries at most), around the caller's own title, message and entries.
    static DependencyImpactContent withStandardLabels(QString title, QString message,
                                                      std::vector<DependencyImpactEntry> entries);
};

// The subtitle of an entry for a form field that uses the dependency:
// "Field: <label> • Template v<version>".
QString dependencyImpactFieldSubtitle(const QString& fieldLabel, int templateVersion);

// How many entries show as rows, and how many the more text counts.
struct DependencyImpactListing {
    int shownCount = 0;
    int hiddenCount = 0;
    bool operator==(const DependencyImpactListing&) const = default;
};
DependencyImpactListing listDependencyImpact(std::size_t entryCount, int maxShownEntries);

}  // namespace sk
