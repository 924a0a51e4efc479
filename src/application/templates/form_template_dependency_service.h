#pragma once

#include "application/compiler/class_selector_records_compiler_service.h"
#include "application/templates/form_template_dependency_usage.h"
#include "data/repositories/form_template_repository.h"
#include "domain/common/repository_error.h"
#include "domain/common/result.h"
#include "domain/entities/form_template.h"

#include <QString>

#include <vector>

namespace sk {

// Finds which templates use a template as the source of a class selector's records compiler, so
// that a delete can warn and a save that would leave those compilers without a source can be
// refused. Which templates can be a source, and which one a compiler's configuration names, are
// the records compiler's own rules (ClassSelectorRecordsCompilerService): a live template whose
// first current-layout class selector does not compile records itself; named by id, or only by
// its trimmed title (then the first available template of that title in list order), a
// configured id never falling back to the title. Only reads; main thread only. The repository and
// the compiler must outlive the service.
class FormTemplateDependencyService {
public:
    using Usages = std::vector<FormTemplateDependencyUsage>;

    FormTemplateDependencyService(FormTemplateRepository& templates,
                                  const ClassSelectorRecordsCompilerService& compilers);

    // The current uses of the live template (archived ones included, among the users too), in
    // template order, then field order. A template never uses itself and deleted ones are not
    // listed. `notFound` when no live template has the id; a failed read passes its error on.
    Result<Usages, RepositoryError> getRecordsCompilerSourceUsage(const QString& templateId);

    // The uses of the stored template with the id that the updated version would break: all of
    // them when it could no longer be a source, else those whose compiler would then resolve to
    // another template or none (a rename breaks the uses by title only). Errors as above.
    Result<Usages, RepositoryError> getBrokenRecordsCompilerSourceUsageForUpdate(const FormTemplate& updated,
                                                                               const QString& templateId);

    // The same over a given list of templates, without storage.
    Usages collectRecordsCompilerSourceUsage(const std::vector<FormTemplate>& templates,
                                             const FormTemplate& source) const;
    Usages collectBrokenRecordsCompilerSourceUsageForUpdate(const std::vector<FormTemplate>& templates,
                                                            const FormTemplate& updated,
                                                            const FormTemplate& stored) const;

private:
    // The live templates and the one with the id among them.
    Result<std::pair<std::vector<FormTemplate>, FormTemplate>, RepositoryError> templatesWith(const QString& templateId);

    FormTemplateRepository& templates_;
    const ClassSelectorRecordsCompilerService& compilers_;
};

}  // namespace sk
