/*
 * Carries out a deletion in three passes: ids are split by the kind of their item, the dependants
 * of the templates are gathered into a single warning, and then the delete calls run. No delete
 * call comes before the warning is settled. The services arrive in the caller's struct, and
 * nothing is kept between calls.
 */
#include "features/library/forms_library_deletion.h"

#include "application/templates/form_template_dependency_service.h"
#include "application/templates/form_template_service.h"
#include "features/library/form_template_detail_texts.h"
#include "features/library/forms_library_texts.h"
#include "features/library/template_details_actions.h"
#include "state/notifications/app_notification_service.h"

#include <algorithm>

namespace sk {

bool commitDeletedFormItems(const QStringList& ids, const std::vector<CombinedFormItem>& items,
                            FormsLibraryDeletion& deletion) {
    if (ids.isEmpty()) return true;
    QStringList tableIds;
    QStringList templateIds;
    for (const QString& id : ids) {
        // The item only decides the kind, so an id that is not in items still goes to the template
        // service.
        const auto item = std::find_if(items.begin(), items.end(), [&](const CombinedFormItem& it) { return it.id() == id; });
        (item != items.end() && item->tableForm() ? tableIds : templateIds).append(id);
    }

    std::vector<DependencyImpactEntry> entries;
    for (const QString& id : templateIds) {
        const auto usages = deletion.dependencies.getRecordsCompilerSourceUsage(id);
        if (!usages.isSuccess()) continue;
        for (DependencyImpactEntry& entry : recordTypeSourceEntries(usages.value())) entries.push_back(std::move(entry));
    }
    if (const auto warning = TemplateDetailsActions::deleteImpact(entries); warning && !deletion.confirm(*warning))
        return false;

    // Nothing is rolled back: with table forms A and B and template C, a failure on B leaves A
    // deleted and C untouched.
    for (const QString& id : tableIds) {
        if (!deletion.tables.deleteTableForm(id)) {
            deletion.notifications.showError(FormTemplateDetailTexts::formError(FormTemplateError::storageError));
            return false;
        }
    }
    for (const QString& id : templateIds) {
        const auto deleted = deletion.templates.deleteFormTemplate(id);
        if (!deleted.isSuccess()) {
            deletion.notifications.showError(FormTemplateDetailTexts::formError(deleted.error()));
            return false;
        }
    }
    if (!templateIds.isEmpty()) deletion.notifications.showSuccess(FormsLibraryTexts::changesSaved());
    return true;
}

}  // namespace sk
