#pragma once

#include "domain/entities/form_field.h"
#include "ui/fields/body/shared_form_field_card_args.h"

#include <QList>

#include <functional>

namespace sk {

// The views a builder card's preview shows for Class Selector, Fields List and Statistics fields.
// A statistics field shows its card over the statistics service's sample students, counted in
// the template's fields as `templateFields` answers them at each build. Until their own previews
// are built, the other two are a plain card with the field's number and title.
SharedFormFieldHostViews builderCardHostViews(std::function<QList<FormField>()> templateFields);

}  // namespace sk
