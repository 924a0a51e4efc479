/*
 * Rewrites one field of a stored template so that it points at a new source, and supplies two
 * ready rewrites: one for group dropdowns, one for class selector compilers. A repair loads the
 * template, changes a local copy, asks the dependency service about that copy and only then hands
 * it to the template service. Each step that fails returns its own kind of failure, and nothing is
 * written before the last step.
 */
#include "application/templates/template_source_repair.h"

#include "core/logging/log.h"
#include "domain/schema/class_selector/class_selector_config.h"

namespace sk {
namespace {

using RepairKind = TemplateSourceRepairFailure::Kind;

const QString kLogComponent = QStringLiteral("TemplateSourceRepair");

Failure<TemplateSourceRepairFailure> failure(RepairKind kind, std::optional<FormTemplateError> error = std::nullopt) {
    // The usages stay empty here; the one failure that carries them is built directly in
    // repairField.
    return Failure{TemplateSourceRepairFailure{kind, error, {}}};
}

}  // namespace

Json dropdownOptionsForGroup(const Json& options, const Group& group) {
    // Options that are not a JSON object, such as null, are replaced by an empty object, since the
    // keyed writes below need one.
    Json next = options.is_object() ? options : Json::object();
    next.erase("choices");
    next["optionSourceType"] = "group";
    next["optionSourceId"] = group.id.toStdString();
    next["optionSourceNameSnapshot"] = group.name.toStdString();
    next["optionSourceVersionSnapshot"] = group.version;
    Json items = Json::array();
    for (const QString& value : group.itemValues()) items.push_back(value.toStdString());
    next["optionSourceItemsSnapshot"] = std::move(items);
    return next;
}

FormField withRecordsCompiler(const FormField& field, const ClassSelectorRecordsCompilerConfig& compiler) {
    // The options are read into a typed config and written back whole, so the result holds what
    // that config can express, not a patch of the original JSON.
    ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(field.options);
    config.recordsCompiler = compiler;
    FormField repaired = field;
    repaired.options = config.toMap();
    return repaired;
}

Result<FormTemplate, TemplateSourceRepairFailure> TemplateSourceRepairService::repairField(const QString& templateId,
                                                                                         const QString& fieldId,
                                                                                         const FieldRewrite& rewrite) {
    const auto stored = templates_.getFormTemplate(templateId);
    if (!stored.isSuccess()) {
        log(QStringLiteral("Source repair found no template (templateId=%1)").arg(templateId), kLogComponent,
            LogLevel::warning);
        return failure(RepairKind::templateMissing, stored.error());
    }
    FormTemplate updated = stored.value();
    bool found = false;
    for (FormField& field : updated.fields) {
        if (field.id != fieldId) continue;
        field = rewrite(field);
        // The loop does not stop at a match, so the rewrite runs for every field that carries this
        // id.
        found = true;
    }
    if (!found) return failure(RepairKind::fieldMissing);

    // The check gets the changed copy, because the stored template does not yet show which sources
    // the rewrite would take away.
    const auto broken = dependencies_.getBrokenRecordsCompilerSourceUsageForUpdate(updated, templateId);
    if (!broken.isSuccess()) {
        log(QStringLiteral("Source repair dependency check failed (templateId=%1)").arg(templateId), kLogComponent,
            LogLevel::warning, toText(broken.error()));
        // The dependency error goes to the log only; the failure leaves `templateError` unset.
        return failure(RepairKind::dependencyCheckFailed);
    }
    if (!broken.value().empty())
        return Failure{TemplateSourceRepairFailure{RepairKind::dependentFormsBlock, std::nullopt, broken.value()}};

    UpdateFormTemplateInput input;
    input.id = templateId;
    input.title = updated.title;
    input.code = updated.code;
    input.description = updated.description;
    input.fields = updated.fields;
    const auto written = templates_.updateFormTemplate(input);
    if (!written.isSuccess()) {
        log(QStringLiteral("Source repair update refused (templateId=%1, fieldId=%2)").arg(templateId, fieldId),
            kLogComponent, LogLevel::warning, toText(written.error()));
        return failure(RepairKind::updateRefused, written.error());
    }
    log(QStringLiteral("Source repaired (templateId=%1, fieldId=%2, version=%3)")
            .arg(templateId, fieldId, QString::number(written.value().version)),
        kLogComponent);
    // Returns the service's answer instead of the local copy, which still has the version number
    // from before the write.
    return Success{written.value()};
}

}  // namespace sk
