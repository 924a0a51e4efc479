/*
 * Collects the configuration problems of a field as bare phrases and then puts the field's name in
 * front of each. The key check comes first, followed by the checks chosen by type and, for the
 * template variant, those that look at the surrounding fields. The check functions return phrases
 * without a name, and named adds it once at the end.
 */
#include "domain/schema/field_schema_validation.h"

#include "domain/schema/field_checks/field_schema_checks.h"
#include "domain/schema/field_option_keys.h"
#include "domain/schema/field_option_values.h"

namespace sk {
namespace {

// However many keys are unknown, they are joined into one problem. Options that are not a JSON
// object have no keys to test and yield nothing here; the type checks still run on such a field.
QStringList unsupportedKeyProblems(const FormField& field) {
    if (!optionKeysAreChecked(field.type) || !field.options.is_object()) return {};
    const QSet<QString>& accepted = acceptedOptionKeys(field.type);
    QStringList unsupported;
    for (const auto& [key, value] : field.options.items()) {
        const QString name = QString::fromStdString(key);
        if (!accepted.contains(name)) unsupported << name;
    }
    if (unsupported.isEmpty()) return {};
    return {QStringLiteral("has unsupported option keys: ") + unsupported.join(QStringLiteral(", "))};
}

QStringList typeProblems(const FormField& field, const Json& resolvedChoices) {
    // Without a default label, a compiler warning can reveal a new type that has no case. Only the
    // text input, checkbox group, radio group and dropdown checks receive the resolved choices.
    switch (field.type) {
        case FormFieldType::textInput:
            return textInputSchemaProblems(field, resolvedChoices);
        case FormFieldType::number:
            return numberSchemaProblems(field);
        case FormFieldType::toggle:
        case FormFieldType::checkbox:
            return booleanSchemaProblems(field);
        case FormFieldType::checkboxGroup:
            return checkboxGroupSchemaProblems(field, resolvedChoices);
        case FormFieldType::radioGroup:
            return singleChoiceSchemaProblems(field, resolvedChoices);
        case FormFieldType::dropdown:
            return dropdownSchemaProblems(field, resolvedChoices);
        case FormFieldType::date:
        case FormFieldType::time:
        case FormFieldType::dateTime:
            return dateLikeSchemaProblems(field);
        case FormFieldType::rating:
            return ratingSchemaProblems(field);
        case FormFieldType::slider:
            return sliderSchemaProblems(field);
        case FormFieldType::image:
        case FormFieldType::file:
            return attachmentSchemaProblems(field);
        case FormFieldType::fileAndImages:
            return mixedAttachmentSchemaProblems(field);
        case FormFieldType::divider:
            return dividerSchemaProblems(field);
        case FormFieldType::spacer:
            return spacerSchemaProblems(field);
        case FormFieldType::classSelector:
            return classSelectorSchemaProblems(field);
        case FormFieldType::fieldsList:
            return fieldsListSchemaProblems(field);
        case FormFieldType::classesDropdown:
            return defaultValueSchemaProblems(field);
        case FormFieldType::statistics:
            return statisticsSchemaProblems(field);
        case FormFieldType::sectionHeader:
        case FormFieldType::section:
        case FormFieldType::pageBreak:
            break;
    }
    return {};
}

// An empty problem list gives an empty result, which is how a field without findings produces no
// message.
QStringList named(const FormField& field, const QStringList& problems) {
    const QString prefix = QStringLiteral("Field \"") + fieldName(field) + QStringLiteral("\" ");
    QStringList messages;
    messages.reserve(problems.size());
    for (const QString& problem : problems) messages << prefix + problem;
    return messages;
}

}  // namespace

QStringList validateFormFieldSchema(const FormField& field, const Json& resolvedChoices) {
    return named(field, unsupportedKeyProblems(field) + typeProblems(field, resolvedChoices));
}

QStringList validateFormFieldTemplateSchema(const FormField& field, const QList<FormField>& templateFields,
                                            const Json& resolvedChoices) {
    // The first part already carries the field's name, so only the template checks go through
    // named here. Wrapping the whole sum would put the name in front of the earlier messages
    // twice.
    return validateFormFieldSchema(field, resolvedChoices) +
           named(field, recordsCompilerSchemaProblems(field) +
                            statisticsSourceSchemaProblems(field, templateFields));
}

}  // namespace sk
