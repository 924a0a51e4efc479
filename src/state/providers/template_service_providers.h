#pragma once

#include "application/compiler/class_selector_records_compiler_service.h"
#include "application/templates/form_template_dependency_service.h"
#include "application/templates/form_template_service.h"
#include "state/providers/kit/provider.h"

namespace sk {

// The services of form templates, each built once and handed to every reader; each logs
// "<name> created" under "DataProviders" before it builds.

// The one writer of templates, over an outbox of its own, with every optional collaborator: the
// Link IDs, the header and note image clean-ups and the usage statistics.
extern const Provider<FormTemplateService> formTemplateServiceProvider;
// The records compiler's rules: one constant instance, since they keep nothing.
extern const Provider<const ClassSelectorRecordsCompilerService> classSelectorRecordsCompilerServiceProvider;
// Which templates use a template as a records compiler source, by the compiler's own rules.
extern const Provider<FormTemplateDependencyService> formTemplateDependencyServiceProvider;

}  // namespace sk
