#include "domain/schema/field_checks/field_schema_checks.h"
#include "domain/schema/field_value_validation.h"

namespace sk {
namespace {

// A value the designer stored for the field, checked as if a user had submitted it, so that a
// form never starts with an answer it would refuse.
QStringList submittedValueProblems(const FormField& field, const Json& value, const Json& resolvedChoices,
                                   const QString& lead) {
    if (value.is_null()) return {};
    const std::optional<QString> message = validateFormFieldSubmissionValue(field, value, resolvedChoices);
    if (!message) return {};
    return {lead + *message};
}

}  // namespace

QStringList defaultValueSchemaProblems(const FormField& field, const Json& resolvedChoices) {
    return submittedValueProblems(field, field.defaultValue.value_or(Json()), resolvedChoices,
                                  QStringLiteral("default value is invalid: "));
}

QStringList sliderInitialValueProblems(const FormField& field) {
    return submittedValueProblems(field, field.option("initialValue"), Json(),
                                  QStringLiteral("initial value is invalid: "));
}

}  // namespace sk
