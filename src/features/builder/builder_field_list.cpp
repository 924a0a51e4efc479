/*
 * Shows a form's fields as a column of preview cards and keeps them in step with the builder's
 * state. showState matches the new fields with the cards kept by field id: it makes missing cards,
 * updates changed ones, drops those whose field is gone and moves those out of place. What the
 * teacher does on a card or its drag handle goes to the controller by field id, and shows here
 * once showState is called with the new state. items_ holds the cards and order_ their sequence,
 * so after showState each id in order_ has its item.
 */
#include "features/builder/builder_field_list.h"

#include "features/builder/field_card/form_field_preview_card.h"
#include "features/builder/form_builder_controller.h"
#include "features/builder/form_builder_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/field_type_settings_section.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"
#include "ui/widgets/drag/drag_reorder_handle.h"
#include "ui/widgets/drag/reorder_drop_geometry.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/stacked_column_layout.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace sk {
namespace {

// Only the cards whose settings read the whole field list (a statistics card's preview too) are
// told of changes to other fields.
bool sameArgs(const FormFieldPreviewCardArgs& a, const FormFieldPreviewCardArgs& b) {
    // A card passed over because only other fields changed keeps the allFields it was last given,
    // so that copy may be behind the form; only types for which fieldTypeSettingsReadAllFields
    // holds are kept up to date.
    return a.field == b.field && a.ordinal == b.ordinal && a.mode == b.mode && a.templateId == b.templateId &&
           a.isPreviewing == b.isPreviewing && a.isDragging == b.isDragging &&
           (!fieldTypeSettingsReadAllFields(a.field.type) || a.allFields == b.allFields);
}

// "No fields added yet", in a rounded box.
class EmptyFieldsState final : public QWidget {
public:
    explicit EmptyFieldsState(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("BuilderEmptyFields"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(8);
        icon_ = new QLabel(this);
        icon_->setAlignment(Qt::AlignCenter);
        line_ = dialogText({}, DialogTextStyle::emphasis, this);
        hint_ = dialogText({}, DialogTextStyle::small, this);
        for (QLabel* label : {line_, hint_}) label->setAlignment(Qt::AlignCenter);
        column->addWidget(icon_);
        column->addWidget(line_);
        column->addWidget(hint_);
        retranslate();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Read at each paint, so the box follows a change of scheme by itself; the icon and the
        // texts carry their colours and are set again in retranslate.
        const ColorScheme scheme = installedColorScheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = scheme.surfaceContainerHighest;
        // An alpha of 128 out of 255 lets about half of the background through.
        fill.setAlpha(128);
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.setBrush(fill);
        // The inset of half a pixel puts the 1-px outline on whole pixels inside the widget; on
        // the bare rectangle half of its width would fall outside and be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
        QWidget::changeEvent(event);
    }

private:
    void retranslate() {
        const QColor muted = installedColorScheme().onSurfaceVariant;
        icon_->setPixmap(materialIcon(u"add_box", muted).pixmap(48, 48));
        line_->setText(FormBuilderTexts::noFieldsYet());
        hint_->setText(FormBuilderTexts::noFieldsHint());
        for (QLabel* label : {line_, hint_}) setTextColour(*label, muted);
    }

    QLabel* icon_;
    QLabel* line_;
    QLabel* hint_;
};

}  // namespace

BuilderFieldList::BuilderFieldList(FormBuilderController& controller, const FieldInputEnvironment& environment,
                                   FormBuilderPrompts& prompts, QWidget* parent)
    : QWidget(parent), controller_(controller), environment_(environment), prompts_(prompts),
      column_(new StackedColumnLayout(this)), empty_(new EmptyFieldsState(this)) {
    // The empty state keeps index 0 of the column even while hidden, so the card of field i
    // belongs at index i + 1.
    column_->addWidget(empty_);
}

// Makes the card and the handle of one field and wires both to the controller. The callbacks
// capture the field's id, not its index or a copy of the field, because both can change while the
// card lives.
BuilderFieldList::Item BuilderFieldList::makeItem(const QString& fieldId, const FormFieldPreviewCardArgs& args) {
    auto* handle = new DragReorderHandle(args.field.label.value_or(displayName(args.field.type)), true);
    handle->setObjectName(QStringLiteral("field-drag-handle-") + fieldId);
    FormFieldPreviewCardCallbacks callbacks;
    FormBuilderController& c = controller_;
    // Deleting is the one edit that takes the prompts as well, so it captures the list rather than
    // the controller alone.
    callbacks.onDelete = [this, fieldId] { controller_.deleteField(fieldId, prompts_); };
    callbacks.onDuplicate = [&c, fieldId] { c.duplicateField(fieldId); };
    callbacks.onRequiredChanged = [&c, fieldId](bool required) { c.editRequired(fieldId, required); };
    // A JSON null from the card means that there is no default, so it is passed on as no value
    // rather than as a stored null.
    callbacks.onDefaultValueChanged = [&c, fieldId](const Json& value) {
        c.editDefaultValue(fieldId, value.is_null() ? std::nullopt : std::optional<Json>(value));
    };
    callbacks.onLabelChanged = [&c, fieldId](const QString& label) { c.editLabel(fieldId, label); };
    callbacks.onDescriptionChanged = [&c, fieldId](const std::optional<QString>& text) {
        c.editDescription(fieldId, text);
    };
    callbacks.onMoreInfoChanged = [&c, fieldId](const std::optional<QString>& text) { c.editMoreInfo(fieldId, text); };
    callbacks.onFieldOptionsChanged = [&c, fieldId](const Json& options) { c.editOptions(fieldId, options); };
    // The new card is a child of the list but not yet in the column; showState puts it in once the
    // whole order is known.
    auto* card = new FormFieldPreviewCard(args, std::move(callbacks), environment_, controller_.compilers(),
                                          handle, this);
    card->setObjectName(QStringLiteral("field-card-") + fieldId);
    // The dragged field is marked in the controller's state, and showState hands the mark to its
    // card as isDragging. A cancel clears it here, a drop in finishDrag.
    connect(handle, &DragReorderHandle::dragStarted, this, [this, fieldId] { controller_.setDraggingField(fieldId); });
    connect(handle, &DragReorderHandle::dragCancelled, this, [this] { controller_.setDraggingField(std::nullopt); });
    connect(handle, &DragReorderHandle::dragEnded, this,
            [this, fieldId](QPoint drop) { finishDrag(fieldId, drop); });
    connect(handle, &DragReorderHandle::moveRequested, this,
            [this, fieldId](int step) { controller_.moveField(fieldId, step); });
    return {card, handle};
}

void BuilderFieldList::showState(const FormBuilderState& state) {
    QList<QString> order;
    order.reserve(state.fields.size());
    for (qsizetype i = 0; i < state.fields.size(); ++i) {
        const FormField& field = state.fields[i];
        FormFieldPreviewCardArgs args;
        args.field = field;
        args.allFields = state.fields;
        args.mode = state.isPreviewMode ? FieldDisplayMode::fill : FieldDisplayMode::builder;
        args.ordinal = int(i) + 1;
        args.templateId = controller_.templateId();
        args.isPreviewing = state.isPreviewMode;
        // Without a drag the optional is empty and equals no id, so no card is marked.
        args.isDragging = state.draggingFieldId == field.id;
        order.append(field.id);
        // The id alone decides whether a field keeps its card: a field that was moved or edited is
        // updated in place, and an unknown id gets a new card.
        const auto found = items_.find(field.id);
        if (found == items_.end()) {
            items_.emplace(field.id, makeItem(field.id, args));
        } else if (!sameArgs(found->second.card->args(), args)) {
            // The same rule as in makeItem, the label or else the type's name, so the handle
            // follows a renamed field.
            found->second.handle->setTitle(field.label.value_or(displayName(field.type)));
            found->second.card->setArgs(std::move(args));
        }
    }
    // Needs the full list of ids from the loop above. erase returns the next item, so the iterator
    // is advanced by hand only past items that stay.
    for (auto it = items_.begin(); it != items_.end();) {
        if (order.contains(it->first)) {
            ++it;
            continue;
        }
        // A card may be what reported the change (its Delete): it goes once the report is done.
        column_->removeWidget(it->second.card);
        // Deletion waits for the event loop, so the card is hidden at once; its item goes now too,
        // and card() and handle() return null for that id from here on.
        it->second.card->hide();
        it->second.card->deleteLater();
        it = items_.erase(it);
    }
    if (order != order_) {
        // Only the cards out of place move (a new card is put in): the others stay where they
        // are shown, and nothing is laid out until all are placed.
        for (qsizetype i = 0; i < order.size(); ++i) {
            // Places are settled from the top down. Going from A, B, C to C, A, B, the card C
            // moves from index 3 to 1, which pushes A to 2 and B to 3, so neither of those has to
            // be moved.
            FormFieldPreviewCard* placed = items_.at(order[i]).card;
            const int at = int(i) + 1;  // after the empty state
            const int now = column_->indexOf(placed);
            if (now == at) continue;
            // A negative index means that the card is not in the column yet, as after makeItem.
            if (now < 0) column_->insertWidget(at, placed);
            else column_->moveWidget(placed, at);
        }
        order_ = order;
    }
    empty_->setVisible(order_.isEmpty());
}

// The cards in the form's order, which is taken from order_ and not from the way items_ is stored.
QList<FormFieldPreviewCard*> BuilderFieldList::cards() const {
    QList<FormFieldPreviewCard*> shown;
    for (const QString& id : order_) shown.append(items_.at(id).card);
    return shown;
}

// Null when no card has this id, for example once its field has been deleted.
FormFieldPreviewCard* BuilderFieldList::card(const QString& fieldId) const {
    const auto found = items_.find(fieldId);
    return found == items_.end() ? nullptr : found->second.card;
}

DragReorderHandle* BuilderFieldList::handle(const QString& fieldId) const {
    const auto found = items_.find(fieldId);
    return found == items_.end() ? nullptr : found->second.handle;
}

// Gives the id and vertical middle of each visible card, from top to bottom, in the coordinates of
// `reference`, which must be an ancestor of the cards for mapTo to work. A card that starts at 100
// and is 60 px tall gives 130.
QList<builder_fields::LaidOutField> BuilderFieldList::laidOutFields(const QWidget& reference) const {
    QList<builder_fields::LaidOutField> laidOut;
    for (const QString& id : order_) {
        const FormFieldPreviewCard* shown = items_.at(id).card;
        if (!shown->isVisible()) continue;
        const double top = shown->mapTo(&reference, QPoint(0, 0)).y();
        laidOut.append({id, top + shown->height() / 2.0});
    }
    return laidOut;
}

void BuilderFieldList::flushPendingEdits() {
    // A commit changes the list, and the list hands the cards their fields again: go by id.
    const QList<QString> ids = order_;
    // The card is looked up anew for each id, since an earlier commit may have removed it; a null
    // result is passed over.
    for (const QString& id : ids)
        if (FormFieldPreviewCard* shown = card(id)) shown->flushPendingEdits();
}

// Turns the drop point into a new place for the field. `drop` must be in global coordinates, as
// the rows are. A hidden card still gets an entry, an empty one, so that an index into `rows` is
// the same as in order_.
void BuilderFieldList::finishDrag(const QString& fieldId, QPoint drop) {
    const int dragged = int(order_.indexOf(fieldId));
    std::vector<std::optional<QRect>> rows;
    for (const QString& id : order_) {
        const FormFieldPreviewCard* shown = items_.at(id).card;
        rows.push_back(shown->isVisible() ? std::optional(QRect(shown->mapToGlobal(QPoint()), shown->size()))
                                          : std::nullopt);
    }
    // Cleared after the rows are measured but before the early return, so the drag mark goes even
    // when the field has left the list or no target is found.
    controller_.setDraggingField(std::nullopt);
    // indexOf gave -1: the field is no longer in the list, so there is nothing to move.
    if (dragged < 0) return;
    // Without a target the order stays as it is.
    if (const std::optional<int> target = findClosestDropTarget(dragged, drop, rows))
        controller_.reorderFields(dragged, resolveDropInsertionIndex(*target, drop, rows[std::size_t(*target)]));
}

}  // namespace sk
