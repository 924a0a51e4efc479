#pragma once

#include "ui/fields/field_input.h"

#include <QStringList>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace sk {

class SwitchButton;

// A toggle: a switch titled "toggleName", on only when the starting value is the boolean true;
// reports each new state as a boolean.
class PackageToggleInput final : public FieldInput {
    Q_OBJECT
public:
    PackageToggleInput(FieldInputArgs args, QWidget* parent = nullptr);
    SwitchButton* control() const { return switch_; }

protected:
    void argsUpdated(const FieldInputArgs& previous) override;

private:
    SwitchButton* switch_;
};

// A checkbox titled "checkedLabel", else the field's label; on only for the boolean true.
class PackageCheckboxInput final : public FieldInput {
    Q_OBJECT
public:
    PackageCheckboxInput(FieldInputArgs args, QWidget* parent = nullptr);
    QCheckBox* control() const { return checkbox_; }

protected:
    void argsUpdated(const FieldInputArgs& previous) override;

private:
    QCheckBox* checkbox_;
};

// One checkbox per choice; reports the ticked choices in choice order. In fill mode the
// selection is checked (required, "minSelections", "maxSelections") once the user ticks.
class PackageCheckboxGroupInput final : public FieldInput {
    Q_OBJECT
public:
    PackageCheckboxGroupInput(FieldInputArgs args, QWidget* parent = nullptr);
    const std::vector<QCheckBox*>& boxes() const { return boxes_; }
    QStringList selected() const;
    // The message under the group; empty when none shows.
    QString errorText() const;

protected:
    void argsUpdated(const FieldInputArgs& previous) override;

private:
    void build();
    void onToggled();
    void showError();

    QVBoxLayout* column_;
    QStringList choices_;
    std::vector<QCheckBox*> boxes_;
    QLabel* error_ = nullptr;
    bool interacted_ = false;
};

// One radio button per choice; reports the chosen text. A stored value no longer among the
// choices starts with none chosen.
class PackageRadioGroupInput final : public FieldInput {
    Q_OBJECT
public:
    PackageRadioGroupInput(FieldInputArgs args, QWidget* parent = nullptr);
    const std::vector<QRadioButton*>& buttons() const { return buttons_; }
    std::optional<QString> chosen() const;
    QString errorText() const;

protected:
    void argsUpdated(const FieldInputArgs& previous) override;

private:
    void build();
    void onChosen();
    void showError();

    QVBoxLayout* column_;
    QStringList choices_;
    std::vector<QRadioButton*> buttons_;
    QButtonGroup* group_ = nullptr;
    QLabel* error_ = nullptr;
    bool interacted_ = false;
};

}  // namespace sk
