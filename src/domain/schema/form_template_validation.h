#pragma once

#include "domain/entities/form_template.h"

#include <QStringList>

namespace sk {

// The problems that stop a form template from being saved, in this order: title, code, the
// form note, repeated field ids, more than one class selector, repeated field orders, each
// field's schema (field_schema_validation.h), the custom footer's and the custom header's
// runtime fields when enabled, the one-line export height, and conditional fields that name
// no field of the template. Every check runs; empty means the template may be saved.
QStringList validateFormTemplate(const FormTemplate& formTemplate);

}  // namespace sk
