/*
 * Prepares what the dependency impact dialog shows: standard labels around the caller's texts, a
 * field's subtitle, and the split of entries into rows and a hidden count.
 */
#include "ui/dialogs/dependency_impact_content.h"

#include "ui/texts/app_texts.h"

#include <QCoreApplication>

#include <algorithm>

namespace sk {

DependencyImpactContent DependencyImpactContent::withStandardLabels(QString title, QString message,
                                                                    std::vector<DependencyImpactEntry> entries) {
    // confirmLabel stays unset, so the content only informs until the caller adds one.
    DependencyImpactContent content;
    content.title = std::move(title);
    content.message = std::move(message);
    content.entries = std::move(entries);
    content.cancelLabel = QCoreApplication::translate("DependencyImpactDialog", "Cancel");
    content.closeLabel = QCoreApplication::translate("DependencyImpactDialog", "Close");
    content.archivedLabel = QCoreApplication::translate("DependencyImpactDialog", "Archived");
    content.moreLabel = [](int hidden) { return AppTexts::andMoreErrors(hidden); };
    return content;
}

// Both values go in through one arg() call, so a label that itself contains "%2" is kept as it is.
QString dependencyImpactFieldSubtitle(const QString& fieldLabel, int templateVersion) {
    //: %1 is the field's label, %2 the template's version number.
    return QCoreApplication::translate("DependencyImpactDialog", "Field: %1 \u2022 Template v%2")
        .arg(fieldLabel, QString::number(templateVersion));
}

DependencyImpactListing listDependencyImpact(std::size_t entryCount, int maxShownEntries) {
    const int count = static_cast<int>(entryCount);
    // Clamping keeps both counts from going negative: with a limit of 5, 7 entries give {5, 2} and
    // 3 give {3, 0}; a negative limit hides them all.
    const int shown = std::clamp(maxShownEntries, 0, count);
    return {shown, count - shown};
}

}  // namespace sk
