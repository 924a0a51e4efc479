/*
 * Sanitises date, time and combined fields in one pass, adding the date keys and the clock key
 * only where the type has that part.
 */
#include "domain/schema/option_sanitizing/option_families.h"
#include "domain/schema/options_builder.h"

namespace sk {

Json sanitizeDateTimeOptions(FormFieldType type, const Json& stored) {
    // Phrased by exclusion, so dateTime passes both tests.
    const bool hasDate = type != FormFieldType::time;
    const bool hasTime = type != FormFieldType::date;
    OptionsBuilder options(stored);
    options.text({"format"});
    if (hasDate) {
        options.dateLanguage("dateLanguage");
        options.text({"minDate", "maxDate"});
    }
    if (hasTime) options.boolean({"use24Hour"});
    options.boolean({"oneLine", "fixedLeft"});
    options.text({"inBetween"});
    options.boolean({"hideIfEmptyInExport"});
    return options.take();
}

}  // namespace sk
