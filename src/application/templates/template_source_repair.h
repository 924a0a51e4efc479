#pragma once

#include "application/templates/form_template_dependency_service.h"
#include "application/templates/form_template_error.h"
#include "application/templates/form_template_service.h"
#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_template.h"
#include "domain/entities/group.h"
#include "domain/schema/class_selector/records_compiler_config.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace sk {

// The options of a dropdown reconnected to `group`: a copy with the group as its source and a
// snapshot of its name, version and item values in item order, and without manual "choices".
// Every other key stays as it was.
Json dropdownOptionsForGroup(const Json& options, const Group& group);

// The field with its class selector's records compiler replaced by `compiler`; every other
// setting of the class selector as the field has it.
FormField withRecordsCompiler(const FormField& field, const ClassSelectorRecordsCompilerConfig& compiler);

// Why a repair wrote nothing.
struct TemplateSourceRepairFailure {
    enum class Kind {
        templateMissing,     // no live template has the id (or it could not be read)
        fieldMissing,        // the stored template has no field with the id any more
        dependentFormsBlock, // forms that compile records of this one would lose their source
        dependencyCheckFailed,
        updateRefused,       // the template service refused the update
    };
    Kind kind = Kind::updateRefused;
    std::optional<FormTemplateError> templateError;  // the service's answer, when it gave one
    std::vector<FormTemplateDependencyUsage> brokenUsages;  // for dependentFormsBlock

    bool operator==(const TemplateSourceRepairFailure&) const = default;
};

// Reconnects one field of a stored template to a new source, from outside the builder. The
// stored template is read again just before the write and only the one field is changed in it,
// so that edits stored since the caller read its copy are kept; the rewrite is applied to the
// field as stored. Like the builder's save, a change that would leave other forms' records
// compilers without their source writes nothing. The update passes the stored title, code,
// description and the new field list; everything else keeps its stored value, and the template's
// version rises by one. Main thread only; the services must outlive this one.
class TemplateSourceRepairService {
public:
    using FieldRewrite = std::function<FormField(const FormField& stored)>;

    TemplateSourceRepairService(FormTemplateService& templates, FormTemplateDependencyService& dependencies)
        : templates_(templates), dependencies_(dependencies) {}

    [[nodiscard]] Result<FormTemplate, TemplateSourceRepairFailure> repairField(const QString& templateId,
                                                                              const QString& fieldId,
                                                                              const FieldRewrite& rewrite);

private:
    FormTemplateService& templates_;
    FormTemplateDependencyService& dependencies_;
};

}  // namespace sk
