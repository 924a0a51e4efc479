#pragma once

#include "ui/fields/field_input.h"
#include "ui/fields/field_input_environment.h"
#include "ui/fields/legacy/dropdown_choices.h"

namespace sk {

class AppAnchorDropdownField;
class MissingGroupLinkNotice;
class MultiChoiceDropdownField;
class OutlinedValueBox;

// The input of a dropdown or classes dropdown in every mode: its choices from the field, its
// linked group or the classes (resolveDropdownView), shown as the anchored dropdown, the
// multi-choice box, a read-only box (locked, readOnly, and a classes dropdown that follows the
// Class Selector) or the missing-group notice. It follows the live classes and groups; a new
// choice or list is reported through onChanged. `environment` must outlive the input.
class FieldDropdownInput final : public FieldInput {
    Q_OBJECT
public:
    FieldDropdownInput(FieldInputArgs args, const QString& key, const FieldInputEnvironment& environment,
                       QWidget* parent = nullptr);

    const DropdownView& view() const { return view_; }
    // The one shown, the others null.
    AppAnchorDropdownField* singleChoice() const { return single_; }
    MultiChoiceDropdownField* multiChoice() const { return multi_; }
    OutlinedValueBox* readOnlyBox() const { return readOnly_; }
    MissingGroupLinkNotice* missingGroupNotice() const { return missing_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void argsUpdated(const FieldInputArgs& previous) override;
    void refresh();
    void showShape();
    QWidget* current() const;

    const FieldInputEnvironment& environment_;
    DropdownView view_;
    bool built_ = false;
    AppAnchorDropdownField* single_ = nullptr;
    MultiChoiceDropdownField* multi_ = nullptr;
    OutlinedValueBox* readOnly_ = nullptr;
    MissingGroupLinkNotice* missing_ = nullptr;
};

}  // namespace sk
