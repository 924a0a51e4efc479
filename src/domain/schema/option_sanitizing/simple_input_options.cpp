/*
 * Sanitises toggles, checkboxes, ratings and sliders, whose options need no rule that spans
 * several keys. The type picks the keys, and the builder drops each value it cannot read.
 */
#include "domain/schema/option_sanitizing/option_families.h"
#include "domain/schema/options_builder.h"

namespace sk {

Json sanitizeSimpleInputOptions(FormFieldType type, const Json& stored) {
    OptionsBuilder options(stored);
    switch (type) {
        case FormFieldType::toggle:
            options.text({"toggleName"});
            break;
        case FormFieldType::checkbox:
            options.text({"checkedLabel", "uncheckedLabel"});
            break;
        case FormFieldType::rating:
            // The maximum is clamped where it is read, so a stored value outside 2..10 is kept.
            options.integer({"maxRating", "maxStars"});
            options.text({"icon"});
            options.boolean({"reuse", "hideIfEmptyInExport"});
            break;
        case FormFieldType::slider:
            // Bounds and step may be fractions, while the divisions are a count and lose any
            // fraction: 4.7 becomes 4.
            options.number({"min", "max", "step"});
            options.integer({"divisions"});
            options.boolean({"showLabels"});
            options.number({"initialValue"});
            options.boolean({"reuse", "hideIfEmptyInExport"});
            break;
        // Other types get an empty map, not an error.
        default:
            break;
    }
    return options.take();
}

}  // namespace sk
