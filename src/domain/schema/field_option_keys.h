#pragma once

#include "domain/entities/form_field_type.h"

#include <QSet>
#include <QString>

namespace sk {

// The option keys a field of each type may carry: those the option sanitiser writes and those
// it accepts but drops (older and header-subtitle keys). Any other key is reported by the schema
// validation as unsupported.

// False for the class selector and the fields list, whose options are their configuration's
// own map and are not checked key by key.
bool optionKeysAreChecked(FormFieldType type);

// The accepted keys of the type; empty for the two unchecked types, a section and a page break.
const QSet<QString>& acceptedOptionKeys(FormFieldType type);

}  // namespace sk
