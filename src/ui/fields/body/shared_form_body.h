#pragma once

#include "ui/fields/body/shared_form_field_card_args.h"
#include "ui/fields/field_input_environment.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace sk {

class SharedFormFieldCard;

// What a host hands a form body. The body holds no values: it asks for each field's value and
// error through these functions and reports every change.
struct SharedFormBodyArgs {
    QList<FormField> fields;  // in order; the field at position i is numbered i + 1
    FieldDisplayMode mode = FieldDisplayMode::fill;
    std::optional<QString> templateId;
    // The record entry that owns attachments; without it attachment fields show nothing.
    std::optional<QString> recordEntryId;
    // The value of a field; none shows the input empty.
    std::function<std::optional<Json>(const FormField&)> valueForField;
    // The value as the host's live state holds it; where it is absent or gives none,
    // valueForField answers.
    std::function<std::optional<Json>(const FormField&)> watchedValueForField;
    // The same pair for the error text.
    std::function<std::optional<QString>(const FormField&)> errorForField;
    std::function<std::optional<QString>(const FormField&)> watchedErrorForField;
    // Each new value of a field; absent: changes go nowhere.
    std::function<void(const FormField&, const std::optional<Json>&)> onFieldChanged;
    SharedFormFieldHostViews hostViews;
    // Lets the host wrap each card (the card goes inside the view it returns); null: the card
    // is used as built.
    std::function<QWidget*(const FormField&, SharedFormFieldCard* card)> decorateField;
    // The cards enter with the staggered entry of wrapped children when the body first shows.
    bool animateEntrance = false;
};

// The one form body of the program: a column of cards stretched to the width, one per field,
// numbered from 1 (every field counts, layout fields too; each body counts anew). The fill
// screen shows one per section of a page, the record screens a record's common fields, the
// template preview a template with sample values.
//
// The host says which fields changed (refreshFields); only their cards read their value and
// error again, and no card is built anew for it.
class SharedFormBody final : public QWidget {
    Q_OBJECT
public:
    SharedFormBody(SharedFormBodyArgs args, const FieldInputEnvironment& environment, QWidget* parent = nullptr,
                   const AnimationSeams& seams = AnimationSeams::system());

    // Reads the value and error of the fields with these ids again and updates their cards in place.
    void refreshFields(const QSet<QString>& fieldIds);
    // Every card reads its value and error again.
    void refreshAll();

    qsizetype cardCount() const { return cards_.size(); }
    SharedFormFieldCard* cardAt(qsizetype index) const { return cards_.at(index); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    SharedFormFieldCardArgs cardArgs(qsizetype index) const;

    SharedFormBodyArgs args_;
    const FieldInputEnvironment& environment_;
    AnimationSeams seams_;
    QList<SharedFormFieldCard*> cards_;
    // What each card's position in the column holds: the decorated view, else the card.
    QList<QWidget*> placed_;
    bool entered_ = false;
};

}  // namespace sk
