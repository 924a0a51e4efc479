#pragma once

#include "application/templates/form_template_dependency_usage.h"
#include "domain/entities/form_template.h"
#include "ui/dialogs/dependency_impact_content.h"

#include <QString>

#include <functional>
#include <optional>

namespace sk {

class AppNotificationService;
class FormTemplateDependencyService;
class FormTemplateService;
class SectionArchiveService;

// The dependency entries of the forms that use a form as their Record Type source: the form's
// title, "Field: <label> • Template v<version>" and whether it is archived, in the given order.
std::vector<DependencyImpactEntry> recordTypeSourceEntries(const std::vector<FormTemplateDependencyUsage>& usages);

// The questions the drawer's actions ask; only the page can ask them.
class TemplateDetailsQuestions {
public:
    virtual ~TemplateDetailsQuestions() = default;
    // "Delete Template" when nothing uses the form, else the dependency impact dialog.
    virtual bool confirmDelete(const std::optional<DependencyImpactContent>& impact) = 0;
    // "Archive form" (archive) or "Restore form".
    virtual bool confirmArchived(bool archive) = 0;
};

// What the template page's info drawer does to its template: pin or unpin, duplicate (the builder
// opens on the copy), delete (after asking, with the forms that take it as their Record Type
// source listed), archive or restore, and the forms package export. Each outcome is a
// notification; a failure leaves everything as it was. Main thread only; everything given
// outlives this object.
class TemplateDetailsActions {
public:
    struct Collaborators {
        FormTemplateService& templates;
        FormTemplateDependencyService& dependencies;
        AppNotificationService& notifications;
        TemplateDetailsQuestions& questions;
        std::function<void(const QString& route)> navigate;
        SectionArchiveService* packages = nullptr;  // none: the export is not offered here
    };

    explicit TemplateDetailsActions(Collaborators collaborators) : services_(std::move(collaborators)) {}

    void togglePin(const QString& templateId);
    void duplicate(const QString& templateId);
    void remove(const QString& templateId);
    void setArchived(const QString& templateId, bool archive);
    // Builds the template (as shown) into a forms package and saves it through the save dialog:
    // "Export Successful", the export error's own message, or the fallback for anything else; a
    // dismissed dialog says nothing.
    void exportPackage(const FormTemplate& formTemplate);

    // The dependency dialog's content for these uses; none when nothing uses the form.
    static std::optional<DependencyImpactContent> deleteImpact(const std::vector<DependencyImpactEntry>& entries);

private:
    Collaborators services_;
};

}  // namespace sk
