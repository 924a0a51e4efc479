#pragma once

#include "domain/entities/form_field.h"
#include "ui/dialogs/barrier_dialog.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;

namespace sk {

class DesktopSeam;
class FieldTypeChip;

// Why a type cannot be chosen, asked for every type; none (or only blanks) gives no tooltip.
using FieldTypeDisabledReason = std::function<std::optional<QString>(FormFieldType type)>;

// "Select Field Type": the title with a close button ("Close"), a divider, and a scrolling body
// (scroll bar always shown, 24 px padding) with each category's title and its chips in a wrap
// (8 px apart both ways), 20 px between categories. The types in `disabledTypes` are shown
// disabled; choosing an enabled chip emits chosen() with its type.
class FieldTypeSelector final : public QWidget {
    Q_OBJECT
public:
    FieldTypeSelector(const FieldTypeDisabledReason& disabledReason, const QSet<FormFieldType>& disabledTypes,
                      QWidget* parent = nullptr);

    // The chip of each type, in the order shown.
    const QList<FieldTypeChip*>& chips() const { return chips_; }
    FieldTypeChip* chip(FormFieldType type) const;
    QToolButton* closeButton() const { return close_; }

    // As high as the header, the divider and every category at that width; the dialog scrolls
    // when its room is smaller.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void chosen(FormFieldType type);
    void closeRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* title_;
    QToolButton* close_;
    QBoxLayout* header_;
    QWidget* body_;
    QScrollArea* scroll_;
    QList<QLabel*> categoryTitles_;
    QList<FieldTypeChip*> chips_;
};

// The selector as a modal dialog over its parent's window: a panel with corners of 12, kept 50 px
// from the window's edges, at most 500 px wide (and never wider than the window less 100), as high
// as its content up to the window's height less 100. A press outside the panel, Escape and the
// close button close it without a type. It opens with the keyboard on the first type that can be
// chosen; Tab moves from chip to chip, Space or Enter chooses one.
class FieldTypeSelectorDialog final : public BarrierDialog {
    Q_OBJECT
public:
    FieldTypeSelectorDialog(const FieldTypeDisabledReason& disabledReason, const QSet<FormFieldType>& disabledTypes,
                            QWidget* parent = nullptr);

    // The type chosen; none until one is, and after any other way of closing.
    const std::optional<FormFieldType>& chosenType() const { return chosen_; }
    FieldTypeSelector* selector() const { return selector_; }
    QRect panelGeometry() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* panel_;
    FieldTypeSelector* selector_;
    std::optional<FormFieldType> chosen_;
};

// Asks for the type of a new field through the desktop seam; the chosen type, or none when the
// dialog was closed without one.
std::optional<FormFieldType> showFieldTypeSelector(QWidget* parent, DesktopSeam& desktop,
                                                   const FieldTypeDisabledReason& disabledReason,
                                                   const QSet<FormFieldType>& disabledTypes);

// What the form builder cannot add to a form of `fields`: a second Class Selector.
QSet<FormFieldType> builderDisabledFieldTypes(const QList<FormField>& fields);
// Why: "Only one Class Selector is allowed per form." for a Class Selector while the form has one;
// none for every other type.
std::optional<QString> builderDisabledFieldTypeReason(FormFieldType type, const QList<FormField>& fields);
// "Only one Class Selector is allowed per form.": also what the builder says when a Class
// Selector would be duplicated.
QString singleClassSelectorMessage();

}  // namespace sk
