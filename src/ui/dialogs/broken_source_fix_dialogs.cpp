/*
 * Leads the user through replacing a field's lost source, one modal dialog after another, and then
 * has the stored template rewritten. Both entry points follow the same path: ask whether to fix,
 * choose a new source, then hand applyRepair() a function that rewrites the field. The choosers
 * return nothing both when there is no candidate and when the user cancels, and either ends the
 * chain before anything is written. The view may disappear while a dialog is open, so it is
 * checked again after each one.
 */
#include "ui/dialogs/broken_source_fix_dialogs.h"

#include "application/compiler/class_selector_records_compiler_service.h"
#include "application/templates/template_source_repair.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "state/notifications/app_notification_service.h"
#include "ui/dialogs/source_chooser_dialogs.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QStringList>

namespace sk {
namespace {

bool viewShown(const BrokenSourceFixContext& context) { return !context.view.isNull(); }

bool askToFix(const BrokenSourceFixContext& context, BrokenLinkDialog::Kind kind) {
    BrokenLinkDialog dialog(kind, context.view);
    return context.desktop.runModal(dialog) == QDialog::Accepted;
}

void tellNothingToChoose(const BrokenSourceFixContext& context, const QString& title, const QString& text) {
    NothingToChooseDialog dialog(title, text, context.view);
    context.desktop.runModal(dialog);
}

// Writes the repair and says how it went, while the view is still there to say it.
void applyRepair(const BrokenSourceFixContext& context, const FormTemplate& formTemplate, const QString& fieldId,
                 const TemplateSourceRepairService::FieldRewrite& rewrite) {
    // The repair runs first and does not depend on the view; if the view is gone afterwards, only
    // the notification is left out.
    const auto repaired = context.repair.repairField(formTemplate.id, fieldId, rewrite);
    if (!viewShown(context)) return;
    AppNotificationService notifications(context.notifications);
    if (repaired.isSuccess()) return notifications.showSuccess(BrokenSourceFixTexts::tr("Source has been fixed successfully."));
    const TemplateSourceRepairFailure& failure = repaired.error();
    // This kind alone carries forms worth naming; the other failures share one general message.
    if (failure.kind != TemplateSourceRepairFailure::Kind::dependentFormsBlock)
        return notifications.showError(BrokenSourceFixTexts::tr("Unable to fix the source. Please try again."));
    QStringList forms;
    for (const FormTemplateDependencyUsage& usage : failure.brokenUsages)
        if (!forms.contains(usage.templateTitle)) forms << usage.templateTitle;
    notifications.showError(BrokenSourceFixTexts::tr("Unable to fix the source: these forms compile records of this "
                                                     "one and would lose their source: %1")
                                .arg(forms.join(QStringLiteral(", "))));
}

std::optional<FormTemplate> chooseRecordType(const BrokenSourceFixContext& context, const FormTemplate& formTemplate) {
    QList<FormTemplate> others;
    // A list that has not arrived yet counts as empty.
    if (context.loadedTemplates)
        for (const FormTemplate& each : *context.loadedTemplates)
            if (each.id != formTemplate.id) others.push_back(each);
    const QList<FormTemplate> sources = context.compilers.availableSourceTemplates(others);
    if (sources.isEmpty()) {
        tellNothingToChoose(context, BrokenSourceFixTexts::tr("Choose New Record Type"),
                            BrokenSourceFixTexts::tr("No compatible forms are available to use as a Record Type source."));
        return std::nullopt;
    }
    RecordTypeChooserDialog dialog(std::vector<FormTemplate>(sources.cbegin(), sources.cend()), context.view);
    if (context.desktop.runModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

std::optional<Group> chooseGroup(const BrokenSourceFixContext& context) {
    std::vector<Group> groups;
    if (context.loadedGroups)
        for (const Group& group : *context.loadedGroups)
            if (!group.deletedAt && !group.archived) groups.push_back(group);
    if (groups.empty()) {
        tellNothingToChoose(context, BrokenSourceFixTexts::tr("Choose New Group"),
                            BrokenSourceFixTexts::tr("No groups are available to connect."));
        return std::nullopt;
    }
    GroupChooserDialog dialog(std::move(groups), context.view);
    if (context.desktop.runModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

}  // namespace

void showBrokenRecordsCompilerSourceDialog(const BrokenSourceFixContext& context, const FormField& field,
                                           const FormTemplate& formTemplate) {
    // The view is tested first, so the question is not put up for a view that has already gone.
    if (!viewShown(context) || !askToFix(context, BrokenLinkDialog::Kind::recordsCompiler)) return;
    if (!viewShown(context)) return;
    const std::optional<FormTemplate> chosen = chooseRecordType(context, formTemplate);
    if (!chosen || !viewShown(context)) return;
    // The chooser is given the field's present compiler settings along with the newly chosen form.
    RecordsCompilerFieldChooserDialog fields(context.compilers, *chosen,
                                             extractClassSelectorFieldConfig(field.options).recordsCompiler, context.view);
    // Acceptance alone is not enough: without an answer there is nothing to write.
    if (context.desktop.runModal(fields) != QDialog::Accepted || !fields.answer() || !viewShown(context)) return;
    const ClassSelectorRecordsCompilerConfig compiler = *fields.answer();
    applyRepair(context, formTemplate, field.id,
                [compiler](const FormField& stored) { return withRecordsCompiler(stored, compiler); });
}

void showBrokenDropdownGroupSourceDialog(const BrokenSourceFixContext& context, const FormField& field,
                                         const FormTemplate& formTemplate) {
    if (!viewShown(context) || !askToFix(context, BrokenLinkDialog::Kind::dropdownGroup)) return;
    if (!viewShown(context)) return;
    const std::optional<Group> group = chooseGroup(context);
    if (!group || !viewShown(context)) return;
    applyRepair(context, formTemplate, field.id, [group = *group](const FormField& stored) {
        // Starts from a copy of the stored field and replaces only its options, so everything else
        // about the field stays as stored. The new options are built from the stored ones and the
        // chosen group.
        FormField next = stored;
        next.options = dropdownOptionsForGroup(stored.options, group);
        return next;
    });
}

}  // namespace sk
