/*
 * Copies the settings of a text input slot key by key, each with the check its kind needs.
 */
#include "domain/entities/text_slot_options.h"

namespace sk {

void copyTextInputOptions(OptionsBuilder& copier) {
    for (const char* key : {"placeholder", "hintText", "textboxName"}) copier.copiedText(key);
    copier.integer({"minLength", "maxLength"});
    copier.exactBoolean("reuse");
    copier.exactBoolean("allowUseGroup");
    for (const char* key :
         {"textSuggestionSourceType", "textSuggestionSourceId", "textSuggestionSourceNameSnapshot"})
        copier.raw(key);
    // The first call's result decides whether the second runs, so the two filters are not both
    // copied.
    if (!copier.exactTrueOnly("alphabetsOnly")) copier.exactTrueOnly("numbersOnly");
    if (copier.exactTrueOnly("regexFilterEnabled")) copier.copiedText("regexPattern");
}

}  // namespace sk
