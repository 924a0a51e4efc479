/*
 * Changes the custom header settings and puts a picked picture into one of the header's image
 * blocks. The position finds the block at the start, and the block's id tells after the waits
 * whether the same block is still there. The picture itself goes to the headerImages collaborator,
 * and the block's options receive only a record of its hashes, type and sizes. The picking mark is
 * kept by block id, and runTrackedPick sets and clears it around the work.
 */
#include "features/builder/form_builder_controller.h"

#include "application/assets/custom_header_asset_service.h"
#include "core/logging/log.h"
#include "domain/entities/custom_header_settings_json.h"
#include "features/builder/custom_header_editing.h"
#include "features/builder/form_info_texts.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "ui/header_footer/custom_header_texts.h"

#include <QPointer>

namespace sk {

void FormBuilderController::setCustomHeaderSettings(const CustomHeaderSettings& settings) {
    CustomHeaderSettings sanitized = sanitizeCustomHeaderSettings(settings);
    // Settings that are equal after sanitising leave the state alone, so no edit is made.
    if (sanitized == state_.page.header.customSettings) return;
    FormBuilderState next = state_;
    next.page.header.customSettings = std::move(sanitized);
    edit(std::move(next));
}

void FormBuilderController::setPickingHeaderBlock(const QString& blockId, bool picking) {
    FormBuilderState next = state_;
    // Taking the id out first means it is never listed twice, and a single switching off clears
    // it.
    next.pickingHeaderBlocks.removeAll(blockId);
    if (picking) next.pickingHeaderBlocks.append(blockId);
    setState(std::move(next));
}

QCoro::Task<> FormBuilderController::pickCustomHeaderImage(HeaderContentBlockPosition position,
                                                           ArtworkPickPrompts prompts) {
    const HeaderContentBlock block = state_.page.header.customSettings.blockFor(position);
    if (block.field.type != HeaderContentFieldType::image || state_.pickingHeaderBlocks.contains(block.id)) co_return;
    auto picking = runTrackedPick(
        QStringLiteral("custom-header:") + block.id, QStringLiteral("header image"),
        [this, id = block.id](bool on) { setPickingHeaderBlock(id, on); },
        [this, block, prompts] { return storePickedHeaderImage(block, prompts); });
    co_await std::move(picking);
}

QCoro::Task<> FormBuilderController::storePickedHeaderImage(HeaderContentBlock block, ArtworkPickPrompts prompts) {
    const QPointer<FormBuilderController> alive(this);
    auto picking = pickCroppedPicture(std::move(prompts));
    const std::optional<CroppedPicture> cropped = co_await std::move(picking);
    if (!alive || !cropped) co_return;
    auto storing = collaborators_.headerImages.storeImage(cropped->bytes);
    const Result<StoredCustomHeaderImage, ImageAssetError> stored = co_await std::move(storing);
    if (!alive) co_return;
    if (stored.isFailure()) {
        // A plain return is enough after the message, because runTrackedPick clears the picking
        // mark when this task ends.
        notifyError(CustomHeaderTexts::imageError(stored.error()));
        co_return;
    }
    // This refers into the state itself, so no wait or edit may come between here and the building
    // of the new settings.
    const CustomHeaderSettings& now = state_.page.header.customSettings;
    const HeaderContentBlock current = now.blockFor(block.position);
    // During the pick the position may have received another block, or the block another type. The
    // picture is then not written.
    if (current.id != block.id || current.field.type != HeaderContentFieldType::image) co_return;
    const StoredCustomHeaderImage& image = stored.value();
    // The values go in by position, so their order must match that of HeaderImageAsset.
    const HeaderImageAsset asset{image.sha256, image.thumbnailSha256, image.mimeType, image.byteLength, image.width,
                                 image.height};
    // Built on the current block, not on the one from before the pick, so options changed in the
    // meantime are kept.
    setCustomHeaderSettings(withHeaderBlock(now, block.position, withHeaderOptions(current, [&asset](Json& options) {
                                                header_options::writeImageAsset(options, asset);
                                            })));
}

}  // namespace sk
