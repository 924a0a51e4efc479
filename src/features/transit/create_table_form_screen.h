#pragma once

#include "features/transit/create_table_form_controller.h"
#include "state/transit/create_table_form_sources.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QToolButton;

namespace sk {

class AppAnchorDropdownField;
class AppColorPickerField;
class AppTextField;

// "/forms/table/new": the new table form's name, code, details, type, class, language and
// subject, with Cancel and OK. It shows the controller's state and forwards what the teacher does;
// every decision is the controller's. Keyboard: Tab walks the inputs, Enter confirms when OK is
// enabled, Escape cancels.
class CreateTableFormScreen final : public QWidget {
    Q_OBJECT
public:
    CreateTableFormScreen(std::unique_ptr<CreateTableFormController> controller,
                          std::unique_ptr<CreateTableFormSources> sources, QWidget* parent = nullptr);
    ~CreateTableFormScreen() override;

    CreateTableFormController& controller() const { return *controller_; }
    AppTextField* nameField() const { return name_; }
    AppTextField* codeField() const { return code_; }
    AppTextField* descriptionField() const { return description_; }
    AppTextField* subjectField() const { return subject_; }
    QToolButton* detailsButton() const { return details_; }
    AppAnchorDropdownField* typeField() const { return type_; }
    AppAnchorDropdownField* classField() const { return class_; }
    AppAnchorDropdownField* languageField() const { return language_; }
    QLabel* chooseTypeText() const { return chooseType_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // What OK does: the checks of the fields, then the creation.
    void confirm();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildNameCard();
    QWidget* buildTypeCard();
    void showState();
    void retranslate();
    void fillChoices();
    void takeSources();

    std::unique_ptr<CreateTableFormController> controller_;
    std::unique_ptr<CreateTableFormSources> sources_;
    AppTextField* name_;
    AppTextField* code_;
    QToolButton* details_;
    QWidget* detailsPanel_;
    AppTextField* description_;
    QLabel* colorCaption_;
    AppColorPickerField* color_;
    QLabel* typeHeading_;
    AppAnchorDropdownField* type_;
    QLabel* chooseType_;
    QWidget* transitInputs_;
    AppAnchorDropdownField* class_;
    AppAnchorDropdownField* language_;
    AppTextField* subject_;
    QPushButton* cancel_;
    QPushButton* ok_;
};

}  // namespace sk
