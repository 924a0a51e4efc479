/*
 * Three independent decisions for the forms library, each computed from its arguments alone, with
 * no state kept between calls.
 */
#include "state/forms/forms_library_rules.h"

#include "application/compiler/class_selector_records_compiler_service.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <algorithm>

namespace sk {

bool hasMissingRecordTypeSource(const FormTemplate& formTemplate, const QList<FormTemplate>& availableSources,
                                const ClassSelectorRecordsCompilerService& compilers) {
    for (const FormField& field : formTemplate.fields) {
        if (field.type != FormFieldType::classSelector || !isClassSelectorV3Options(field.options)) continue;
        const ClassSelectorRecordsCompilerConfig config = extractClassSelectorFieldConfig(field.options).recordsCompiler;
        // A compiler that names no source has nothing to miss, so only an id or title that fails
        // to resolve below counts.
        if (!config.enabled || (!config.sourceTemplateId && !config.sourceTemplateTitle)) continue;
        if (!compilers.resolveConfiguredSourceTemplate(availableSources, config)) return true;
    }
    return false;
}

// For a pinned A, a deleted B and an open C this gives C; for A and B alone it gives A, so the
// fallback may be pinned or deleted.
std::optional<QString> selectOpenFormTutorialTargetTemplateId(const std::vector<FormTemplate>& templates) {
    if (templates.empty()) return std::nullopt;
    const auto open = std::find_if(templates.begin(), templates.end(), [](const FormTemplate& form) {
        return !form.isPinned && !form.deletedAt;
    });
    return open != templates.end() ? open->id : templates.front().id;
}

std::optional<QString> tableFormResumeClassId(const std::optional<QString>& resume,
                                              const std::optional<QString>& newClassId,
                                              const std::vector<ClassGroup>& classes) {
    // An absent `resume` also differs from "1", so it ends here too.
    if (resume != QStringLiteral("1")) return std::nullopt;
    // Folds an absent id into an empty one, so a single check rejects both.
    const QString classId = newClassId.value_or(QString());
    if (classId.isEmpty()) return std::nullopt;
    const bool known = std::any_of(classes.begin(), classes.end(), [&](const ClassGroup& group) { return group.id == classId; });
    return known ? std::optional<QString>(classId) : std::nullopt;
}

}  // namespace sk
