/*
 * Shows whether a field is required and whether it is hidden in exports when empty, and reports
 * taps on either. The section holds a copy of its inputs, replaced on each refresh, and both tap
 * handlers read that copy at the time of the tap. A tap does not change the toggles here; they
 * show what the next refresh brings. The two free functions hold the rule for reading and flipping
 * the stored hide option.
 */
#include "ui/field_settings/shared_field_toggles.h"

#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>

namespace sk {

bool hideIfEmptyInExportStored(FormFieldType type, const Json& options) {
    if (!options.is_object()) return false;
    const auto isTrue = [&options](const char* key) {
        const auto found = options.find(key);
        // Only a JSON true counts; the number 1 or the text "true" reads as off.
        return found != options.end() && *found == true;
    };
    return isTrue("hideIfEmptyInExport") || (type == FormFieldType::image && isTrue("hideWhenNoAttachmentsInExport"));
}

void flipHideIfEmptyInExport(FormFieldType type, Json& options) {
    // Taken before anything is written, as it depends on both keys. An image field with just
    // "hideWhenNoAttachmentsInExport" true reads as on, so next is false and goes into both keys;
    // left alone, the second key would keep the state on.
    const bool next = !hideIfEmptyInExportStored(type, options);
    if (!options.is_object()) options = Json::object();
    options["hideIfEmptyInExport"] = next;
    if (type == FormFieldType::image) options["hideWhenNoAttachmentsInExport"] = next;
}

SharedFieldToggles::SharedFieldToggles(const FieldSettingsInputs& inputs, QWidget* parent)
    : FieldSettingsSection(parent), inputs_(inputs) {
    const QColor muted = palette().color(QPalette::PlaceholderText);
    required_ = new ToggleTextButton(materialIcon(u"check_circle", muted), {}, {}, this);
    hideIfEmpty_ = new ToggleTextButton(materialIcon(u"visibility_off", muted), {}, {}, this);
    for (ToggleTextButton* toggle : {required_, hideIfEmpty_}) toggle->setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(required_);
    row->addWidget(hideIfEmpty_);
    row->addStretch(1);
    connect(required_, &QAbstractButton::clicked, this, [this] {
        if (inputs_.onRequiredChanged) inputs_.onRequiredChanged(!inputs_.isRequired);
    });
    connect(hideIfEmpty_, &QAbstractButton::clicked, this, [this] {
        // The type is copied out so that the update does not depend on this section still being
        // there when it runs.
        const FormFieldType type = inputs_.field.type;
        inputs_.onOptionsChanged([type](Json& options) { flipHideIfEmptyInExport(type, options); }, false);
    });
    refresh(inputs);
}

void SharedFieldToggles::refresh(const FieldSettingsInputs& inputs) {
    // Comes first, since the lines below and retranslate read the copy.
    inputs_ = inputs;
    required_->setSelected(inputs_.isRequired);
    // Shown as off while required even if true is stored; the options are not touched.
    hideIfEmpty_->setSelected(!inputs_.isRequired && hideIfEmptyInExportStored(inputs_.field.type, inputs_.options));
    hideIfEmpty_->setEnabled(!inputs_.isRequired);
    // Needed on every refresh, not just on a language change, because the label and the tooltip
    // depend on isRequired.
    retranslate();
}

void SharedFieldToggles::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    FieldSettingsSection::changeEvent(event);
}

void SharedFieldToggles::retranslate() {
    required_->setText(inputs_.isRequired ? tr("Required") : tr("Not required"));
    hideIfEmpty_->setText(tr("Hide if Empty in Export"));
    hideIfEmpty_->setToolTip(
        inputs_.isRequired
            ? tr("Required fields always stay visible in export. Turn off Required to enable this option.")
            : tr("When enabled, this field is omitted from exports only if it is empty in every exported record."));
}

}  // namespace sk
