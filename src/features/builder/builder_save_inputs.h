#pragma once

#include "application/templates/form_template_error.h"
#include "application/templates/form_template_inputs.h"
#include "core/time/timestamp.h"
#include "domain/entities/form_template.h"
#include "features/builder/form_builder_state.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sk {

class ClassSelectorRecordsCompilerService;

// How the builder's working copy becomes what the template service stores, as plain functions of
// the state: the checks of the basic info inputs, the template that the save validates (never
// stored), and the create and update calls.
namespace builder_save {

// The name check: blank gives titleEmpty, more than 200 characters once trimmed titleTooLong.
std::optional<FormTemplateError> nameProblem(const QString& name);
// The code check, on the text as it stands: empty passes; more than 3 characters gives
// codeTooLong, anything but "A"-"Z", "0"-"9" and "-" once upper-cased codeInvalid.
std::optional<FormTemplateError> codeProblem(const QString& code);

// The code as it is saved: trimmed and upper-cased, none when empty.
std::optional<QString> savedCode(const QString& code);
// The code the info drawer shows: the saved code, else the one made from the name.
QString displayFormCode(const QString& name, const QString& code);

// The template the save checks: the state's values with `fields` (the sanitised list), the
// edited template's id ("validation-preview" for a new form), version 1, not archived, no
// history, the stored band flags, created and updated `now`.
FormTemplate validationTemplate(const FormBuilderState& state, const QList<FormField>& fields,
                                const std::optional<QString>& templateId, const Timestamp& now);
// The calls of a new and of an edited form, with the same values; an edited form's empty
// values travel as clear flags.
CreateFormTemplateInput createInputOf(const FormBuilderState& state, const QList<FormField>& fields);
UpdateFormTemplateInput updateInputOf(const FormBuilderState& state, const QList<FormField>& fields,
                                      const QString& templateId);

// Every current-format Class Selector whose records compiler names a source form that is not
// among the available sources of `templates` (the templates on this device), as the sentence
// the teacher reads. No templates known yet (null), or none at all: nothing.
QStringList recordsCompilerSourceProblems(const QList<FormField>& fields,
                                          const std::vector<FormTemplate>* templates,
                                          const ClassSelectorRecordsCompilerService& compilers);

}  // namespace builder_save
}  // namespace sk
