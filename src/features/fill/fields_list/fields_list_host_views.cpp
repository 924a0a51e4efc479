/*
 * Makes the functions that hosts call to get a fields list's widget. Each one gathers the inputs
 * from its host's source, sets the display mode and connects the way back for changes. The
 * builder's keeps controllers between calls, the fill's follows the session through a signal, and
 * the locked one reads its value once and has no callbacks.
 */
#include "features/fill/fields_list/fields_list_host_views.h"

#include "features/fill/fields_list/fields_list_block.h"
#include "state/fill/inline_fill_controller.h"
#include "ui/fields/field_input_environment.h"

#include <QHash>

#include <memory>

namespace sk {
namespace {

// A missing entry and a stored JSON null both come out as none, so the block treats them alike.
std::optional<Json> commonValueOf(const InlineFillController& fill, const QString& fieldId) {
    const Json& values = fill.state().commonValues;
    const auto found = values.find(fieldId.toStdString());
    if (found == values.end() || found->is_null()) return std::nullopt;
    return *found;
}

}  // namespace

FieldsListViewBuilder builderFieldsListBuilder(const FieldInputEnvironment& environment,
                                               std::function<FieldDisplayMode()> mode,
                                               std::function<void(const Json&)> onOptionsChanged) {
    using Kept = QHash<QString, std::shared_ptr<FieldsListBlockController>>;
    // std::function copies its lambda, so the map sits behind a shared pointer: all copies then
    // find the same controllers.
    return [&environment, mode = std::move(mode), onOptionsChanged = std::move(onOptionsChanged),
            kept = std::make_shared<Kept>()](const FormField& field, int ordinal) -> QWidget* {
        // The mode is asked for on each build, so a switch to the preview shows with the next
        // block made.
        FieldsListBlockInputs inputs{field, field.defaultValue, mode ? mode() : FieldDisplayMode::builder, std::nullopt,
                                     ordinal};
        // A field id met for the first time gives a null entry, which the else branch fills
        // through this reference. A known one keeps its controller and the callbacks it was made
        // with.
        std::shared_ptr<FieldsListBlockController>& controller = (*kept)[field.id];
        if (controller)
            controller->setInputs(std::move(inputs));
        else
            controller = std::make_shared<FieldsListBlockController>(
                std::move(inputs), FieldsListBlockCallbacks{{}, onOptionsChanged, {}}, environment.clock);
        return new FieldsListBlock(controller, environment);
    };
}

FieldsListViewBuilder fillFieldsListBuilder(InlineFillController& fill, const FieldInputEnvironment& environment) {
    return [&fill, &environment](const FormField& field, int ordinal) -> QWidget* {
        // Takes a copy of the field, because the connection below runs long after the caller's
        // reference is gone.
        const auto inputsNow = [&fill, field, ordinal] {
            return FieldsListBlockInputs{field, commonValueOf(fill, field.id), FieldDisplayMode::fill,
                                         fill.state().attachmentDraftRecordId(), ordinal};
        };
        FieldsListBlockCallbacks callbacks;
        callbacks.onChanged = [&fill, fieldId = field.id](const Json& value) { fill.updateCommonValue(fieldId, value); };
        auto* block = new FieldsListBlock(inputsNow(), std::move(callbacks), environment);
        // The block is the context object, so the connection ends when the block is deleted.
        QObject::connect(&fill, &ProviderState::changed, block, [block, inputsNow, &fill, fieldId = field.id] {
            if (!fill.lastChange().mayAffectCommonField(fieldId)) return;
            FieldsListBlockInputs next = inputsNow();
            // After the block's own write the inputs still hold the older value, so the new one is
            // handed in once; the controller then finds its state equal and stays quiet.
            if (next.value != block->controller().inputs().value || next.recordId != block->controller().inputs().recordId)
                block->setInputs(std::move(next));
        });
        return block;
    };
}

FieldsListViewBuilder lockedFieldsListBuilder(std::function<std::optional<Json>(const FormField&)> valueOf,
                                              QString recordId, const FieldInputEnvironment& environment) {
    // The value is read as the block is made and nothing is connected, so a later value needs a
    // new block.
    return [valueOf = std::move(valueOf), recordId = std::move(recordId), &environment](const FormField& field,
                                                                                         int ordinal) -> QWidget* {
        return new FieldsListBlock(
            FieldsListBlockInputs{field, valueOf ? valueOf(field) : std::nullopt, FieldDisplayMode::locked, recordId,
                                  ordinal},
            {}, environment);
    };
}

}  // namespace sk
