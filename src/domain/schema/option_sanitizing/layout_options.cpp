/*
 * Sanitises the options of fields that only shape the form, keeping a separate short key list for
 * each type.
 */
#include "domain/schema/layout_sanitizers.h"
#include "domain/schema/option_sanitizing/option_families.h"
#include "domain/schema/options_builder.h"

namespace sk {

Json sanitizeLayoutOptions(FormFieldType type, const Json& stored) {
    OptionsBuilder options(stored);
    switch (type) {
        case FormFieldType::sectionHeader:
            options.boolean({"oneLine", "fixedLeft"});
            options.text({"inBetween"});
            options.boolean({"displayLabelInExport", "displayDescriptionInExport"});
            break;
        case FormFieldType::divider:
            options.text({"style"});
            options.number({"length", "thickness"});
            options.text({"alignment", "color"});
            break;
        case FormFieldType::spacer:
            // Set without a check, so a spacer has a height even when none was stored.
            options.set("height", sanitizeSpacerHeightPx(options.stored("height")));
            break;
        // Types without options of their own end up with an empty map.
        default:
            break;
    }
    return options.take();
}

}  // namespace sk
