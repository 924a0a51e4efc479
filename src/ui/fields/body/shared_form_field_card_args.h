#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_template.h"
#include "domain/schema/text_input_suggestion_source.h"
#include "state/providers/kit/async_state.h"
#include "ui/fields/field_display_mode.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace sk {

// What one card of a form body shows, as its host hands it.
struct SharedFormFieldCardArgs {
    FormField field;
    int ordinal = 1;
    std::optional<Json> value;  // none: empty
    std::optional<QString> errorText;
    FieldDisplayMode mode = FieldDisplayMode::fill;
    std::optional<QString> templateId;
    // The record entry that owns the field's attachments; without it attachment fields show nothing.
    std::optional<QString> recordEntryId;
    std::function<void(const std::optional<Json>&)> onChanged;
    std::function<void()> onInteraction;
    // A text input's suggestion source chosen in this card (the card keeps it itself while it
    // shows the field); may be empty.
    std::function<void(const TextInputSuggestionSourceSelection&)> onTextInputSuggestionSourceSelected;
};

// What only the host can build or do for a card: the views of Class Selector, Fields List and
// Statistics fields (field, ordinal; null shows nothing), and the repair of a dropdown that lost
// its group. Everything referred to outlives the cards.
struct SharedFormFieldHostViews {
    std::function<QWidget*(const FormField&, int ordinal)> classSelectorBuilder;
    std::function<QWidget*(const FormField&, int ordinal)> fieldsListBuilder;
    std::function<QWidget*(const FormField&, int ordinal)> statisticsBuilder;
    // The live templates, where the repair finds the card's template; null: none.
    const AsyncState<std::vector<FormTemplate>>* templates = nullptr;
    // Opens the broken-source repair for the field of the template; the card does not wait for
    // it (the repaired template reaches the card through its host). Empty: the warning does nothing.
    std::function<void(const FormField&, const FormTemplate&)> repairBrokenGroupSource;
};

}  // namespace sk
