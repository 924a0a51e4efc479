#pragma once

#include "domain/entities/form_field.h"
#include "domain/schema/text_input_suggestion_source.h"
#include "ui/fields/field_display_mode.h"
#include "ui/fields/field_input_environment.h"

#include <QToolButton>

#include <functional>

namespace sk {

// The small list button at the start of a text input that lets the teacher choose where its
// suggestions come from. Hidden unless the field allows a suggestion source and the mode is
// builder, builder preview or fill; disabled without `onSelected`. A press opens the "Choose
// Suggestion Source" dialog on the field's current source and hands a choice to `onSelected`.
class TextInputUseGroupAction final : public QToolButton {
    Q_OBJECT
public:
    using OnSelected = std::function<void(const TextInputSuggestionSourceSelection&)>;

    TextInputUseGroupAction(FormField field, FieldDisplayMode mode, OnSelected onSelected,
                            const FieldInputEnvironment& environment, QWidget* parent = nullptr);

    // Whether the action shows for this field in this mode.
    static bool showsFor(const FormField& field, FieldDisplayMode mode);

protected:
    void changeEvent(QEvent* event) override;

private:
    void choose();
    void retranslate();

    FormField field_;
    OnSelected onSelected_;
    const FieldInputEnvironment& environment_;
};

}  // namespace sk
