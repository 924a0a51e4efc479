/*
 * Turns a change to the typed configuration into an edit of the options JSON, which does its work
 * on whatever options the card's updater hands it.
 */
#include "ui/field_settings/class_selector/class_selector_config_write.h"

namespace sk {

void writeClassSelectorConfig(const FieldOptionsUpdate& update,
                              std::function<void(ClassSelectorFieldConfig& config)> change, bool rebuild) {
    update(
        [change = std::move(change)](Json& options) {
            ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(options);
            change(config);
            options = config.normalized().toMap();
        },
        rebuild);
}

}  // namespace sk
