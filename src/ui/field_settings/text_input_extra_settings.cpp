#include "ui/field_settings/text_input_extra_settings.h"

#include "ui/field_settings/settings_text_field.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sk {

TextInputExtraSettings::TextInputExtraSettings(SettingsTextController& textboxName, SettingsTextController& hintText,
                                               SettingsTextController& defaultText, QWidget* parent)
    : QWidget(parent),
      textboxName_(makeSettingsTextField(&textboxName, false, this)),
      hintText_(makeSettingsTextField(&hintText, false, this)),
      defaultText_(makeSettingsTextField(&defaultText, false, this)) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(hintText_, 1);
    row->addWidget(defaultText_, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(textboxName_);
    column->addLayout(row);
    retranslate();
}

void TextInputExtraSettings::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void TextInputExtraSettings::retranslate() {
    textboxName_->setLabelAndHint(tr("Textbox Name"), tr("Internal name for the textbox (optional)"));
    hintText_->setLabelAndHint(tr("Hint Text"), tr("Text shown inside the textbox when it's focused"));
    defaultText_->setLabelAndHint(tr("Default text"), tr("Value that will be prefilled in an empty text box"));
}

}  // namespace sk
