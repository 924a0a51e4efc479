/*
 * Provides the display-only widgets for flag, text, number and date or time fields. Each class
 * creates its child widgets in the constructor and fills them from args(), then does so again when
 * argsUpdated arrives. Flags and dates go through refresh(), which only sets values, while the
 * text view may replace its control through build(). The helpers at the top settle which text or
 * title is shown when options or values are missing.
 */
#include "ui/fields/legacy/read_only_inputs.h"

#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/text/field_value_format.h"
#include "ui/colour/scheme_colors.h"
#include "ui/fields/legacy/outlined_value_box.h"
#include "ui/widgets/buttons/switch_button.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/app_text_field.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {
namespace {

bool isOn(const std::optional<Json>& value) { return value && isTrueBoolean(*value); }

// A toggle without a usable "toggleName" gets an empty title and does not fall back on the field's
// label. A checkbox does: with no "checkedLabel" and the label " Agree " it shows "Agree".
QString flagTitle(const FormField& field) {
    if (field.type == FormFieldType::toggle) return trimmedString(field.option("toggleName")).value_or(QString());
    if (std::optional<QString> checked = trimmedString(field.option("checkedLabel"))) return *checked;
    return field.label.value_or(QString()).trimmed();
}

// A stored JSON null counts as no value, just like an absent one.
bool hasValue(const std::optional<Json>& value) { return value && !value->is_null(); }

QString shownText(const FieldInputArgs& args) {
    if (hasValue(args.value)) return textForm(*args.value);
    // Only a text field shows its placeholder as if it were content; an empty number field stays
    // blank.
    if (args.field.type != FormFieldType::textInput) return {};
    const Json& placeholder = args.field.option("placeholder");
    return placeholder.is_null() ? QString() : textForm(placeholder);
}

QVBoxLayout* bareColumn(QWidget* widget) {
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

}  // namespace

FieldFlagInput::FieldFlagInput(FieldInputArgs args, const QString& key, QWidget* parent)
    : FieldInput(std::move(args), key, parent), title_(new QLabel(this)) {
    // Both controls are QAbstractButtons, so refresh() can set the state and the accessible name
    // without knowing which one was made.
    if (this->args().field.type == FormFieldType::toggle) control_ = new SwitchButton(QString(), this);
    else control_ = new QCheckBox(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(title_);
    row->addWidget(control_);
    row->addStretch(1);
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    control_->setEnabled(false);
    refresh();
}

void FieldFlagInput::argsUpdated(const FieldInputArgs&) { refresh(); }

void FieldFlagInput::refresh() {
    const QString title = flagTitle(args().field);
    title_->setText(title);
    // A hidden label takes no room in the row, so the 8 px spacing goes with it and the control
    // starts at the left edge.
    title_->setVisible(!title.isEmpty());
    control_->setAccessibleName(title);
    control_->setChecked(isOn(args().value));
}

FieldReadOnlyTextInput::FieldReadOnlyTextInput(FieldInputArgs args, const QString& key, QWidget* parent)
    : FieldInput(std::move(args), key, parent) {
    // The column must exist before build(), which adds the control to layout().
    bareColumn(this);
    build();
}

void FieldReadOnlyTextInput::build() {
    // Null on the first call, where delete does nothing. Later the old control goes first, leaving
    // one in the column; a pointer from control() does not outlive a rebuild.
    delete control_;
    const FormField& field = args().field;
    const bool isText = field.type == FormFieldType::textInput;
    AppTextField::Options options;
    options.initialValue = shownText(args());
    options.decoration = outlinedInputDecoration(field);
    if (isText) options.decoration.hintText = trimmedString(field.option("hintText")).value_or(QString());
    // Only the JSON boolean true gives three lines; the string "true" still gives one.
    options.maxLines = isText && field.option("multiline") == Json(true) ? 3 : 1;
    options.inputMethodHints = isText ? Qt::ImhNone : Qt::ImhFormattedNumbersOnly;
    options.readOnly = true;
    control_ = new AppTextField(std::move(options), this);
    control_->setObjectName(field.id + (isText ? QStringLiteral("-text-readonly") : QStringLiteral("-number-readonly")));
    layout()->addWidget(control_);
}

void FieldReadOnlyTextInput::argsUpdated(const FieldInputArgs& previous) {
    // Decoration, line count and object name are set when the control is made, so a changed field
    // needs a new one. A changed value only needs new text, and the control stays.
    if (!(previous.field == args().field)) return build();
    control_->setText(shownText(args()));
}

// For a time, "12:30" splits into two parts and reads, while "1230" gives one part and does not.
// For the other types "2024-05-01" reads as a date. Blank text and values that are not strings
// never read.
bool storedDateTimeReads(FormFieldType type, const std::optional<Json>& value) {
    const QString text = hasValue(value) && value->is_string() ? jsonString(*value)->trimmed() : QString();
    if (text.isEmpty()) return false;
    if (type == FormFieldType::time) return text.split(QLatin1Char(':')).size() >= 2;
    return QDate::fromString(text, Qt::ISODate).isValid() || QDateTime::fromString(text, Qt::ISODateWithMs).isValid();
}

namespace {

QStringView dateTimeIconName(FormFieldType type) {
    switch (type) {
    case FormFieldType::time: return u"schedule";
    case FormFieldType::dateTime: return u"event";
    default: return u"calendar_today";
    }
}

}  // namespace

FieldDateTimeBox::FieldDateTimeBox(FieldInputArgs args, const QString& key, QWidget* parent)
    : FieldInput(std::move(args), key, parent),
      box_(new OutlinedValueBox(materialIcon(dateTimeIconName(this->args().field.type),
                                             SchemeColors::of(this).onSurfaceVariant),
                                false, this)) {
    bareColumn(this)->addWidget(box_);
    refresh();
}

void FieldDateTimeBox::argsUpdated(const FieldInputArgs&) { refresh(); }

void FieldDateTimeBox::changeEvent(QEvent* event) {
    // The box stores finished text, so a "Not filled" in the former language stays until the value
    // is formatted again.
    if (event->type() == QEvent::LanguageChange) refresh();
    FieldInput::changeEvent(event);
}

// Text and colour are decided separately: a date field holding "soon" has a value to format, yet
// is muted because it does not read as a date.
void FieldDateTimeBox::refresh() {
    const Json value = hasValue(args().value) ? *args().value : Json();
    box_->setValue(formatFormFieldDisplayValue(args().field, value, notFilledText()),
                   !storedDateTimeReads(args().field.type, args().value));
}

}  // namespace sk
