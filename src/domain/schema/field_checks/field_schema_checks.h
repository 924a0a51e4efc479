#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"

#include <QStringList>

namespace sk {

// The configuration checks of each field type family. Each gives the bodies of its messages in
// the order the checks run ("has min greater than max"); the schema validation puts the
// field's name in front. `resolvedChoices` is the current item list of the group behind a
// group-backed field, or null when the caller has none.

QStringList textInputSchemaProblems(const FormField& field, const Json& resolvedChoices);
QStringList numberSchemaProblems(const FormField& field);
// Only when "regexFilterEnabled" is the boolean true: a missing or unusable pattern.
QStringList regexSchemaProblems(const FormField& field);

QStringList booleanSchemaProblems(const FormField& field);  // toggle, checkbox
QStringList checkboxGroupSchemaProblems(const FormField& field, const Json& resolvedChoices);
QStringList singleChoiceSchemaProblems(const FormField& field, const Json& resolvedChoices);  // radio group
QStringList dropdownSchemaProblems(const FormField& field, const Json& resolvedChoices);

QStringList dateLikeSchemaProblems(const FormField& field);  // date, time, dateTime
QStringList ratingSchemaProblems(const FormField& field);
QStringList sliderSchemaProblems(const FormField& field);

QStringList attachmentSchemaProblems(const FormField& field);       // image, file
QStringList mixedAttachmentSchemaProblems(const FormField& field);  // fileAndImages

QStringList dividerSchemaProblems(const FormField& field);
QStringList spacerSchemaProblems(const FormField& field);

QStringList classSelectorSchemaProblems(const FormField& field);
QStringList fieldsListSchemaProblems(const FormField& field);
// The records compiler of a current-layout class selector needs a source form and, with a
// custom label, a connected label field.
QStringList recordsCompilerSchemaProblems(const FormField& field);

// An unreadable configuration, then repeated or keyless breakdown rows.
QStringList statisticsSchemaProblems(const FormField& field);
// A statistics field needs a source among the template's fields that offers a countable slot
// type; empty for every other field.
QStringList statisticsSourceSchemaProblems(const FormField& field, const QList<FormField>& templateFields);

// The field's default value, when it has one, refused as a submitted value would be.
QStringList defaultValueSchemaProblems(const FormField& field, const Json& resolvedChoices = Json());
// A slider's "initialValue", when present, refused as a submitted value would be.
QStringList sliderInitialValueProblems(const FormField& field);

// The repeated texts of a stored choice list (trimmed text forms, blanks skipped), each once, in
// the order in which each was first repeated; empty for anything but a list.
QStringList duplicateNormalizedChoices(const Json& value);

// The extensions of a stored list: trimmed, lower-cased, the first "." removed, kept when
// non-empty and only of a-z and 0-9, without repeats, in order; empty for anything but a list.
QStringList normalizedExtensions(const Json& value);

// False for none and for a blank text; otherwise whether the colour does not read.
bool hasInvalidClassSelectorColorValue(const Json& value);

}  // namespace sk
