/*
 * Hosts one of two settings views and swaps them on refresh by the layout the options are in. The
 * outgoing view is deleted before the other is made, so a change of layout in either direction
 * leaves one view in the column.
 */
#include "ui/field_settings/class_selector/class_selector_settings_section.h"

#include "domain/schema/class_selector/class_selector_config.h"
#include "ui/field_settings/class_selector/class_selector_v3_settings.h"
#include "ui/field_settings/class_selector/legacy_class_selector_settings.h"

#include <QVBoxLayout>

namespace sk {

ClassSelectorSettingsSection::ClassSelectorSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent)
    : FieldSettingsSection(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    refresh(inputs);
}

void ClassSelectorSettingsSection::refresh(const FieldSettingsInputs& inputs) {
    inputs_ = inputs;
    const bool legacy = isLegacyClassSelectorOptions(inputs_.options);
    if (legacy) {
        delete current_;
        current_ = nullptr;
        if (!legacy_) {
            legacy_ = new LegacyClassSelectorSettings(inputs_.onOptionsChanged, this);
            layout()->addWidget(legacy_);
        }
        legacy_->refresh(inputs_.options);
        return;
    }
    delete legacy_;
    legacy_ = nullptr;
    const ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(inputs_.options);
    if (!current_) {
        current_ = new ClassSelectorV3Settings(inputs_.onOptionsChanged, inputs_.environment, config, this);
        layout()->addWidget(current_);
        // The view's constructor has already shown config, so a new one needs no refresh; the
        // older layout's view is given its options through refresh() alone.
        return;
    }
    current_->refresh(config);
}

}  // namespace sk
