#pragma once

#include "ui/fields/field_input.h"

class QAbstractButton;
class QLabel;

namespace sk {

class AppTextField;
class OutlinedValueBox;

// The read-only views of the legacy backend: what a toggle, checkbox, number, text, date, time or
// date-time field shows in the readOnly mode. None of them reports anything.

// A toggle or checkbox: its title ("toggleName"; for a checkbox "checkedLabel", else the field's
// label; left out when empty), 8 px, and a disabled switch or checkbox, on only for the boolean
// true.
class FieldFlagInput final : public FieldInput {
    Q_OBJECT
public:
    FieldFlagInput(FieldInputArgs args, const QString& key, QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    QAbstractButton* control() const { return control_; }

private:
    void argsUpdated(const FieldInputArgs& previous) override;
    void refresh();

    QLabel* title_;
    QAbstractButton* control_;
};

// A number or text field: a read-only outlined text field named "<id>-number-readonly" or
// "<id>-text-readonly", labelled "textboxName" and hinted "hintText" (a number's hint falls back
// on "placeholder"). A number shows its value as text; a text field its value, else its
// "placeholder", on up to three lines when "multiline" is true.
class FieldReadOnlyTextInput final : public FieldInput {
    Q_OBJECT
public:
    FieldReadOnlyTextInput(FieldInputArgs args, const QString& key, QWidget* parent = nullptr);

    AppTextField* control() const { return control_; }

private:
    void argsUpdated(const FieldInputArgs& previous) override;
    void build();

    AppTextField* control_ = nullptr;
};

// Whether a stored date, time or date-time reads, which decides only its colour: a date or
// date-time text must read as ISO-8601; a time needs an hour and a minute part split by ":",
// whatever they hold.
bool storedDateTimeReads(FormFieldType type, const std::optional<Json>& value);

// A date, time or date-time field: an outlined box with a calendar, clock or event icon showing
// the value as record views format it ("Not filled" when there is none), muted when it does not
// read.
class FieldDateTimeBox final : public FieldInput {
    Q_OBJECT
public:
    FieldDateTimeBox(FieldInputArgs args, const QString& key, QWidget* parent = nullptr);

    OutlinedValueBox* box() const { return box_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void argsUpdated(const FieldInputArgs& previous) override;
    void refresh();

    OutlinedValueBox* box_;
};

}  // namespace sk
