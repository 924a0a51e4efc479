/*
 * Turns a divider's options into four controls and writes each edit back through the update
 * callback the section was built with. The constructor copies that callback into the controls'
 * handlers, then calls refresh and retranslate, which need the controls to exist. Refresh carries
 * the stored alignment and colour into their controls, while the two pixel fields read the options
 * once, when they are made. Retranslate supplies the visible texts, at the end of construction and
 * again on a language change.
 */
#include "ui/field_settings/divider_settings_section.h"

#include "domain/common/number_text.h"
#include "domain/common/text_form.h"
#include "domain/schema/field_color_text.h"
#include "ui/colour/color_values.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/settings_text_field.h"
#include "ui/fields/field_input_environment.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/widgets/colour/app_color_picker_dialog.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

const QString kCenter = QStringLiteral("center");

// A length in pixels: it starts with the stored number and writes every change.
AppTextField* pixelField(const Json& start, const char* key, const FieldOptionsUpdate& update, QWidget* parent) {
    AppTextField* field = makeSettingsTextField(nullptr, false, parent);
    // The stored number goes in before textChanged is connected, so filling the field writes
    // nothing back to the options.
    if (start.contains(key)) field->setText(textForm(start[key]));
    // This is a hint for on-screen keyboards and does not stop letters being typed, so the handler
    // below still parses the text.
    field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The handler keeps the pointer `key`, not a copy of its characters, so callers must pass text
    // that lives as long as the field, such as a literal.
    QObject::connect(field, &AppTextField::textChanged, parent, [update, key](const QString& text) {
        const std::optional<double> value = readRealText(text);
        update(
            [key, value](Json& options) {
                if (value) options[key] = *value;
                else options.erase(key);
            },
            true);
    });
    return field;
}

std::vector<AppAnchorDropdownOption> alignmentChoices() {
    return {{QStringLiteral("left"), DividerSettingsSection::tr("Left")},
            {kCenter, DividerSettingsSection::tr("Center")},
            {QStringLiteral("right"), DividerSettingsSection::tr("Right")}};
}

// A missing key shows as centred, but a stored value that is not a string gives an empty text,
// which matches no choice.
QString shownAlignment(const Json& options) {
    if (!options.contains("alignment")) return kCenter;
    return jsonString(options["alignment"]).value_or(QString());
}

QString colorTitle() { return DividerSettingsSection::tr("Select Color"); }

}  // namespace

QColor shownDividerColor(const Json& options) {
    const QString stored = options.contains("color") ? jsonString(options["color"]).value_or(QString())
                                                     : QStringLiteral("#FFFFFF");
    const std::optional<std::uint32_t> argb = parseFieldColorArgb(stored);
    // fromRgba keeps the alpha part of the parsed colour; a text that does not parse shows white.
    return argb ? QColor::fromRgba(*argb) : QColor(Qt::white);
}

DividerSettingsSection::DividerSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent)
    : FieldSettingsSection(parent),
      length_(pixelField(inputs.options, "length", inputs.onOptionsChanged, this)),
      thickness_(pixelField(inputs.options, "thickness", inputs.onOptionsChanged, this)),
      alignment_(new AppAnchorDropdownField(alignmentChoices(), shownAlignment(inputs.options), {}, this)),
      colorCaption_(dialogText({}, DialogTextStyle::body, this)) {
    const FieldOptionsUpdate update = inputs.onOptionsChanged;
    alignment_->setOnChanged([update](const QVariant& chosen) {
        const QString alignment = chosen.toString();
        update(
            [alignment](Json& options) {
                // An empty choice removes the key, and shownAlignment then reads the options as
                // centred.
                if (alignment.isEmpty()) options.erase("alignment");
                else options["alignment"] = toJson(alignment);
            },
            true);
    });

    AppColorPickerField::Options colorOptions;
    // The title is passed as a function, so the picker asks for it when it opens and gets the
    // language active then.
    colorOptions.title = colorTitle;
    colorOptions.allowNone = false;
    if (const FieldInputEnvironment* environment = inputs.environment) {
        // The desktop seam is captured by reference, so it must outlive the colour field.
        colorOptions.picker = [&desktop = environment->desktop](QWidget* owner, const QColor& start,
                                                              const std::function<QString()>& title) {
            AppColorPickerDialog picker(start, title(), owner);
            // An invalid QColor reports that the dialog was closed without accepting.
            return desktop.runModal(picker) == QDialog::Accepted ? picker.pendingColor() : QColor();
        };
    }
    color_ = new AppColorPickerField(shownDividerColor(inputs.options), std::move(colorOptions), this);
    connect(color_, &AppColorPickerField::colorPicked, this, [update](const QColor& picked) {
        const QString hex = formatColorHex(picked);
        update([hex](Json& options) { options["color"] = toJson(hex); }, true);
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(length_);
    column->addWidget(thickness_);
    column->addWidget(alignment_);
    column->addWidget(colorCaption_);
    column->addWidget(color_);
    refresh(inputs);
    retranslate();
}

void DividerSettingsSection::refresh(const FieldSettingsInputs& inputs) {
    alignment_->setValue(shownAlignment(inputs.options));
    color_->setColor(shownDividerColor(inputs.options));
}

void DividerSettingsSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    FieldSettingsSection::changeEvent(event);
}

void DividerSettingsSection::retranslate() {
    length_->setLabelAndHint(tr("Divider Length"), tr("Width in pixels"));
    thickness_->setLabelAndHint(tr("Divider Thickness"), tr("Height in pixels"));
    // Labels were translated when the list was built, so it is built again; the stored ids stay
    // the same.
    alignment_->setChoices(alignmentChoices());
    alignment_->setOptions({.labelText = tr("Divider Alignment")});
    colorCaption_->setText(colorTitle());
    color_->chooseButton()->setText(colorTitle());
}

}  // namespace sk
