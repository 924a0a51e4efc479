#include "ui/field_settings/class_selector/attendance_slot_settings.h"

#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/class_selector/class_selector_settings_texts.h"
#include "ui/field_settings/class_selector/settings_toggle.h"
#include "ui/field_settings/class_selector/slot_settings_rules.h"
#include "ui/field_settings/settings_text_field.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {
namespace {

AppTextField* labelField(const Json& settings, const char* key, const SlotSettingsWrite& write, QWidget* parent) {
    AppTextField* field = makeSettingsTextField(nullptr, false, parent);
    const Json stored = jsonMember(settings, key);
    field->setText(stored.is_null() ? QString() : textForm(stored));
    QObject::connect(field, &AppTextField::textChanged, parent, [write, key](const QString& text) {
        write([key, text](Json& slot) { writeSlotText(slot, key, text); }, false);
    });
    return field;
}

bool defaultIsChecked(const Json& settings) {
    return slotDefaultOf(ClassSelectorFieldType::attendance, settings) == true;
}

}  // namespace

AttendanceSlotSettings::AttendanceSlotSettings(const ClassSelectorFieldConfig& config, SlotSettingsWrite write,
                                               QWidget* parent)
    : SlotSettingsView(parent),
      note_(dialogText({}, DialogTextStyle::small, this)),
      checked_(labelField(config.settings, "checkedLabel", write, this)),
      unchecked_(labelField(config.settings, "uncheckedLabel", write, this)),
      default_(makeSettingsToggle(
          u"check_box_outlined",
          [write] {
              write([](Json& slot) { slot["defaultValue"] = !defaultIsChecked(slot); }, true);
          },
          this)),
      caption_(dialogText({}, DialogTextStyle::small, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(note_);
    auto* labels = new QHBoxLayout;
    labels->setSpacing(12);
    labels->addWidget(checked_, 1);
    labels->addWidget(unchecked_, 1);
    column->addLayout(labels);
    auto* defaults = new QVBoxLayout;
    defaults->setSpacing(4);
    defaults->addWidget(default_, 0, Qt::AlignLeft);
    defaults->addWidget(caption_);
    column->addLayout(defaults);
    retranslate();
    refresh(config);
}

void AttendanceSlotSettings::refresh(const ClassSelectorFieldConfig& config) {
    const bool checked = defaultIsChecked(config.settings);
    showSettingsToggle(*default_, checked);
    caption_->setText(checked ? resolveClassSelectorCheckedLabel(config.settings)
                              : resolveClassSelectorUncheckedLabel(config.settings));
}

void AttendanceSlotSettings::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    SlotSettingsView::changeEvent(event);
}

void AttendanceSlotSettings::retranslate() {
    note_->setText(tr("Stores one checkbox per student. Use Checked Value and Unchecked Value to control the output "
                      "text."));
    checked_->setLabelAndHint(tr("Checked Value"), {});
    unchecked_->setLabelAndHint(tr("Unchecked Value"), {});
    default_->setText(ClassSelectorSettingsTexts::defaultValue());
}

}  // namespace sk
