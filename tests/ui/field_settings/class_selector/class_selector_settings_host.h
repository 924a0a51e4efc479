#pragma once

#include "domain/entities/form_template.h"
#include "support/fixed_uuid_source.h"
#include "support/form_field_fixture.h"
#include "ui/field_settings/field_settings_section.h"
#include "ui/field_settings/field_type_settings_section.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/popover/popover_window.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

namespace sk::test {

// A field's type settings as the builder's card hosts them, in a shown window: every change of
// the options is applied the way the card applies it, kept, and handed back to the section. The
// stored forms are the test's to set; new ids come in a fixed order. `fields` are the template's
// fields around the one shown (field "f").
struct SlotSettingsHost {
    explicit SlotSettingsHost(FormFieldType type, const char* options = "{}", int width = 720,
                              QList<FormField> fields = {})
        : window(QSize(width, 900)), allFields(std::move(fields)) {
        env.environment.formTemplates = &templates;
        env.environment.ids = &ids;
        field = fieldWithOptions(type, options);
        section.reset(buildFieldTypeSettingsSection(inputs(), &window.window));
        section->setGeometry(0, 0, width, 900);
        section->show();
        QApplication::processEvents();
    }

    FieldSettingsInputs inputs() {
        FieldSettingsInputs made;
        made.field = field;
        made.allFields = allFields;
        made.options = field.options;
        made.environment = &env.environment;
        made.onOptionsChanged = [this](const FieldOptionsEdit& edit, bool rebuild) {
            Json next = field.options;
            edit(next);
            field.options = next;
            writes.push_back(next);
            rebuilds.push_back(rebuild);
            section->refresh(inputs());
        };
        return made;
    }

    const Json& options() const { return field.options; }
    // What the last write left under "settings".
    Json settings() const { return field.options.value("settings", Json::object()); }

    // Opens `dropdown` from the keyboard and chooses its option at `row`.
    void choose(AppAnchorDropdownField* dropdown, int row) {
        dropdown->setFocus();
        window.press(Qt::Key_Space);
        AnchorChoiceList& list = dropdown->list();
        while (list.currentRow() < row) window.press(Qt::Key_Down);
        while (list.currentRow() > row) window.press(Qt::Key_Up);
        window.press(Qt::Key_Return);
        QApplication::processEvents();
    }

    void setTemplates(std::vector<FormTemplate> forms) {
        templates.set(AsyncValue<std::vector<FormTemplate>>::data(std::move(forms)));
        QApplication::processEvents();
    }

    // Ends the frame: deferred repairs are written.
    void endFrame() {
        env.frames.endFrame();
        QApplication::processEvents();
    }

    FieldInputTestEnvironment env;
    AsyncState<std::vector<FormTemplate>> templates;
    FixedUuidSource ids;
    PopoverWindow window;
    QList<FormField> allFields;
    FormField field;
    std::unique_ptr<FieldSettingsSection> section;
    std::vector<Json> writes;
    std::vector<bool> rebuilds;
};

}  // namespace sk::test
