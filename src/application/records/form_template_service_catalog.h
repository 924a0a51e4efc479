#pragma once

#include "application/records/record_template_reconstruction_templates.h"
#include "application/templates/form_template_service.h"

namespace sk {

// The form templates of record reconstruction as the form template service keeps them: its live
// list, and a new form made through its create, so that a form made again from a saved record is
// checked, queued for sync, linked and counted like one the teacher builds. Main thread only; the
// service must outlive the catalog.
class FormTemplateServiceCatalog final : public RecordTemplateCatalog {
public:
    explicit FormTemplateServiceCatalog(FormTemplateService& templates) : templates_(templates) {}

    Result<std::vector<FormTemplate>, AnyError> getAllFormTemplates() override;
    // Every value the create takes is handed on from `values`; the service gives the id, version,
    // revision and times.
    QCoro::Task<Result<FormTemplate, AnyError>> createFormTemplate(FormTemplate values) override;

private:
    FormTemplateService& templates_;
};

}  // namespace sk
