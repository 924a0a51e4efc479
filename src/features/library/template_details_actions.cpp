/*
 * Carries out the commands given for one form template. Each one calls a service, looks at the
 * returned result and turns it into a notification; a failure returns before the success message
 * and before any navigation. Deleting and archiving ask a question first and do nothing more if it
 * is declined. For a delete, the usages found become entries, the entries become the content of
 * the question, and only then is the service called. The methods pass nothing to one another
 * through members, so they can be called in any order.
 */
#include "features/library/template_details_actions.h"

#include "application/archive/section_archive_service.h"
#include "application/errors/user_facing_error.h"
#include "application/templates/form_template_dependency_service.h"
#include "application/templates/form_template_service.h"
#include "features/library/form_template_detail_texts.h"
#include "state/notifications/app_notification_service.h"
#include "core/logging/log.h"

#include <exception>

namespace sk {
namespace {

const QString kActionsLog = QStringLiteral("TemplateDetailsActions");

}  // namespace

// Makes one entry per usage without merging, so a form that appears in two usages is listed twice.
// No usages give an empty list, which deleteImpact turns into "no impact".
std::vector<DependencyImpactEntry> recordTypeSourceEntries(const std::vector<FormTemplateDependencyUsage>& usages) {
    std::vector<DependencyImpactEntry> entries;
    for (const FormTemplateDependencyUsage& usage : usages)
        entries.push_back({usage.templateTitle,
                           dependencyImpactFieldSubtitle(usage.fieldLabel, static_cast<int>(usage.templateVersion)),
                           usage.templateArchived});
    return entries;
}

void TemplateDetailsActions::togglePin(const QString& templateId) {
    const auto toggled = services_.templates.togglePinned(templateId);
    if (!toggled.isSuccess()) {
        services_.notifications.showError(FormTemplateDetailTexts::formError(toggled.error()));
        return;
    }
    // The message follows the template that the service returns, so the caller need not know
    // whether it was pinned before.
    services_.notifications.showSuccess(toggled.value().isPinned ? FormTemplateDetailTexts::templatePinned()
                                                                 : FormTemplateDetailTexts::templateUnpinned());
}

void TemplateDetailsActions::duplicate(const QString& templateId) {
    const auto copy = services_.templates.duplicateFormTemplate(templateId);
    if (!copy.isSuccess()) {
        services_.notifications.showError(FormTemplateDetailTexts::formError(copy.error()));
        return;
    }
    services_.notifications.showSuccess(FormTemplateDetailTexts::templateDuplicated());
    // The route takes the id of the copy, not templateId: a copy with id "abc" opens
    // "/forms/templates/abc/edit".
    services_.navigate(QStringLiteral("/forms/templates/") + copy.value().id + QStringLiteral("/edit"));
}

std::optional<DependencyImpactContent> TemplateDetailsActions::deleteImpact(
    const std::vector<DependencyImpactEntry>& entries) {
    // An absent value, rather than content with an empty list, is what tells confirmDelete to ask
    // the plain question.
    if (entries.empty()) return std::nullopt;
    DependencyImpactContent content = DependencyImpactContent::withStandardLabels(
        FormTemplateDetailTexts::deleteLinkedTitle(), FormTemplateDetailTexts::deleteLinkedMessage(), entries);
    // Replaces the confirm label that withStandardLabels filled in, so the button names the
    // deletion itself.
    content.confirmLabel = FormTemplateDetailTexts::deleteLabel();
    content.destructive = true;
    return content;
}

void TemplateDetailsActions::remove(const QString& templateId) {
    std::vector<DependencyImpactEntry> entries;
    // A failed look-up only leaves the warning out.
    const auto usages = services_.dependencies.getRecordsCompilerSourceUsage(templateId);
    // After a failed look-up the list stays empty, and the question is then the same as for a form
    // that nothing uses.
    if (usages.isSuccess()) entries = recordTypeSourceEntries(usages.value());
    if (!services_.questions.confirmDelete(deleteImpact(entries))) return;
    const auto deleted = services_.templates.deleteFormTemplate(templateId);
    if (!deleted.isSuccess()) {
        services_.notifications.showError(FormTemplateDetailTexts::formError(deleted.error()));
        return;
    }
    services_.notifications.showSuccess(FormTemplateDetailTexts::templateDeleted());
    // The page's template is gone by now, so the user is taken to the list.
    services_.navigate(QStringLiteral("/forms"));
}

// The flag is the state wanted, not a toggle. The question, the service call, the message and the
// route all follow it, so a new branch here has to keep the four in step.
void TemplateDetailsActions::setArchived(const QString& templateId, bool archive) {
    if (!services_.questions.confirmArchived(archive)) return;
    const auto changed = archive ? services_.templates.archiveFormTemplate(templateId)
                                 : services_.templates.unarchiveFormTemplate(templateId);
    if (!changed.isSuccess()) {
        services_.notifications.showError(FormTemplateDetailTexts::formError(changed.error()));
        return;
    }
    services_.notifications.showSuccess(archive ? FormTemplateDetailTexts::formArchived()
                                                : FormTemplateDetailTexts::formRestored());
    // Opens the list in which the form is now found: the archives after archiving, the normal list
    // after restoring.
    services_.navigate(archive ? QStringLiteral("/forms/archives") : QStringLiteral("/forms"));
}

void TemplateDetailsActions::exportPackage(const FormTemplate& formTemplate) {
    // The archive service is an optional pointer and has to be checked before the calls below use
    // it.
    if (!services_.packages) {
        services_.notifications.showError(FormTemplateDetailTexts::exportUnavailable());
        return;
    }
    try {
        const auto built = services_.packages->buildFormsArchive({formTemplate});
        // A failed build skips the save dialog. Its error is wrapped in the result type of
        // saveArchive, so the code below handles build and save failures in one place.
        const auto saved = built.isSuccess() ? services_.packages->saveArchive(built.value())
                                             : Result<QString, ExportError>(Failure(built.error()));
        if (saved.isSuccess()) {
            services_.notifications.showSuccess(FormTemplateDetailTexts::exportSuccessful());
            return;
        }
        // A closed save dialog ends quietly, as the other exports do.
        if (saved.error().isCancelled()) return;
        log(QStringLiteral("Form package export failed"), kActionsLog, LogLevel::warning, saved.error().message());
        services_.notifications.showError(saved.error().message());
    } catch (...) {
        // The exception has to be taken while the handler is still running. The log gets its full
        // text, while the user gets the message chosen for it, with exportUnavailable as the
        // fallback.
        const AnyError error(std::current_exception());
        log(QStringLiteral("Form package export failed unexpectedly"), kActionsLog, LogLevel::warning, error.textForm());
        services_.notifications.showError(userFacingErrorMessage(error, FormTemplateDetailTexts::exportUnavailable()));
    }
}

}  // namespace sk
