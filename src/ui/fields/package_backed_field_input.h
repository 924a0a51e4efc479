#pragma once

#include "ui/fields/field_input.h"
#include "ui/fields/field_input_environment.h"

#include <QPointer>

#include <functional>

namespace sk {

// The control keys: "package-" + field id + "-text-" / "-number-" / "-toggle-" / "-checkbox-" /
// "-checkbox-group-" / "-radio-" + mode name; for date, time and date-time fields
// "package-" + field id + "-datetime-" + mode name + "-" + the starting date-time as local
// ISO 8601 text, or "empty". Other types: "package-" + field id + "-none-" + mode name.
QString packageBackedFieldInputKey(const FieldInputArgs& args);

// The input of a text, number, toggle, checkbox, checkbox group, radio group, date, time or
// date-time field (an empty view of zero size for any other type). Validators run only in fill
// mode. In locked mode the input ignores the pointer and takes no focus: the value shows but
// cannot be changed. `environment` must outlive the input.
FieldInput* buildPackageBackedFieldInput(FieldInputArgs args, const FieldInputEnvironment& environment,
                                         QWidget* parent = nullptr);

// Where a host shows one field's input: showInput() keeps the current input and updates it in place
// while the key stays the same, and replaces it (the old one goes after the current event) when
// the key changes, so a change of mode or of a date gives a fresh control. Locked inputs take
// neither the pointer nor the focus.
class FieldInputSlot final : public QWidget {
    Q_OBJECT
public:
    // The key the arguments' input would have, and the maker of that input.
    using KeyOf = std::function<QString(const FieldInputArgs&)>;
    using Build = std::function<FieldInput*(FieldInputArgs args, QWidget* parent)>;

    // Package-backed inputs.
    explicit FieldInputSlot(const FieldInputEnvironment& environment, QWidget* parent = nullptr);
    FieldInputSlot(KeyOf keyOf, Build build, QWidget* parent = nullptr);

    void showInput(FieldInputArgs args);
    FieldInput* input() const { return input_; }

private:
    KeyOf keyOf_;
    Build build_;
    QPointer<FieldInput> input_;
};

}  // namespace sk
