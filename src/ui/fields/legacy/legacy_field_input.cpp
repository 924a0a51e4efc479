/*
 * Picks the legacy input for a field by its type and builds it under a key made of field id, type
 * and mode. Types with an input of their own go straight to that class; the rest get
 * LegacyStandIn, which shows nothing, a fixed message or the type's name, as shapeFor decides.
 * Callers enter through buildLegacyFieldInput and see only the FieldInput base.
 */
#include "ui/fields/legacy/legacy_field_input.h"

#include "ui/fields/legacy/choice_group_inputs.h"
#include "ui/fields/legacy/dropdown_input.h"
#include "ui/fields/legacy/rating_input.h"
#include "ui/fields/legacy/read_only_inputs.h"
#include "ui/fields/legacy/slider_input.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {
namespace {

enum class LegacyShape { empty, invalid, placeholder };

// A type not listed here falls to "Invalid value", so a new attachment or placeholder type needs
// its own case.
LegacyShape shapeFor(FormFieldType type) {
    switch (type) {
    case FormFieldType::image:
    case FormFieldType::file:
    case FormFieldType::fileAndImages: return LegacyShape::empty;
    case FormFieldType::classSelector:
    case FormFieldType::fieldsList: return LegacyShape::placeholder;
    default: return LegacyShape::invalid;
    }
}

// A field the legacy backend has no input for: nothing for an attachment field, the type's name
// for a class selector or fields list, "Invalid value" for the rest.
class LegacyStandIn final : public FieldInput {
public:
    // The arguments are copied into the base, not moved: the key is computed from them in the same
    // call, and the order in which the two are evaluated is not fixed.
    LegacyStandIn(FieldInputArgs args, QWidget* parent)
        : FieldInput(args, legacyFieldInputKey(args), parent), label_(new QLabel(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label_);
        label_->setTextFormat(Qt::PlainText);
        label_->setWordWrap(true);
        // The label is hidden and the size set to zero once, here; refresh then has nothing to do
        // for this shape. The accessor needs `this->` because the parameter has the same name.
        if (shapeFor(this->args().field.type) == LegacyShape::empty) {
            label_->hide();
            setFixedSize(0, 0);
        }
        refresh();
    }

protected:
    void argsUpdated(const FieldInputArgs&) override { refresh(); }
    void changeEvent(QEvent* event) override {
        // Sets the text again so that the translated message follows the language.
        if (event->type() == QEvent::LanguageChange) refresh();
        FieldInput::changeEvent(event);
    }

private:
    void refresh() {
        const FormField& field = args().field;
        switch (shapeFor(field.type)) {
        case LegacyShape::empty: return;
        case LegacyShape::invalid:
            label_->setText(QCoreApplication::translate("LegacyFieldInput", "Invalid value"));
            return;
        case LegacyShape::placeholder: label_->setText(displayName(field.type)); return;
        }
    }

    QLabel* label_;
};

}  // namespace

QString legacyFieldInputKey(const FieldInputArgs& args) {
    // The three-argument form fills the places in one pass, so an id that itself contains "%2"
    // stays as it is.
    return QStringLiteral("legacy-%1-%2-%3").arg(args.field.id, formFieldTypeName(args.field.type), modeName(args.mode));
}

FieldInput* buildLegacyFieldInput(FieldInputArgs args, const FieldInputEnvironment& environment, QWidget* parent) {
    // Taken before the switch, because the branches move `args` away.
    const QString key = legacyFieldInputKey(args);
    switch (args.field.type) {
    case FormFieldType::textInput:
    case FormFieldType::number: return new FieldReadOnlyTextInput(std::move(args), key, parent);
    case FormFieldType::toggle:
    case FormFieldType::checkbox: return new FieldFlagInput(std::move(args), key, parent);
    case FormFieldType::checkboxGroup: return new FieldCheckboxGroupInput(std::move(args), key, parent);
    case FormFieldType::radioGroup: return new FieldRadioGroupInput(std::move(args), key, parent);
    case FormFieldType::dropdown:
    // The one input here that is handed the environment, as it follows the live classes and
    // groups.
    case FormFieldType::classesDropdown: return new FieldDropdownInput(std::move(args), key, environment, parent);
    case FormFieldType::date:
    case FormFieldType::time:
    case FormFieldType::dateTime: return new FieldDateTimeBox(std::move(args), key, parent);
    case FormFieldType::rating: return new FieldRating(std::move(args), key, parent);
    case FormFieldType::slider: return new FieldSlider(std::move(args), key, parent);
    default: return new LegacyStandIn(std::move(args), parent);
    }
}

}  // namespace sk
