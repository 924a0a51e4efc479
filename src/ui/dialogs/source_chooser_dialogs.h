#pragma once

#include "domain/entities/form_template.h"
#include "domain/entities/group.h"
#include "domain/schema/class_selector/records_compiler_config.h"

#include <QCoreApplication>
#include <QDialog>

#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace sk {

class ClassSelectorRecordsCompilerService;

// The texts of the dialogs below and of the repairs they lead to.
class BrokenSourceFixTexts {
    Q_DECLARE_TR_FUNCTIONS(BrokenSourceFixTexts)
};

// The dialogs that reconnect a field whose source is gone (BrokenSourceFix): each answers through
// result() and its own value; Cancel, Escape and closing answer nothing.

// "Broken Link": why the field no longer works, with "Cancel" and "Fix".
class BrokenLinkDialog final : public QDialog {
    Q_OBJECT
public:
    enum class Kind { recordsCompiler, dropdownGroup };
    explicit BrokenLinkDialog(Kind kind, QWidget* parent = nullptr);
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* fixButton() const { return fix_; }

private:
    QPushButton* cancel_;
    QPushButton* fix_;
};

// A chooser with nothing to choose: its title, why, and "Cancel" alone.
class NothingToChooseDialog final : public QDialog {
    Q_OBJECT
public:
    NothingToChooseDialog(const QString& title, const QString& text, QWidget* parent = nullptr);
    QPushButton* cancelButton() const { return cancel_; }

private:
    QPushButton* cancel_;
};

// "Choose New Record Type": one of the forms that can be a Records Compiler's source, the first
// chosen at the start; its code shows under the list when it has one.
class RecordTypeChooserDialog final : public QDialog {
    Q_OBJECT
public:
    // `candidates` must not be empty.
    RecordTypeChooserDialog(std::vector<FormTemplate> candidates, QWidget* parent = nullptr);
    QComboBox* formList() const { return forms_; }
    QLabel* codeLine() const { return code_; }
    QPushButton* confirmButton() const { return confirm_; }
    const std::optional<FormTemplate>& chosen() const { return chosen_; }

private:
    void showCode();

    std::vector<FormTemplate> candidates_;
    QComboBox* forms_;
    QLabel* code_;
    QPushButton* confirm_;
    std::optional<FormTemplate> chosen_;
};

// "Records Compiler": which fields of the newly chosen form the compiler connects to. The date
// list shows only when the current settings show a date ("Saved Record Date" first, meaning
// none); the label list only when they use a custom label, or, when the form has no text input,
// a "Custom Label" switch that stays off. Confirm answers the current settings pointed at the
// form (ClassSelectorRecordsCompilerService::updatedConfigForSourceTemplateSelection).
class RecordsCompilerFieldChooserDialog final : public QDialog {
    Q_OBJECT
public:
    RecordsCompilerFieldChooserDialog(const ClassSelectorRecordsCompilerService& compilers, FormTemplate chosenForm,
                                      ClassSelectorRecordsCompilerConfig current, QWidget* parent = nullptr);
    QComboBox* dateList() const { return dates_; }       // none when not shown
    QComboBox* labelList() const { return labels_; }     // none when not shown
    QCheckBox* customLabelSwitch() const { return noLabels_; }  // none when not shown
    QPushButton* confirmButton() const { return confirm_; }
    const std::optional<ClassSelectorRecordsCompilerConfig>& answer() const { return answer_; }

private:
    const ClassSelectorRecordsCompilerService& compilers_;
    FormTemplate form_;
    ClassSelectorRecordsCompilerConfig current_;
    QComboBox* dates_ = nullptr;
    QComboBox* labels_ = nullptr;
    QCheckBox* noLabels_ = nullptr;
    QPushButton* confirm_;
    std::optional<ClassSelectorRecordsCompilerConfig> answer_;
};

// "Choose New Group": one radio row per group (its name, its description on one line), the first
// chosen at the start.
class GroupChooserDialog final : public QDialog {
    Q_OBJECT
public:
    // `groups` must not be empty.
    GroupChooserDialog(std::vector<Group> groups, QWidget* parent = nullptr);
    QButtonGroup* rows() const { return rows_; }
    QPushButton* confirmButton() const { return confirm_; }
    const std::optional<Group>& chosen() const { return chosen_; }

private:
    std::vector<Group> groups_;
    QButtonGroup* rows_;
    QPushButton* confirm_;
    std::optional<Group> chosen_;
};

}  // namespace sk
