#include "ui/field_settings/boolean_field_settings.h"

#include "ui/field_settings/settings_text_field.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QVBoxLayout>

namespace sk {

BooleanFieldSettings::BooleanFieldSettings(const FieldSettingsInputs& inputs, SettingsTextController& name,
                                           NameTexts nameTexts, QWidget* parent)
    : FieldSettingsSection(parent),
      inputs_(inputs),
      nameTexts_(std::move(nameTexts)),
      name_(makeSettingsTextField(&name, false, this)),
      default_(new ToggleTextButton(materialIcon(u"check_circle", palette().color(QPalette::PlaceholderText)), {}, {},
                                    this)) {
    default_->setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(name_);
    column->addWidget(default_, 0, Qt::AlignLeft);
    connect(default_, &QAbstractButton::clicked, this, [this] {
        if (inputs_.onDefaultValueChanged) inputs_.onDefaultValueChanged(!defaultIsTrue());
    });
    refresh(inputs);
}

void BooleanFieldSettings::refresh(const FieldSettingsInputs& inputs) {
    inputs_ = inputs;
    default_->setSelected(defaultIsTrue());
    retranslate();
}

bool BooleanFieldSettings::defaultIsTrue() const {
    return inputs_.field.defaultValue && *inputs_.field.defaultValue == true;
}

void BooleanFieldSettings::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    FieldSettingsSection::changeEvent(event);
}

void BooleanFieldSettings::retranslate() {
    const auto [label, hint] = nameTexts_();
    name_->setLabelAndHint(label, hint);
    default_->setText(tr("Default is true"));
}

BooleanFieldSettings* makeToggleFieldSettings(const FieldSettingsInputs& inputs, QWidget* parent) {
    return new BooleanFieldSettings(
        inputs, *inputs.controllers.toggleName,
        [] {
            return std::pair(BooleanFieldSettings::tr("Toggle Name"),
                             BooleanFieldSettings::tr("Text that appears left of the switch (optional)"));
        },
        parent);
}

BooleanFieldSettings* makeCheckboxFieldSettings(const FieldSettingsInputs& inputs, QWidget* parent) {
    return new BooleanFieldSettings(
        inputs, *inputs.controllers.checkboxName,
        [] {
            return std::pair(BooleanFieldSettings::tr("Checkbox Name"),
                             BooleanFieldSettings::tr("Text that appears beside the box (optional)"));
        },
        parent);
}

}  // namespace sk
