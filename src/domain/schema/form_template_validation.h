#pragma once

#include "domain/entities/form_template.h"

#include <QStringList>

namespace sk {

// The problems that stop a template from being saved, in a fixed order; empty when it is valid.
QStringList validateFormTemplate(const FormTemplate& formTemplate);

}  // namespace sk
