#pragma once

#include "ui/fields/body/shared_form_field_card_args.h"
#include "ui/fields/field_input_environment.h"

#include <QMargins>
#include <QWidget>

class QVBoxLayout;

namespace sk {

class SharedCommonFieldCard;
class SharedNonDataFieldCard;

// One field of a form as a card, chosen by its type: the host's own view for Class Selector,
// Fields List and Statistics fields, the common card for every other data field, the layout
// card for section headers, dividers, spacers, sections and page breaks; inside `padding` (a
// small space above and below in a form body, none in the builder's card).
//
// setArgs() updates in place: a data card keeps its input and the suggestion source chosen in it;
// a layout card is built anew only when its field changes (apart from its order; a new ordinal
// changes its badge alone), a host view when the field or the ordinal changes.
class SharedFormFieldCard final : public QWidget {
    Q_OBJECT
public:
    SharedFormFieldCard(SharedFormFieldCardArgs args, const SharedFormFieldHostViews& host,
                        const FieldInputEnvironment& environment, QMargins padding, QWidget* parent = nullptr);

    void setArgs(SharedFormFieldCardArgs args);
    // Another number for the same field, value and state, as when fields are added, removed or
    // moved above it: only the number shown changes (a host view is built anew).
    void setOrdinal(int ordinal);
    const SharedFormFieldCardArgs& args() const { return args_; }
    // Builds a host view anew although its field is unchanged (what it shows depends on more
    // than the field, such as a statistics field's source); nothing for the other cards.
    void rebuildHostView();

    // The card shown; null when it is of the other kind or a host view.
    SharedCommonFieldCard* commonCard() const;
    SharedNonDataFieldCard* nonDataCard() const;
    // The view shown (the host's, or one of the two cards); null when the host built none.
    QWidget* view() const { return view_; }

private:
    enum class Kind { hostView, data, layout };
    static Kind kindOf(FormFieldType type);
    void rebuild();
    void showOrdinal();

    SharedFormFieldCardArgs args_;
    const SharedFormFieldHostViews& host_;
    const FieldInputEnvironment& environment_;
    QVBoxLayout* layout_;
    QWidget* view_ = nullptr;
};

}  // namespace sk
