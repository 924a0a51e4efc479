#pragma once

#include "domain/entities/form_field.h"
#include "ui/field_settings/field_settings_section.h"
#include "ui/field_settings/form_field_middle_settings.h"
#include "ui/field_settings/settings_text_controller.h"
#include "ui/fields/field_input_test_environment.h"

#include <QApplication>

#include <memory>
#include <vector>

namespace sk::test {

// Whether the options hold what the JSON text `expected` says, whatever the order of the keys.
inline bool sameOptions(const Json& actual, const char* expected) {
    return jsonContentEquals(actual, Json::parse(expected));
}

// A field's settings as the builder's card hosts them: the card's texts and what the inputs reach
// (lists the test sets, a desktop that answers ahead), with every change taken the way the
// builder takes it and then handed back.
struct FieldSettingsHost {
    FieldInputTestEnvironment env;
    SettingsTextController label, description, textboxName, hintText, defaultText, toggleName, checkboxName, min, max,
        step, initialValue;
    FormField field;
    QList<FormField> allFields;
    std::vector<Json> reportedOptions;
    std::vector<bool> rebuilds;
    std::vector<bool> defaultsReported;
    std::vector<bool> requiredReported;
    std::unique_ptr<FormFieldMiddleSettings> body;

    explicit FieldSettingsHost(FormField shown, QList<FormField> fields = {}, int width = 520)
        : field(std::move(shown)), allFields(std::move(fields)) {
        body = std::make_unique<FormFieldMiddleSettings>(inputs());
        body->resize(width, body->sizeHint().height());
        body->show();
        QApplication::processEvents();
    }

    FieldSettingsInputs inputs() {
        FieldSettingsInputs made;
        made.field = field;
        made.allFields = allFields;
        made.isRequired = field.required();
        made.options = field.options;
        made.controllers = {&label, &description,  &textboxName, &hintText, &defaultText, &toggleName,
                            &checkboxName, &min, &max, &step, &initialValue};
        made.onOptionsChanged = [this](const FieldOptionsEdit& edit, bool rebuild) {
            Json next = field.options;
            edit(next);
            field.options = next;
            reportedOptions.push_back(next);
            rebuilds.push_back(rebuild);
            handBack();
        };
        made.onDefaultValueChanged = [this](bool value) {
            defaultsReported.push_back(value);
            field.defaultValue = Json(value);
            handBack();
        };
        made.onRequiredChanged = [this](bool required) {
            requiredReported.push_back(required);
            field.setRequiredness(required ? FormFieldRequirementState::required : FormFieldRequirementState::optional);
            handBack();
        };
        made.environment = &env.environment;
        return made;
    }

    void handBack() { body->setInputs(inputs()); }

    // The type's section as the class it is.
    template <class Section>
    Section* section() const {
        return qobject_cast<Section*>(body->typeSection());
    }
};

}  // namespace sk::test
