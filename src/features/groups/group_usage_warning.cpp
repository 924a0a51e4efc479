/*
 * Turns the form fields that use a group into warning rows, and rows into the content of the
 * dialog shown before linked groups are deleted; a caller may gather the rows of several groups
 * before it asks for one warning.
 */
#include "features/groups/group_usage_warning.h"

#include "features/groups/group_texts.h"

namespace sk {

std::vector<DependencyImpactEntry> groupUsageRows(const std::vector<GroupUsage>& usages) {
    std::vector<DependencyImpactEntry> rows;
    rows.reserve(usages.size());
    // The rows keep the order of the usages, and a template with two linked fields gets two rows.
    for (const GroupUsage& usage : usages)
        rows.push_back({usage.templateTitle, GroupTexts::usageDetail(usage.fieldLabel, usage.templateVersion),
                        usage.templateArchived});
    return rows;
}

DependencyImpactContent linkedGroupWarning(std::vector<DependencyImpactEntry> rows,
                                           const QString& confirmLabel) {
    DependencyImpactContent content = DependencyImpactContent::withStandardLabels(
        GroupTexts::tr("Delete linked group?"),
        GroupTexts::tr(
            "This group is still linked to form fields. After deletion, those fields will show REQUIRE "
            "GROUP LINK until the form is edited and linked to a new group."),
        std::move(rows));
    content.confirmLabel = confirmLabel;
    content.destructive = true;
    // Worked out when the label is asked for, since the number of hidden rows is not known here.
    content.moreLabel = [](int hidden) { return GroupTexts::moreLinkedFields(hidden); };
    return content;
}

}  // namespace sk
