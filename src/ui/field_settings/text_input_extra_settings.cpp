/*
 * Stacks three text inputs, each tied to a controller the caller supplies, and sets their words
 * again when the language changes. The chosen order decides only whether the hint and default pair
 * stands above or below the name; the inputs and their bindings are the same in both.
 */
#include "ui/field_settings/text_input_extra_settings.h"

#include "ui/field_settings/settings_text_field.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sk {

TextInputExtraSettings::TextInputExtraSettings(SettingsTextController& textboxName, SettingsTextController& hintText,
                                               SettingsTextController& defaultText, QWidget* parent,
                                               Order order)
    : QWidget(parent),
      textboxName_(makeSettingsTextField(&textboxName, false, this)),
      hintText_(makeSettingsTextField(&hintText, false, this)),
      defaultText_(makeSettingsTextField(&defaultText, false, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QHBoxLayout* hints = settingsFieldPair(hintText_, defaultText_);
    // Qt tabs in the order of creation, here name, hint, default. Moving the name behind the
    // default text gives hint, default, name; with the name first the creation order already fits.
    if (order == Order::hintsFirst) {
        column->addLayout(hints);
        // Tab follows what the teacher sees.
        setTabOrder(defaultText_->input(), textboxName_->input());
    }
    column->addWidget(textboxName_);
    if (order == Order::nameFirst) column->addLayout(hints);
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
