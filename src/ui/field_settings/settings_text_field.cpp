/*
 * Builds the text fields that settings sections share, bound to a controller when one is given,
 * and the row that sets two of them side by side.
 */
#include "ui/field_settings/settings_text_field.h"

#include "ui/field_settings/settings_text_controller.h"
#include "ui/widgets/text/app_text_field.h"

#include <QHBoxLayout>

namespace sk {

AppTextField* makeSettingsTextField(SettingsTextController* controller, bool multiLine, QWidget* parent) {
    AppTextField::Options options;
    options.decoration.outlined = true;
    if (controller) options.initialValue = controller->text();
    if (multiLine) options.maxLines = 3;
    auto* field = new AppTextField(std::move(options), parent);
    // Enter leaves single-line fields only; in a multi-line one it has to stay available for line
    // breaks.
    if (controller) bindSettingsTextField(*field, *controller, !multiLine);
    return field;
}

QHBoxLayout* settingsFieldPair(QWidget* start, QWidget* end) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(start, 1);
    row->addWidget(end, 1);
    return row;
}

}  // namespace sk
