#pragma once

#include "domain/entities/form_field.h"
#include "ui/fields/body/shared_form_field_card_args.h"
#include "ui/fields/field_display_mode.h"

#include <QList>

#include <functional>

namespace sk {

class ClassSelectorRecordsCompilerService;
struct FieldInputEnvironment;

// The views a builder card's preview shows for Class Selector, Fields List and Statistics fields.
// A statistics field shows its card over the statistics service's sample students, counted in
// the template's fields as `templateFields` answers them at each build. A fields list is its
// block in the card's `mode` (builder, or builderPreview while the builder previews the form),
// whose row edits go to `onFieldsListOptionsChanged`; a class selector is its preview over made-up
// students, and made-up compiled records where it compiles saved records, shown by the rules of
// `compilers`. `environment` and `compilers` must outlive the views.
SharedFormFieldHostViews builderCardHostViews(std::function<QList<FormField>()> templateFields,
                                              const FieldInputEnvironment& environment,
                                              const ClassSelectorRecordsCompilerService& compilers,
                                              std::function<FieldDisplayMode()> mode,
                                              std::function<void(const Json&)> onFieldsListOptionsChanged);

}  // namespace sk
