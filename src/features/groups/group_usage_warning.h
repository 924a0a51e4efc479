#pragma once

#include "domain/entities/group.h"
#include "ui/dialogs/dependency_impact_content.h"

#include <QString>

#include <vector>

namespace sk {

// One row per form field that uses a group: the template's title, "Field: <label> • Template v<n>"
// and whether the template is archived.
std::vector<DependencyImpactEntry> groupUsageRows(const std::vector<GroupUsage>& usages);

// The warning before groups still used by form fields are deleted: "Delete linked group?", what
// becomes of those fields, at most five rows and below them "...and <n> more linked fields", the
// "Archived" tag, and the destructive `confirmLabel`.
DependencyImpactContent linkedGroupWarning(std::vector<DependencyImpactEntry> rows,
                                           const QString& confirmLabel);

}  // namespace sk
