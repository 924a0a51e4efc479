#pragma once

#include "domain/schema/class_selector/class_selector_config.h"
#include "ui/field_settings/field_settings_section.h"

#include <functional>

namespace sk {

// The one write of a Class Selector's current-layout settings: inside the card's option update,
// the configuration is read from the options as they stand then (the default configuration for
// options in no known layout), `change` is made on it, and the whole options map is replaced by
// the normalised configuration's map ("version" 3; keys of no other layout survive).
void writeClassSelectorConfig(const FieldOptionsUpdate& update,
                              std::function<void(ClassSelectorFieldConfig& config)> change, bool rebuild);

}  // namespace sk
