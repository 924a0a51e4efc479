#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "ui/fields/body/shared_form_field_card_args.h"
#include "ui/fields/field_display_mode.h"
#include "ui/fields/field_input_environment.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QKeyEvent;

namespace sk {

class ClassSelectorRecordsCompilerService;
class FieldCardEdits;
class FormFieldMiddleSettings;
class FormFieldPreviewHeader;
class SharedFormFieldCard;
class ThinDivider;
struct FieldSettingsInputs;

// What the form builder tells a card, each time it has changed something.
struct FormFieldPreviewCardArgs {
    FormField field;                                    // the field as the builder holds it now
    QList<FormField> allFields;                         // the template's fields in order
    FieldDisplayMode mode = FieldDisplayMode::builder;  // `fill` while the builder previews the form
    int ordinal = 1;
    std::optional<QString> templateId;  // none for a form not saved yet
    bool isPreviewing = false;
    bool isDragging = false;  // this card's field is the one being dragged
};

// What a card asks of the form builder. The builder applies each to its field list and hands the
// card its changed field (setArgs); a callback may delete the card only later (deleteLater).
struct FormFieldPreviewCardCallbacks {
    std::function<void()> onDelete;
    std::function<void()> onDuplicate;
    std::function<void(bool)> onRequiredChanged;
    std::function<void(const Json&)> onDefaultValueChanged;
    std::function<void(const QString&)> onLabelChanged;
    std::function<void(const std::optional<QString>&)> onDescriptionChanged;  // none clears it
    std::function<void(const std::optional<QString>&)> onMoreInfoChanged;     // none clears it
    std::function<void(const Json&)> onFieldOptionsChanged;                   // the whole new map
};

// The form builder's card for one field. While editing it shows the settings card (the header,
// and below it, while expanded, the field's settings) over the display card, a live preview of
// the field as a filler sees it; in the builder's preview and while dragged only the display card.
//
// Typing changes only the card's own texts (FieldCardEdits); the display card follows each
// keystroke, and nothing else of the card is refreshed for it. Texts reach the builder when no
// input of the card has the focus any more (two frames after the focus left), when the builder
// switches to its preview, and when it saves (flushPendingEdits); the toggle and checkbox names
// on every change, and the settings' switches and pickers at once through the option update.
//
// In the description, Enter leaves the input (which commits it) and Shift+Enter puts a line break
// in place of the selection. The preview keeps its own value: filling it changes no field, but a
// required field shows "This field is required" once the teacher has acted on it and left it empty.
class FormFieldPreviewCard final : public QWidget {
    Q_OBJECT
public:
    // Takes `dragHandle` (null: a plain mark stands in). `environment` and `compilers` (the rules
    // by which a class selector's preview shows its made-up compiled records) outlive the card.
    FormFieldPreviewCard(FormFieldPreviewCardArgs args, FormFieldPreviewCardCallbacks callbacks,
                         const FieldInputEnvironment& environment,
                         const ClassSelectorRecordsCompilerService& compilers, QWidget* dragHandle = nullptr,
                         QWidget* parent = nullptr);
    ~FormFieldPreviewCard() override;

    // The builder's field and state again: a field with the same id keeps the teacher's typing,
    // another id starts the card afresh (expanded, untouched preview). When only the card's
    // number or the other fields changed (a field added, removed or moved elsewhere), the numbers
    // shown change and nothing else is made anew.
    void setArgs(FormFieldPreviewCardArgs args);
    const FormFieldPreviewCardArgs& args() const { return args_; }

    // Commits every text that changed since its last commit; the builder calls it for each card,
    // after taking the focus away, before it saves.
    void flushPendingEdits();

    FieldCardEdits& edits() const { return *edits_; }
    QWidget* settingsCard() const { return settingsCard_; }
    FormFieldPreviewHeader* header() const { return header_; }
    FormFieldMiddleSettings* settingsBody() const { return body_; }
    SharedFormFieldCard* displayCard() const { return displayCard_; }
    const std::optional<Json>& previewValue() const { return previewValue_; }
    bool isExpanded() const { return expanded_; }
    FieldDisplayMode displayMode() const;
    std::optional<QString> validationError() const;

private:
    bool settingsCardShown() const;
    FieldSettingsInputs settingsInputs();
    SharedFormFieldCardArgs displayCardArgs();
    // Whether `next` differs from what the card shows only in its number and the other fields.
    bool onlyRenumbers(const FormFieldPreviewCardArgs& next) const;
    void renumber(FormFieldPreviewCardArgs next);
    void refresh();
    void refreshDisplayCard();
    // The parts' names hold the field's id: "field-settings-card-<id>", "field-display-card-<id>".
    void nameParts();
    void setValue(const std::optional<Json>& value);
    void markInteracted();
    void toggleExpanded();
    void saveMoreInfo();
    void clearMoreInfo();
    void scheduleFlushIfInputsUnfocused();
    bool handleDescriptionKey(QKeyEvent& event, QWidget& input);

    FormFieldPreviewCardArgs args_;
    FormFieldPreviewCardCallbacks callbacks_;
    const FieldInputEnvironment& environment_;
    SharedFormFieldHostViews hostViews_;
    FieldCardEdits* edits_;
    std::optional<Json> previewValue_;
    bool interacted_ = false;
    bool expanded_ = true;
    QWidget* settingsCard_;
    FormFieldPreviewHeader* header_;
    ThinDivider* divider_;
    FormFieldMiddleSettings* body_;
    SharedFormFieldCard* displayCard_;
};

}  // namespace sk
