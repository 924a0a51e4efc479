#pragma once

#include "ui/fields/field_input.h"
#include "ui/fields/field_input_environment.h"
#include "ui/fields/field_reuse.h"

#include <QPointer>

#include <optional>

class QToolButton;

namespace sk {

class FieldInputSlot;
class NewestSavedRecord;

// The family of inputs that shows a field.
enum class RendererBackend { legacy, packageBacked };

// `readOnly` and the choice lists, ratings, sliders, layout items, class selectors, fields lists,
// attachments and tag-style ("tagStyle" exactly true) groups are legacy; text, number, toggle,
// checkbox, checkbox group, radio group, date, time and date-time fields are package-backed; any
// other type is legacy.
RendererBackend resolveBackend(const FormField& field, FieldDisplayMode mode);

// What every place that shows one field as an input or a read-only value hands the renderer.
struct FormFieldRendererArgs {
    FieldInputArgs input;
    // The record entry that owns the field's attachments ("draft:" + template id while filling).
    std::optional<QString> recordEntryId;
    // The template the field belongs to: re-use looks up its newest saved record.
    std::optional<QString> templateId;
};

// One field's view: its input, with the "Re-use last saved value" button beside it when the
// field offers re-use. An image, file or file-and-images field given the record entry that owns
// its attachments, in an environment with the attachment work, gets its attachment input.
// showField() updates the input in place while its key stays the same and replaces it when the
// key changes; a live button follows the template's newest saved record and the current value as
// they change.
class FormFieldRenderer final : public QWidget {
    Q_OBJECT
public:
    explicit FormFieldRenderer(const FieldInputEnvironment& environment, QWidget* parent = nullptr);

    void showField(FormFieldRendererArgs args);

    FieldInput* input() const;
    // The re-use button; hidden when the field offers none.
    QToolButton* reuseButton() const { return reuseButton_; }

private:
    // An image, file or file-and-images field with the record entry that owns its attachments.
    bool showsAttachments(const FieldInputArgs& args) const;
    void followNewestRecord(NewestSavedRecord* newest);
    void refreshReuse();
    void reuse();

    const FieldInputEnvironment& environment_;
    FieldInputSlot* slot_;
    QToolButton* reuseButton_;
    FormFieldRendererArgs args_;
    FieldReuse reuseMode_ = FieldReuse::none;
    QPointer<NewestSavedRecord> newest_;
    std::optional<Json> reusable_;
};

// A renderer showing `args`.
FormFieldRenderer* buildFormFieldRenderer(FormFieldRendererArgs args, const FieldInputEnvironment& environment,
                                          QWidget* parent = nullptr);

}  // namespace sk
