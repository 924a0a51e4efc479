#pragma once

#include "ui/fields/field_input.h"
#include "ui/fields/legacy/selection_chip.h"

#include <QStringList>

#include <vector>

class QAbstractButton;
class QVBoxLayout;

namespace sk {

class SelectionChipLayout;

// What the legacy choice groups share: the field's "choices" as stored (not trimmed or
// de-duplicated), shown below 15 px of space either as tag chips ("tagStyle" true, one per line
// when "oneColumn" is true) or as rows of disabled controls. Chips take input in every mode but
// locked and readOnly. A changed field lays the group out anew; a new value only moves the
// selection.
class LegacyChoiceGroupInput : public FieldInput {
    Q_OBJECT
public:
    // The tag chips; null when the group shows rows.
    SelectionChipLayout* chips() const { return chips_; }
    // The disabled controls of the rows, one per choice; empty for tag chips.
    const std::vector<QAbstractButton*>& rows() const { return rows_; }

protected:
    LegacyChoiceGroupInput(FieldInputArgs args, const QString& key, SelectionChip::Kind chipKind, QWidget* parent);

    const QStringList& choices() const { return choices_; }
    void build();

    virtual bool isSelected(const QString& choice) const = 0;
    virtual void chipPressed(const QString& choice, bool wasSelected) = 0;
    virtual QWidget* buildRow(const QString& choice, QAbstractButton*& control) = 0;

private:
    void argsUpdated(const FieldInputArgs& previous) override;
    void showSelection();

    SelectionChip::Kind chipKind_;
    QVBoxLayout* column_;
    QStringList choices_;
    SelectionChipLayout* chips_ = nullptr;
    std::vector<QAbstractButton*> rows_;
};

// A radio group in tag style, or read-only as a column of compact radio rows. Pressing a chip
// other than the chosen one reports its text; the choice cannot be cleared.
class FieldRadioGroupInput final : public LegacyChoiceGroupInput {
    Q_OBJECT
public:
    FieldRadioGroupInput(FieldInputArgs args, const QString& key, QWidget* parent = nullptr);

private:
    bool isSelected(const QString& choice) const override;
    void chipPressed(const QString& choice, bool wasSelected) override;
    QWidget* buildRow(const QString& choice, QAbstractButton*& control) override;
};

// A checkbox group in tag style (filter chips), or read-only as rows of the choice's text (at
// most three lines) and a disabled checkbox. Its value is the list of chosen texts; pressing a
// chip adds its text at the end or takes out its first occurrence, and texts no longer among the
// choices stay in the list.
class FieldCheckboxGroupInput final : public LegacyChoiceGroupInput {
    Q_OBJECT
public:
    FieldCheckboxGroupInput(FieldInputArgs args, const QString& key, QWidget* parent = nullptr);

private:
    bool isSelected(const QString& choice) const override;
    void chipPressed(const QString& choice, bool wasSelected) override;
    QWidget* buildRow(const QString& choice, QAbstractButton*& control) override;
};

}  // namespace sk
