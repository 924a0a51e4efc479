#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace sk {

class SettingsTextController;
struct FieldInputEnvironment;

// What the settings of one field are built from, and the rules every part of them keeps. The
// builder's field card hands these inputs to its settings body (FormFieldMiddleSettings), which
// hands them on to the section of the field's type (buildFieldTypeSettingsSection).

// An edit of a field's options: it changes the map it is handed, a fresh copy of the card's
// working options that the card keeps afterwards. Options stay sparse: an edit removes a key
// rather than store an empty text, a number that does not read or false, unless the control's
// own rule says otherwise ("hideIfEmptyInExport" is written false).
using FieldOptionsEdit = std::function<void(Json& options)>;

// The card's option update, the one way a settings control changes the field's options: the
// edit is applied to a copy of the working options, the card's unfocused "min", "max", "step",
// "initialValue", "toggleName" and "checkedLabel" inputs show the new values, and the copy goes
// to the form builder at once. With `rebuild` the card refreshes its views afterwards (this body
// and its sections included); without, they are refreshed when the builder hands the changed
// field back, so a text input that writes on every keystroke passes false.
using FieldOptionsUpdate = std::function<void(const FieldOptionsEdit& edit, bool rebuild)>;

// The card's text controllers that settings inputs bind to (bindSettingsTextField). The card
// commits what they hold (trimmed; an empty option text removes its key) when none of its inputs
// has the focus any more, and "toggleName" and "checkedLabel" on every change. The More Info
// text is edited from the card's header and is not here. All outlive the settings.
struct FieldSettingsControllers {
    SettingsTextController* label = nullptr;
    SettingsTextController* description = nullptr;
    SettingsTextController* textboxName = nullptr;   // option "textboxName"
    SettingsTextController* hintText = nullptr;      // option "hintText"
    SettingsTextController* defaultText = nullptr;   // option "placeholder"
    SettingsTextController* toggleName = nullptr;    // option "toggleName"
    SettingsTextController* checkboxName = nullptr;  // option "checkedLabel"
    SettingsTextController* min = nullptr;           // option "min" of a number field
    SettingsTextController* max = nullptr;           // option "max" of a number field
    SettingsTextController* step = nullptr;          // option "step" of a slider
    SettingsTextController* initialValue = nullptr;  // option "initialValue" of a slider
};

// Everything a settings body and its sections are given. Values are copies of the card's state at
// the time; the controllers and callbacks stay the same for the card's life.
struct FieldSettingsInputs {
    FormField field;            // the field as the builder holds it (not the card's preview of it)
    QList<FormField> allFields;  // the template's fields in order
    bool isRequired = false;     // the field's requiredness is `required`
    Json options = Json::object();  // the card's working options; read only, never changed in place
    FieldSettingsControllers controllers;
    FieldOptionsUpdate onOptionsChanged;
    std::function<void(bool)> onDefaultValueChanged;  // a toggle's or checkbox's new default value
    std::function<void(bool)> onRequiredChanged;      // the field's new required flag
    // What the sections reach beyond the field: the live classes and groups, the desktop seam
    // their dialogs run through and the clock. The card gives its own; sections that list classes
    // or groups or open a dialog need it, the others ignore it.
    const FieldInputEnvironment* environment = nullptr;
};

// One section of a field's settings (the settings of the field's type, or a part several types
// share). A section:
// - is built from the inputs and then refreshed in place with every new set of them (after an
//   option update with `rebuild`, and whenever the builder hands the card its field again), so it
//   keeps its controls, and the focus stays where it is;
// - reads every value it shows from `inputs.options` and `inputs.field` at each refresh and keeps
//   no copy of its own that could go stale;
// - changes the options only through `inputs.onOptionsChanged`, never while it is being built or
//   refreshed (a repair is written after the frame);
// - binds the text inputs that belong to a card controller with bindSettingsTextField, and leaves
//   its other text inputs alone while they have the focus (the teacher's typing is never
//   replaced).
class FieldSettingsSection : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void refresh(const FieldSettingsInputs& inputs) = 0;
};

}  // namespace sk
