#pragma once

#include "borvstore/box/box.h"
#include "data/models/form_template_model.h"

namespace sk {

// Number fields once kept their "no decimals" switch under "wholeNumbersOnly". Rewrites every
// stored template (soft-deleted ones too) whose fields still hold that key, with the value moved
// to "noDecimals", and logs each one. Fields whose options are not a JSON object stay as they
// are. Runs at every start; once no field holds the old key it writes nothing. A failure stops
// the walk with a log line; what was rewritten before it stays rewritten.
void migrateWholeNumbersOnlyOption(borv::Box<FormTemplateModel>& box);

}  // namespace sk
