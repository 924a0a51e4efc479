#pragma once

#include "features/builder/builder_field_operations.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <map>

namespace sk {

class DragReorderHandle;
class FormBuilderController;
class FormBuilderPrompts;
class FormFieldPreviewCard;
class StackedColumnLayout;
struct FieldInputEnvironment;
struct FormFieldPreviewCardArgs;
struct FormBuilderState;

// The builder's fields: one field card per field, in order, each with its drag handle; or, for a
// form without fields, the box that says how to start. A card is made once per field id and then
// only told what changed, so editing one field re-makes no card and the teacher's typing and
// focus stay where they are. A card is dragged by its handle with the mouse (it shows locked
// while dragged, and the drop place decides its new position) or moved one place with Alt+Up /
// Alt+Down on its focused handle.
class BuilderFieldList final : public QWidget {
    Q_OBJECT
public:
    // All outlive the list.
    BuilderFieldList(FormBuilderController& controller, const FieldInputEnvironment& environment,
                     FormBuilderPrompts& prompts, QWidget* parent = nullptr);

    void showState(const FormBuilderState& state);

    // The cards in field order.
    QList<FormFieldPreviewCard*> cards() const;
    FormFieldPreviewCard* card(const QString& fieldId) const;
    DragReorderHandle* handle(const QString& fieldId) const;
    QWidget* emptyState() const { return empty_; }
    // The cards shown, each with its vertical centre in `reference`'s coordinates.
    QList<builder_fields::LaidOutField> laidOutFields(const QWidget& reference) const;
    // Every card hands over what is still being typed.
    void flushPendingEdits();

private:
    struct Item {
        FormFieldPreviewCard* card = nullptr;
        DragReorderHandle* handle = nullptr;
    };

    Item makeItem(const QString& fieldId, const FormFieldPreviewCardArgs& args);
    void finishDrag(const QString& fieldId, QPoint drop);

    FormBuilderController& controller_;
    const FieldInputEnvironment& environment_;
    FormBuilderPrompts& prompts_;
    StackedColumnLayout* column_;
    QWidget* empty_;
    std::map<QString, Item> items_;
    QList<QString> order_;
};

}  // namespace sk
