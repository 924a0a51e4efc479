/*
 * Changes the custom footer settings of the form being built and fills an image slot with a picked
 * picture. The pick starts by checking the slot, then hands the work to runTrackedPick, which
 * switches the slot's picking mark on before it and off after it. The work waits twice, for the
 * cropped picture and for its preparation, and then looks the slot up again in the current state
 * before writing. Settings are changed through edit(), while the picking marks go through
 * setState().
 */
#include "features/builder/form_builder_controller.h"

#include "application/images/attachment_processing_service.h"
#include "core/logging/log.h"
#include "domain/entities/footer_slots.h"
#include "features/builder/custom_footer_editing.h"
#include "features/builder/form_info_texts.h"
#include "state/attachments/attachment_processing_tracker.h"

#include <QPointer>

namespace sk {
namespace {

// The block and slot indexes of the slot with the field id; none when no slot has it.
std::optional<std::pair<int, int>> footerSlotPlace(const CustomFooterSettings& settings, const QString& fieldId) {
    // The indexes count within the sanitised settings, so callers must apply them to a sanitised
    // copy, not to the raw settings in the state.
    const CustomFooterSettings sanitized = sanitizeCustomFooterSettings(settings);
    for (int blockIndex = 0; blockIndex < sanitized.blocks.size(); ++blockIndex) {
        // Each block has three slots. An id held by the last slot of the second block gives {1,
        // 2}, and the first match wins.
        for (int slotIndex = 0; slotIndex < 3; ++slotIndex) {
            if (footerSlot(sanitized.blocks[blockIndex], slotIndex).id == fieldId) return std::pair{blockIndex, slotIndex};
        }
    }
    return std::nullopt;
}

}  // namespace

void FormBuilderController::setCustomFooterSettings(const CustomFooterSettings& settings) {
    CustomFooterSettings sanitized = sanitizeCustomFooterSettings(settings);
    // Compared after sanitising, so input that differs only in what sanitising evens out makes no
    // edit.
    if (sanitized == state_.page.footer.customSettings) return;
    FormBuilderState next = state_;
    next.page.footer.customSettings = std::move(sanitized);
    edit(std::move(next));
}

void FormBuilderController::setPickingFooterSlot(const QString& fieldId, bool picking) {
    FormBuilderState next = state_;
    // Removing before appending keeps an id in the list at most once, so switching on twice still
    // needs only one switching off.
    next.pickingFooterSlots.removeAll(fieldId);
    if (picking) next.pickingFooterSlots.append(fieldId);
    setState(std::move(next));
}

QCoro::Task<> FormBuilderController::pickCustomFooterImage(QString fieldId, ArtworkPickPrompts prompts) {
    const auto place = footerSlotPlace(state_.page.footer.customSettings, fieldId);
    // An unknown id, or a slot whose pick is still running, ends here. Other slots can be picked
    // at the same time.
    if (!place || state_.pickingFooterSlots.contains(fieldId)) co_return;
    const CustomFooterSettings settings = sanitizeCustomFooterSettings(state_.page.footer.customSettings);
    if (footerSlot(settings.blocks[place->first], place->second).type != FooterContentFieldType::image) co_return;
    auto picking = runTrackedPick(
        QStringLiteral("custom-footer:") + fieldId, QStringLiteral("footer image"),
        [this, fieldId](bool on) { setPickingFooterSlot(fieldId, on); },
        [this, fieldId, prompts] { return storePickedFooterImage(fieldId, prompts); });
    co_await std::move(picking);
}

QCoro::Task<> FormBuilderController::storePickedFooterImage(QString fieldId, ArtworkPickPrompts prompts) {
    // Turns null when the controller is destroyed during a wait. It has to be tested after each
    // wait, before a member is touched.
    const QPointer<FormBuilderController> alive(this);
    auto picking = pickCroppedPicture(std::move(prompts));
    const std::optional<CroppedPicture> cropped = co_await std::move(picking);
    // No message is needed here: pickCroppedPicture has already reported an unreadable file, and a
    // cancelled pick needs none.
    if (!alive || !cropped) co_return;
    auto preparing = collaborators_.imagePreparation.prepareImage(cropped->bytes, AttachmentImageProfile::standard);
    const Result<PreparedAttachment, AttachmentProcessingError> prepared = co_await std::move(preparing);
    if (!alive) co_return;
    if (prepared.isFailure()) {
        log(QStringLiteral("FormBuilder footer image not prepared (fieldId=%1)").arg(fieldId), kLogComponent,
            LogLevel::warning, toText(prepared.error()));
        notifyError(FormInfoTexts::pickFailed());
        co_return;
    }
    // The settings are read anew because the user can edit the footer during the waits. Writing
    // back a copy from before the pick would undo those edits.
    const CustomFooterSettings now = sanitizeCustomFooterSettings(state_.page.footer.customSettings);
    const auto place = footerSlotPlace(now, fieldId);
    if (!place) co_return;
    // This refers into now, which must therefore stay unchanged until the new settings are built
    // below.
    const FooterContentBlock& block = now.blocks[place->first];
    const FooterContentField& slot = footerSlot(block, place->second);
    if (slot.type != FooterContentFieldType::image) co_return;
    const PreparedAttachment& picture = prepared.value();
    const FormFieldDefaultAttachment image = FormFieldDefaultAttachment::fromBytes(
        picture.bytes, cropped->fileName, picture.mimeType, picture.thumbnailBytes);
    // The change is built from the inside out: the image goes into the slot's options, the slot
    // into its block and the block into the settings.
    const FooterContentField next = sanitizedFooterSlot(
        withFooterOptions(slot, [&image](Json& options) { footer_options::writeDefaultImage(options, image); }),
        place->first, place->second);
    setCustomFooterSettings(withFooterBlock(now, place->first, withFooterSlot(block, place->second, next)));
}

}  // namespace sk
