#pragma once

#include "ui/fields/body/shared_form_field_card_args.h"

namespace sk {

// The views a builder card's preview shows for Class Selector, Fields List and Statistics fields.
// Until their own previews are built, each is a plain card with the field's number and title.
SharedFormFieldHostViews builderCardHostViews();

}  // namespace sk
