/*
 * Works out which forms and fields the compiler settings can offer, and corrects stored ids that
 * are no longer among them. recordsCompilerChoices() goes from forms to candidates, then to the
 * source form, then to that form's label, date and filter fields. repairedRecordsCompilerConfig()
 * compares a configuration with those lists, so both must come from the same configuration.
 * Nothing is stored here: the results are returned and the caller decides whether to write them.
 */
#include "ui/field_settings/class_selector/records_compiler_choices.h"

#include "domain/common/unicode_text.h"

#include <algorithm>

namespace sk {
namespace {

// An id of only spaces counts as no id, so callers need to test only for an empty optional.
std::optional<QString> trimmedId(const std::optional<QString>& id) {
    if (!id) return std::nullopt;
    QString trimmed = trimUnicode(*id);
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

bool hasField(const QList<FormField>& fields, const QString& id) {
    return std::any_of(fields.begin(), fields.end(), [&id](const FormField& field) { return field.id == id; });
}

}  // namespace

RecordsCompilerChoices recordsCompilerChoices(const ClassSelectorRecordsCompilerService& service,
                                              const ClassSelectorFieldConfig& config,
                                              const std::vector<FormTemplate>* forms, const RecordsCompilerTypeNames& names) {
    RecordsCompilerChoices choices;
    const ClassSelectorRecordsCompilerConfig& compiler = config.recordsCompiler;
    // Candidates stay empty while the forms are unknown, so a stored source cannot be resolved
    // then, and no repair follows from it.
    if (compiler.enabled && forms) {
        choices.candidates = service.availableSourceTemplates(QList<FormTemplate>(forms->begin(), forms->end()));
    }
    choices.configured = trimmedId(compiler.sourceTemplateId) || trimmedId(compiler.sourceTemplateTitle);
    if (choices.configured) choices.source = service.resolveConfiguredSourceTemplate(choices.candidates, compiler);
    // Points into choices.source, so that member must not be reassigned while the lists below are
    // being filled.
    const FormTemplate* source = choices.source ? &*choices.source : nullptr;
    choices.labelFields = service.availableConnectedLabelFieldsForTemplate(source);
    choices.labelNames = service.connectedLabelFieldLabelsForTemplate(source, names.textInput);
    choices.dateFields = service.availableConnectedDateFieldsForTemplate(source);
    choices.dateNames = service.connectedDateFieldLabelsForTemplate(source, names.date, names.dateTime);
    const std::optional<QString> labelId = compiler.useCustomLabel ? trimmedId(compiler.customLabelFieldId) : std::nullopt;
    const std::optional<QString> dateId = trimmedId(compiler.connectedDateFieldId);
    for (const FormField& field : service.availableFilterFieldsForTemplate(source)) {
        // An empty optional equals no id, so an unset label or date field excludes nothing. With
        // label "a" and date "b", the fields a, b, c leave only c.
        if (field.id == labelId || field.id == dateId) continue;
        choices.filterFields.append(field);
    }
    return choices;
}

std::optional<ClassSelectorFieldConfig> repairedRecordsCompilerConfig(const ClassSelectorFieldConfig& config,
                                                                      const RecordsCompilerChoices& choices) {
    const ClassSelectorRecordsCompilerConfig& stored = config.recordsCompiler;
    // Without a resolved source the lists say nothing about what is stale, and repairing against
    // them could drop valid ids just because the forms are still loading.
    if (!stored.enabled || !choices.resolved()) return std::nullopt;
    ClassSelectorRecordsCompilerConfig compiler = stored;
    bool changed = false;
    const std::optional<QString> labelId = trimmedId(compiler.customLabelFieldId);
    // The branches are exclusive: a leftover id is dropped while the custom label is off, the
    // label is turned off when there is no field to use, and a blank or unknown id becomes the
    // first field. The middle branch must precede the last, as front() needs a non-empty list.
    if (!compiler.useCustomLabel && compiler.customLabelFieldId) {
        compiler.customLabelFieldId.reset();
        changed = true;
    } else if (compiler.useCustomLabel && choices.labelFields.isEmpty()) {
        compiler.useCustomLabel = false;
        compiler.customLabelFieldId.reset();
        changed = true;
    } else if (compiler.useCustomLabel && (!labelId || !hasField(choices.labelFields, *labelId))) {
        compiler.customLabelFieldId = choices.labelFields.front().id;
        changed = true;
    }
    const std::optional<QString> dateId = trimmedId(compiler.connectedDateFieldId);
    if (dateId && !hasField(choices.dateFields, *dateId)) {
        compiler.connectedDateFieldId.reset();
        changed = true;
    }
    const std::optional<QString> filterId = trimmedId(compiler.filterFieldId);
    if (filterId && !hasField(choices.filterFields, *filterId)) {
        compiler.filterFieldId.reset();
        changed = true;
    }
    // Returning none for an unchanged configuration lets callers use the result as the test for
    // whether a write is needed, and keeps a repaired configuration from being written again and
    // again.
    if (!changed) return std::nullopt;
    ClassSelectorFieldConfig repaired = config;
    repaired.recordsCompiler = compiler.normalized();
    return repaired;
}

QString missingRecordTypeName(const ClassSelectorRecordsCompilerConfig& compiler, const QString& fallback) {
    if (const auto title = trimmedId(compiler.sourceTemplateTitle)) return *title;
    if (const auto id = trimmedId(compiler.sourceTemplateId)) return *id;
    return fallback;
}

}  // namespace sk
