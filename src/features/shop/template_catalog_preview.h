#pragma once

#include "application/catalog/template_catalog_entry.h"
#include "domain/entities/form_template.h"

#include <QList>

#include <optional>

namespace sk {

// A catalog field as a form field: its type by name (a text input for a name no type has), its
// requiredness as stored or else by the legacy rule of its flag and type, no legacy flag.
FormField catalogFieldToFormField(const TemplateCatalogSourceField& source);
// The entry's fields as form fields, by their order.
QList<FormField> catalogPreviewFields(const TemplateCatalogEntry& entry);
// The template the preview shows: never stored, version 1, with the entry's code and colour, its
// dates, author and revisions, and neither header nor footer.
FormTemplate catalogPreviewTemplate(const TemplateCatalogEntry& entry, const QList<FormField>& fields);
// A field's sample value: its default value, else an empty list for the types that hold lists
// (checkbox groups, images, files), else none.
std::optional<Json> previewValueForField(const FormField& field);

}  // namespace sk
