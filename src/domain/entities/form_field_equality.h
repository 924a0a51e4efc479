#pragma once

#include "domain/entities/form_field.h"

namespace sk {

// Whether the two are equal (as FormField's operator==) but perhaps for their order: a field that
// only moved in its template.
bool sameFieldApartFromOrder(const FormField& a, const FormField& b);

}  // namespace sk
