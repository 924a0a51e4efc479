/*
 * Works out which class selector fields take a given template as the source of their records
 * compiler, and which of those uses an edited version would break. The public queries load the
 * live templates through templatesWith and hand them to the collect methods, which work on the
 * list alone. Each field's configuration is resolved by the records compiler service against the
 * available sources, so the matching rules stay in one place. A break is found by resolving again
 * over a list in which the edited template stands in for the stored one.
 */
#include "application/templates/form_template_dependency_service.h"

#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <algorithm>
#include <optional>

namespace sk {
namespace {

using Templates = std::vector<FormTemplate>;

// A class selector whose options are not in the V3 layout is passed over, so it never counts as a
// use.
bool isCurrentClassSelector(const FormField& field) {
    return field.type == FormFieldType::classSelector && isClassSelectorV3Options(field.options);
}

ClassSelectorRecordsCompilerConfig compilerOf(const FormField& field) {
    return extractClassSelectorFieldConfig(field.options).recordsCompiler;
}

// The copy keeps the order of the templates, because order decides between sources that share a
// title.
QList<FormTemplate> listOf(const Templates& templates) {
    return QList<FormTemplate>(templates.cbegin(), templates.cend());
}

// The values are given by position and must follow the member order of
// FormTemplateDependencyUsage. Several of them are QString, so swapping two would still compile.
FormTemplateDependencyUsage usageOf(const FormTemplate& user, const FormField& field) {
    const QString label = field.label ? trimUnicode(*field.label) : QString();
    return {user.id, user.title, user.version, user.archived, field.id,
            label.isEmpty() ? QStringLiteral("Class Selector") : label};
}

// Users are looked for in the whole list and not only among the sources, since a template that
// cannot be a source may still use one. The result has one entry per field, so a template with two
// matching selectors appears twice.
FormTemplateDependencyService::Usages usagesOf(const ClassSelectorRecordsCompilerService& compilers,
                                               const Templates& templates, const QList<FormTemplate>& sources,
                                               const QString& sourceId) {
    FormTemplateDependencyService::Usages usages;
    for (const FormTemplate& user : templates) {
        if (user.id == sourceId || user.deletedAt) continue;
        for (const FormField& field : user.fields) {
            if (!isCurrentClassSelector(field)) continue;
            const ClassSelectorRecordsCompilerConfig compiler = compilerOf(field);
            // A compiler that is off, or that names neither an id nor a title, has no configured
            // source to resolve.
            if (!compiler.enabled || (!compiler.sourceTemplateId && !compiler.effectiveSourceTemplateTitle())) continue;
            // The configuration is resolved rather than compared, because a title alone may fit
            // several sources. If A and B are both titled "Visit" and A comes first, a use by that
            // title counts for A and not for B.
            const auto resolved = compilers.resolveConfiguredSourceTemplate(sources, compiler);
            if (resolved && resolved->id == sourceId) usages.push_back(usageOf(user, field));
        }
    }
    return usages;
}

// Whether the use still finds the updated template as its source among the projected templates.
bool stillResolves(const ClassSelectorRecordsCompilerService& compilers,
                   const FormTemplateDependencyUsage& use, const Templates& projected,
                   const QList<FormTemplate>& sources, const QString& updatedId) {
    // A use carries only ids, so the user and its field are looked up again in the projected list.
    // If either is gone, or the field is no longer a current class selector, the use counts as
    // broken.
    const auto user = std::find_if(projected.cbegin(), projected.cend(),
                                   [&](const FormTemplate& each) { return each.id == use.templateId; });
    if (user == projected.cend()) return false;
    const auto field = std::find_if(user->fields.cbegin(), user->fields.cend(),
                                    [&](const FormField& each) { return each.id == use.fieldId; });
    if (field == user->fields.cend() || !isCurrentClassSelector(*field)) return false;
    const auto resolved = compilers.resolveConfiguredSourceTemplate(sources, compilerOf(*field));
    return resolved && resolved->id == updatedId;
}

}  // namespace

FormTemplateDependencyService::FormTemplateDependencyService(
    FormTemplateRepository& templates, const ClassSelectorRecordsCompilerService& compilers)
    : templates_(templates), compilers_(compilers) {}

FormTemplateDependencyService::Usages FormTemplateDependencyService::collectRecordsCompilerSourceUsage(
    const Templates& templates, const FormTemplate& source) const {
    return usagesOf(compilers_, templates, compilers_.availableSourceTemplates(listOf(templates)), source.id);
}

FormTemplateDependencyService::Usages
FormTemplateDependencyService::collectBrokenRecordsCompilerSourceUsageForUpdate(
    const Templates& templates, const FormTemplate& updated, const FormTemplate& stored) const {
    Usages uses = collectRecordsCompilerSourceUsage(templates, stored);
    // With no uses there is nothing to break, and an updated version that cannot be a source
    // breaks them all. In both cases the collected list is already the answer.
    if (uses.empty() || !compilers_.isAvailableSourceTemplate(updated)) return uses;
    // The edited template takes the stored one's place in the list, so ties between equal titles
    // are judged in the same order as before.
    Templates projected = templates;
    for (FormTemplate& each : projected) {
        if (each.id == stored.id) each = updated;
    }
    const QList<FormTemplate> sources = compilers_.availableSourceTemplates(listOf(projected));
    // Uses that still reach the updated template are dropped and the broken ones remain. After a
    // rename from "Visit" to "Survey", a use by id is dropped, while one that knows only the title
    // "Visit" stays.
    std::erase_if(uses, [&](const FormTemplateDependencyUsage& use) {
        return stillResolves(compilers_, use, projected, sources, updated.id);
    });
    return uses;
}

Result<std::pair<Templates, FormTemplate>, RepositoryError> FormTemplateDependencyService::templatesWith(
    const QString& templateId) {
    auto live = templates_.getAllIncludingArchived();
    if (live.isFailure()) return Failure(live.error());
    const auto found = std::find_if(live.value().cbegin(), live.value().cend(),
                                    [&](const FormTemplate& each) { return each.id == templateId; });
    if (found == live.value().cend()) return Failure(RepositoryError(RepositoryError::notFound, "id=" + templateId));
    // The match is copied out while the list is still in place, because the next line moves the
    // list into the result.
    FormTemplate stored = *found;
    return Success(std::pair{std::move(live.value()), std::move(stored)});
}

Result<FormTemplateDependencyService::Usages, RepositoryError>
FormTemplateDependencyService::getRecordsCompilerSourceUsage(const QString& templateId) {
    const auto found = templatesWith(templateId);
    if (found.isFailure()) return Failure(found.error());
    return Success(collectRecordsCompilerSourceUsage(found.value().first, found.value().second));
}

Result<FormTemplateDependencyService::Usages, RepositoryError>
FormTemplateDependencyService::getBrokenRecordsCompilerSourceUsageForUpdate(const FormTemplate& updated,
                                                                          const QString& templateId) {
    const auto found = templatesWith(templateId);
    if (found.isFailure()) return Failure(found.error());
    return Success(collectBrokenRecordsCompilerSourceUsageForUpdate(found.value().first, updated,
                                                                    found.value().second));
}

}  // namespace sk
