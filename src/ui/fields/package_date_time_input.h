#pragma once

#include "ui/fields/date_time_input_values.h"
#include "ui/fields/field_input.h"
#include "ui/fields/field_input_environment.h"

class QToolButton;

namespace sk {

class AppTextField;

// The input of a date, time or date-time field: the value shown in the field's "format" (its
// kind's own form without one), a picker opened by a click, Enter, Space or F4, and, except when
// locked, a button that takes the current date and time. It reports the stored form of its type
// ("2025-03-07", "09:05", "2025-03-07T09:05:00.000"). Its key holds the value, so a new value
// gives a fresh control. In fill mode a value outside "minDate" and "maxDate" shows its message
// at once, a missing required one after a cancelled pick.
class PackageDateTimeInput final : public FieldInput {
    Q_OBJECT
public:
    PackageDateTimeInput(FieldInputArgs args, const FieldInputEnvironment& environment, QWidget* parent = nullptr);

    AppTextField* display() const { return display_; }
    QToolButton* useCurrentButton() const { return useCurrent_; }
    DateTimePickerKind kind() const { return kind_; }
    // The locale of the field's dates, "en" or "ms".
    QString dateLocale() const;

protected:
    void argsUpdated(const FieldInputArgs& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void openPicker();
    void useCurrent();
    std::optional<QString> ruleMessage() const;
    void retranslate();

    const FieldInputEnvironment& environment_;
    DateTimePickerKind kind_;
    std::optional<QDateTime> start_;
    AppTextField* display_ = nullptr;
    QToolButton* useCurrent_ = nullptr;
    bool pickCancelled_ = false;
};

}  // namespace sk
