#pragma once

#include "domain/entities/form_template.h"

#include <QList>
#include <QString>

#include <optional>

namespace sk::test {

// Fields that connect a template to groups and to other templates, and templates made of them.

inline FormField groupDropdown(const QString& groupId, std::optional<QString> label = std::nullopt) {
    FormField field;
    field.id = "dropdown-" + groupId;
    field.type = FormFieldType::dropdown;
    field.label = std::move(label);
    field.options = Json{{"optionSourceType", "group"}, {"optionSourceId", groupId.toStdString()}};
    return field;
}

inline FormField groupSuggestions(const QString& groupId, std::optional<QString> label = std::nullopt) {
    FormField field;
    field.id = "text-" + groupId;
    field.type = FormFieldType::textInput;
    field.label = std::move(label);
    field.options = Json{{"allowUseGroup", true},
                         {"textSuggestionSourceType", "group"},
                         {"textSuggestionSourceId", groupId.toStdString()}};
    return field;
}

// A class selector that compiles the records of the source template, named by id.
inline FormField recordsCompiler(const QString& sourceTemplateId) {
    FormField field;
    field.id = "compiler-" + sourceTemplateId;
    field.type = FormFieldType::classSelector;
    field.options = Json{{"version", 3},
                         {"fieldType", "attendance"},
                         {"recordsCompiler", {{"enabled", true}, {"sourceTemplateId", sourceTemplateId.toStdString()}}}};
    return field;
}

// A valid template with the fields in their order, created (and updated) at the given millisecond.
inline FormTemplate templateWith(const QString& id, QList<FormField> fields, std::int64_t createdAtMs = 0) {
    FormTemplate formTemplate;
    formTemplate.id = id;
    formTemplate.title = "Form " + id;
    for (qsizetype index = 0; index < fields.size(); ++index) fields[index].order = index;
    formTemplate.fields = std::move(fields);
    formTemplate.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000 + createdAtMs * 1000);
    formTemplate.updatedAt = formTemplate.createdAt;
    return formTemplate;
}

}  // namespace sk::test
