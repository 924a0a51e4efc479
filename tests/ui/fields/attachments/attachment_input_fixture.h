#pragma once

#include "state/fields/attachment_field_fixture.h"
#include "ui/fields/attachments/attachment_add_button.h"
#include "ui/fields/attachments/attachment_field_inputs.h"
#include "ui/fields/attachments/attachment_input_environment.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/widgets/manual_animation.h"
#include "ui/widgets/platform/scripted_file_picker.h"

#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace sk::test {

// The attachment inputs over the real attachment work (AttachmentFieldFixture), in a window of
// their own, with a scripted file picker, a desktop that answers the dialogs ahead, and the
// warnings they show kept in order.
class AttachmentInputFixture : public AttachmentFieldFixture {
protected:
    AttachmentInputFixture() {
        window.resize(640, 480);
        column = new QVBoxLayout(&window);
        QObject::connect(&fields.host, &AppNotificationHostController::changed, [this] {
            const auto& active = fields.host.state().active;
            if (!active || active->id == lastWarning) return;
            lastWarning = active->id;
            warnings << active->request.message;
            fields.host.dismiss(active->id);
        });
        fields.environment.attachments = &environment;
    }

    // The input of field kField of this type and options in `mode`, shown in the window; every
    // value it reports goes back to it, as a fill hands it back.
    AttachmentFieldInput& show(FormFieldType type, const char* options, FieldDisplayMode mode = FieldDisplayMode::fill,
                               std::optional<Json> value = std::nullopt) {
        FieldInputArgs args;
        args.field.id = kField;
        args.field.type = type;
        args.field.options = Json::parse(options);
        args.value = std::move(value);
        args.mode = mode;
        args.onChanged = [this](const std::optional<Json>& reported) {
            changes.push_back(reported.value_or(Json()));
            FieldInputArgs next = input->args();
            next.value = reported;
            input->updateArgs(std::move(next));
        };
        input.reset(buildAttachmentFieldInput(std::move(args), kRecord, fields.environment, environment, &window));
        column->addWidget(input.get());
        window.show();
        settle();
        return *input;
    }

    // The input's pick: the add button clicked, with the picker answering `files`; waits until
    // the batch has ended and the input shows what is stored.
    bool addFiles(std::vector<PickedFile> files) {
        picker.answer(std::move(files));
        input->addButton()->click();
        return settleUntil([this] {
            return !input->controller().state().busy && !fillIsBusy() &&
                   input->controller().state().attachments.size() == stored().size();
        });
    }

    int storedTileCount() const { return int(input->tileArea()->storedTiles().size()); }
    bool addOffered() const { return input->addButton()->isVisibleTo(input.get()); }
    bool countShown() const { return input->countLabel()->isVisibleTo(input.get()); }
    QString countText() const { return input->countLabel()->text(); }
    // The last value reported, as a list of hashes.
    QStringList lastValue() const { return changes.empty() ? QStringList() : attachmentValueHashes(changes.back()); }

    QWidget window;
    QVBoxLayout* column;
    FieldInputTestEnvironment fields;
    ScriptedFilePicker picker;
    ManualAnimation animation;
    AttachmentInputEnvironment environment{services, picker, animation.seams(), {}};
    std::unique_ptr<AttachmentFieldInput> input;
    std::vector<Json> changes;
    QStringList warnings;
    std::int64_t lastWarning = -1;
};

}  // namespace sk::test
