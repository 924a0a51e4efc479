/*
 * Sanitises the options of text inputs and number fields. Both write their keys through one
 * builder in a fixed order; the text input also decides whether its suggestion source may stay and
 * which character filter applies. That decision reads a flag from the result, so the order of the
 * calls matters there beyond the order of the keys.
 */
#include "domain/common/option_readers.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/option_sanitizing/option_families.h"
#include "domain/schema/options_builder.h"

namespace sk {
namespace {

// A text input offers suggestions from a source only while it allows one; a group source
// without a group id is no source.
void writeSuggestionSource(OptionsBuilder& options) {
    // Looks at the written flag, not the stored one, so a stored text "true" counts here as well.
    // The caller must have written "allowUseGroup" first; otherwise no source would ever be kept.
    const Json& allowed = options.written("allowUseGroup");
    if (!allowed.is_boolean() || !allowed.get<bool>()) return;
    const std::optional<QString> type =
        normalizeTextInputSuggestionSourceType(trimmedString(options.stored("textSuggestionSourceType")));
    // Classes need no id, so a stored one is not copied.
    if (type == QLatin1String("classes")) {
        options.set("textSuggestionSourceType", toJson(*type));
        options.text({"textSuggestionSourceNameSnapshot"});
    } else if (type == QLatin1String("group")) {
        const std::optional<QString> id = trimmedString(options.stored("textSuggestionSourceId"));
        // Leaves before the type is written, so a "group" type never stands in the result without
        // its id.
        if (!id) return;
        options.set("textSuggestionSourceType", toJson(*type));
        options.set("textSuggestionSourceId", toJson(*id));
        options.text({"textSuggestionSourceNameSnapshot"});
    }
}

}  // namespace

Json sanitizeTextInputOptions(const Json& stored) {
    OptionsBuilder options(stored);
    options.text({"placeholder", "hintText", "textboxName"});
    options.boolean({"allowUseGroup"});
    writeSuggestionSource(options);
    options.integer({"minLength", "maxLength"});
    options.boolean({"multiline", "oneLine", "fixedLeft"});
    options.text({"inBetween"});
    options.boolean({"reuse"});
    // The two character filters exclude each other; letters win.
    if (!options.trueOnly("alphabetsOnly")) options.trueOnly("numbersOnly");
    // The pattern below is copied whether or not this flag is set, so switching the filter off
    // does not lose it.
    options.trueOnly("regexFilterEnabled");
    options.text({"regexPattern"});
    options.boolean({"hideIfEmptyInExport"});
    return options.take();
}

Json sanitizeNumberOptions(const Json& stored) {
    OptionsBuilder options(stored);
    options.text({"placeholder", "hintText", "textboxName"});
    options.number({"min", "max", "step"});
    // Here the filter flag is an ordinary boolean, so a stored false is kept, where the text input
    // would leave the key out.
    options.boolean({"noDecimals", "wholeNumbersOnly", "noNegative", "reuse", "regexFilterEnabled"});
    options.text({"regexPattern"});
    options.boolean({"hideIfEmptyInExport"});
    return options.take();
}

}  // namespace sk
