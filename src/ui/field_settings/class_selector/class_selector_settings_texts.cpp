/*
 * Maps slot types to their translated names and builds the counted text; texts are looked up at
 * each call, so callers ask again after a language change.
 */
#include "ui/field_settings/class_selector/class_selector_settings_texts.h"

namespace sk {

QString ClassSelectorSettingsTexts::slotTypeLabel(ClassSelectorFieldType type) {
    switch (type) {
    case ClassSelectorFieldType::attendance: return tr("Checkboxes");
    case ClassSelectorFieldType::dropdown: return tr("Dropdown");
    case ClassSelectorFieldType::starChoices: return tr("Star Choices");
    case ClassSelectorFieldType::numeric: return tr("Numbers");
    case ClassSelectorFieldType::slider: return tr("Slider / Range");
    case ClassSelectorFieldType::text: return tr("Text");
    case ClassSelectorFieldType::multiCheckbox: return tr("Multi-Checkbox");
    }
    // Reached only by a value outside the enumerators, which gets an empty label.
    return {};
}

QString ClassSelectorSettingsTexts::selectedCount(int count) {
    //: %1 is a number of images or records.
    return tr("%1 selected").arg(count);
}

}  // namespace sk
