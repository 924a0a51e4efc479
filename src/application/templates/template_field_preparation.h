#pragma once

#include "application/templates/form_template_error.h"
#include "data/repositories/group_repository.h"
#include "domain/common/result.h"
#include "domain/entities/form_field.h"

#include <QList>
#include <QStringList>

namespace sk {

// Brings a template's fields into their stored form. A field that takes its choices (a dropdown)
// or its suggestions (a text input) from a group is frozen with a snapshot of the live group, so
// a saved template keeps working when the group changes or goes; every field is sanitised.
// Reads the groups afresh on every call; main thread only. The repository must outlive this.
class TemplateFieldPreparation {
public:
    explicit TemplateFieldPreparation(GroupRepository& groups);

    // Without group-backed fields, every field sanitised. Otherwise each field in order: a
    // group-backed one whose group id is missing, whose group is not live or has no items fails
    // the whole preparation with `validationFailed`; a text input gets "allowUseGroup" true and the
    // group's id and name; a dropdown gets the group's snapshot options and is sanitised against
    // its items. A field whose options cannot be read also gives `validationFailed`.
    Result<QList<FormField>, FormTemplateError> prepare(const QList<FormField>& fields);

    // What stops prepared fields from being saved; empty when nothing does, and always empty
    // without group-backed fields (the template's own checks cover those). Otherwise one problem
    // for each group-backed field whose group is missing or empty, and the template schema
    // problems of every other field, group-backed ones checked against their group's items.
    QStringList problems(const QList<FormField>& prepared);

private:
    GroupRepository& groups_;
};

}  // namespace sk
