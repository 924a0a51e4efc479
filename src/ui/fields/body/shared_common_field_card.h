#pragma once

#include "ui/fields/body/shared_form_field_card_args.h"
#include "ui/fields/field_input_environment.h"

#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace sk {

class ElidedTextLabel;
class FieldTypeIconWidget;
class FormFieldCardMetaRow;
class FormFieldRenderer;
class RequiredBadge;

// The card of a data field, top to bottom: the head row (ordinal, type icon, in `fill` the
// "Broken Link" warning of a dropdown that lost its group, the title in at most 2 lines or the
// type's English name small and muted, the "Required" badge of a required field, the More Info
// button), the description, the field's input from the renderer registry, and the error text.
//
// The card shows its runtime field: the field it was given, or a copy carrying a text input
// suggestion source chosen here (kept until the host gives a changed field, a field that only
// moved counting as unchanged; never written back). The suggestion choice is offered only in
// `fill` and `builderPreview`, for text inputs that allow one. setArgs() updates the card in
// place: the input is kept while its key stays, and a field that only moved does not rebuild it.
class SharedCommonFieldCard final : public QWidget {
    Q_OBJECT
public:
    SharedCommonFieldCard(SharedFormFieldCardArgs args, const SharedFormFieldHostViews& host,
                          const FieldInputEnvironment& environment, QWidget* parent = nullptr);

    void setArgs(SharedFormFieldCardArgs args);
    // Another number for the same field and value: only the badge changes.
    void setOrdinal(int ordinal);

    const SharedFormFieldCardArgs& args() const { return args_; }
    const FormField& runtimeField() const { return runtimeField_; }

    FormFieldCardMetaRow* metaRow() const { return metaRow_; }
    ElidedTextLabel* title() const { return title_; }
    RequiredBadge* requiredBadge() const { return requiredBadge_; }
    // Shown only while the warning applies.
    QToolButton* brokenLinkButton() const { return brokenLinkButton_; }
    QLabel* description() const { return description_; }
    FormFieldRenderer* renderer() const { return renderer_; }
    QLabel* error() const { return error_; }

private:
    void refresh();
    void refreshHead();
    void rebuildMetaRow();
    void refreshBrokenLink();
    void refreshInput();
    void chooseSuggestionSource(const TextInputSuggestionSourceSelection& selection);
    void repairBrokenLink();

    SharedFormFieldCardArgs args_;
    FormField runtimeField_;
    const SharedFormFieldHostViews& host_;
    const FieldInputEnvironment& environment_;

    QWidget* headTitle_;
    FieldTypeIconWidget* typeIcon_;
    QToolButton* brokenLinkButton_;
    ElidedTextLabel* title_;
    RequiredBadge* requiredBadge_;
    FormFieldCardMetaRow* metaRow_ = nullptr;
    // What the head row was built for: it is rebuilt only when they change.
    std::optional<QString> builtMoreInfo_;
    std::optional<QString> builtDescription_;
    QLabel* description_;
    FormFieldRenderer* renderer_;
    QLabel* error_;
    QVBoxLayout* column_;
};

}  // namespace sk
