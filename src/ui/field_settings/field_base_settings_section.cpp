/*
 * Places the label and description inputs in one column, each bound to a controller passed in, and
 * sets their captions at construction and again on each language change.
 */
#include "ui/field_settings/field_base_settings_section.h"

#include "ui/field_settings/settings_text_field.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QVBoxLayout>

namespace sk {

FieldBaseSettingsSection::FieldBaseSettingsSection(SettingsTextController& label, SettingsTextController& description,
                                                   QWidget* parent)
    : QWidget(parent),
      label_(makeSettingsTextField(&label, false, this)),
      description_(makeSettingsTextField(&description, true, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(label_);
    column->addWidget(description_);
    retranslate();
}

void FieldBaseSettingsSection::setShown(bool showLabel, bool showDescription) {
    label_->setVisible(showLabel);
    description_->setVisible(showDescription);
    // Hiding the whole section when neither input is asked for keeps the surrounding layout from
    // reserving an empty place and its spacing.
    setVisible(showLabel || showDescription);
}

void FieldBaseSettingsSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void FieldBaseSettingsSection::retranslate() {
    // "Label" and the description's hint read the same in both languages.
    label_->setLabelAndHint(QStringLiteral("Label"), QStringLiteral("Label"));
    description_->setLabelAndHint(tr("Description"), QStringLiteral("Description"));
}

}  // namespace sk
