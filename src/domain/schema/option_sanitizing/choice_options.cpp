/*
 * Sanitises the options of fields that offer choices: checkbox and radio groups, dropdowns and
 * class dropdowns. The public function builds one OptionsBuilder and passes it to the function for
 * the type, which writes the known keys in a fixed order and takes the map out. Only the plain
 * dropdown has to settle first where its choices come from.
 */
#include "domain/common/option_readers.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/option_sanitizing/option_families.h"
#include "domain/schema/options_builder.h"

namespace sk {
namespace {

// A dropdown takes its choices either from a group or from its own list, never both: the keys
// of the other source are dropped so that a stale list cannot come back.
void writeDropdownSource(OptionsBuilder& options) {
    // Whatever does not normalise to "group" counts as the field's own list, and then no source
    // type is written at all.
    const QString source = normalizeChoiceSourceType(trimmedString(options.stored("optionSourceType")));
    if (source != QLatin1String("group")) {
        // Written even when nothing usable is stored, so a dropdown without a group source has at
        // least an empty list.
        options.choices("choices");
        return;
    }
    options.set("optionSourceType", toJson(source));
    options.text({"optionSourceId", "optionSourceNameSnapshot"});
    options.integer({"optionSourceVersionSnapshot"});
    // In contrast to "choices", an empty snapshot is left out.
    Json snapshot = choiceListJson(options.stored("optionSourceItemsSnapshot"));
    if (!snapshot.empty()) options.set("optionSourceItemsSnapshot", std::move(snapshot));
}

Json checkboxGroupOptions(OptionsBuilder& options) {
    options.choices("choices");
    options.integer({"minSelections", "maxSelections"});
    options.boolean({"tagStyle", "oneColumn", "hideIfEmptyInExport"});
    return options.take();
}

Json radioGroupOptions(OptionsBuilder& options) {
    options.choices("choices");
    options.boolean({"tagStyle", "oneColumn", "hideIfEmptyInExport"});
    return options.take();
}

Json dropdownOptions(OptionsBuilder& options) {
    writeDropdownSource(options);
    options.text({"dropdownHint"});
    options.boolean({"firstOptionDefault", "oneLine", "fixedLeft"});
    options.text({"inBetween"});
    options.boolean({"multiChoice", "reuse"});
    // Kept untrimmed, unlike "inBetween" above, so a separator of one space survives.
    options.separator("separator");
    options.boolean({"searchable", "hideIfEmptyInExport"});
    return options.take();
}

Json classesDropdownOptions(OptionsBuilder& options) {
    options.text({"dropdownHint"});
    options.boolean({"firstOptionDefault", "linkToClassSelector", "oneLine", "fixedLeft"});
    options.text({"inBetween"});
    options.boolean({"multiChoice", "reuse"});
    options.separator("separator");
    options.boolean({"hideIfEmptyInExport"});
    return options.take();
}

}  // namespace

Json sanitizeChoiceOptions(FormFieldType type, const Json& stored) {
    OptionsBuilder options(stored);
    switch (type) {
        case FormFieldType::checkboxGroup:
            return checkboxGroupOptions(options);
        case FormFieldType::radioGroup:
            return radioGroupOptions(options);
        case FormFieldType::dropdown:
            return dropdownOptions(options);
        // Takes classesDropdown, and would take any other type passed in by mistake.
        default:
            return classesDropdownOptions(options);
    }
}

}  // namespace sk
