/*
 * Copies the choices or suggestions a field borrows from a group into the field itself, and lists
 * what keeps already prepared fields from being stored. Both passes go through the fields in order
 * and load a linked group through the same lookup, so they agree on what a usable group is. The
 * first pass gives up at the first bad field with one error code, while the second goes on and
 * collects readable messages. A list without a linked field takes a short path that reads no
 * group.
 */
#include "application/templates/template_field_preparation.h"

#include "domain/schema/choice_sources.h"
#include "domain/schema/field_option_values.h"
#include "domain/schema/field_schema_validation.h"
#include "domain/schema/form_field_sanitizer.h"
#include "domain/schema/group_snapshot_options.h"

#include <algorithm>
#include <optional>

namespace sk {
namespace {

bool hasGroupBackedField(const QList<FormField>& fields) {
    return std::any_of(fields.cbegin(), fields.cend(), isGroupLinkedField);
}

Json itemValuesOf(const Group& group) {
    Json values = Json::array();
    for (const QString& value : group.itemValues()) values.push_back(toJson(value));
    return values;
}

// Why a group-backed field cannot take its group, as the rest of a schema problem; none when the
// group is live and has items (it is then put in `group`).
std::optional<QString> groupProblem(GroupRepository& groups, const FormField& field, Group& group) {
    // The checks run from cheapest to most specific, and `group` is assigned only after the last
    // one, so a caller may use it only when no problem text came back.
    const std::optional<QString> id = linkedGroupSourceIdForField(field);
    if (!id) return QStringLiteral("must reference a Group");
    auto found = groups.getById(*id);
    if (found.isFailure()) return QStringLiteral("references a Group that no longer exists");
    if (found.value().items.isEmpty()) return QStringLiteral("references a Group with no items");
    group = std::move(found.value());
    return std::nullopt;
}

}  // namespace

TemplateFieldPreparation::TemplateFieldPreparation(GroupRepository& groups) : groups_(groups) {}

Result<QList<FormField>, FormTemplateError> TemplateFieldPreparation::prepare(const QList<FormField>& fields) {
    if (!hasGroupBackedField(fields)) {
        const auto sanitized = sanitizeFormFields(fields);
        if (sanitized.isFailure()) return Failure(FormTemplateError::validationFailed);
        return Success(sanitized.value());
    }
    QList<FormField> prepared;
    prepared.reserve(fields.size());
    for (const FormField& field : fields) {
        FormField frozen = field;
        Json resolvedChoices;
        if (isGroupLinkedField(field)) {
            Group group;
            // A returned text means failure; its wording is dropped here because this result
            // carries only an error code.
            if (groupProblem(groups_, field, group)) return Failure(FormTemplateError::validationFailed);
            if (isGroupBackedDropdown(field)) {
                frozen.options = buildGroupSnapshotOptions(field, group);
                resolvedChoices = itemValuesOf(group);
            } else {
                frozen.options = buildTextInputGroupSourceSnapshotOptions(field, group);
            }
        }
        // `resolvedChoices` is still null for a field without a group and for a linked text input;
        // only a dropdown is sanitised against item values, and those come from the same group
        // read as its snapshot.
        const auto sanitized = sanitizeFormField(frozen, resolvedChoices);
        if (sanitized.isFailure()) return Failure(FormTemplateError::validationFailed);
        prepared.append(sanitized.value());
    }
    return Success(std::move(prepared));
}

QStringList TemplateFieldPreparation::problems(const QList<FormField>& prepared) {
    if (!hasGroupBackedField(prepared)) return {};
    QStringList problems;
    for (const FormField& field : prepared) {
        Json resolvedChoices;
        if (isGroupLinkedField(field)) {
            Group group;
            if (const auto problem = groupProblem(groups_, field, group)) {
                problems << QStringLiteral("Field \"%1\" %2").arg(fieldName(field), *problem);
                // Skips the schema check, which would otherwise run without the group's items, so
                // an unusable group yields a single message.
                continue;
            }
            resolvedChoices = itemValuesOf(group);
        }
        problems << validateFormFieldTemplateSchema(field, prepared, resolvedChoices);
    }
    return problems;
}

}  // namespace sk
