#pragma once

#include "domain/schema/options_builder.h"

namespace sk {

// The keys of a text input slot, shared by the header and the footer settings: "placeholder",
// "hintText", "textboxName" (texts); "minLength", "maxLength" (integers); "reuse",
// "allowUseGroup" (booleans); the three suggestion source keys (raw); "alphabetsOnly", or
// only without it "numbersOnly" (exact true only); "regexFilterEnabled" (exact true only),
// followed when set by "regexPattern" (text).
void copyTextInputOptions(OptionsBuilder& copier);

}  // namespace sk
