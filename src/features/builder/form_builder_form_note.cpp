// The Form Note operations of the form builder's controller.
#include "features/builder/form_builder_controller.h"

#include "application/assets/form_note_asset_service.h"
#include "application/images/attachment_processing_service.h"
#include "core/ids/uuid_source.h"
#include "core/logging/log.h"
#include "features/builder/builder_form_note_operations.h"
#include "features/builder/form_info_texts.h"
#include "state/attachments/attachment_processing_tracker.h"

#include <QFile>
#include <QPointer>

namespace sk {
namespace {

// The picked file's bytes; none when it cannot be read or is empty.
std::optional<QByteArray> readPickedFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    // QFile::readAll reports no error of its own. A failed read can look like an empty file, so
    // both give none.
    if (bytes.isEmpty()) return std::nullopt;
    return bytes;
}

}  // namespace

// The note comes by value, so one built from state_.formNote is complete before the state is
// replaced. The block operations below each build a changed note and pass it here, which makes
// this their only way to edit().
void FormBuilderController::updateFormNote(FormNote note) {
    FormBuilderState next = state_;
    next.formNote = std::move(note);
    edit(std::move(next));
}

void FormBuilderController::addFormNoteTextBlock() {
    updateFormNote(builder_note::appendBlock(state_.formNote, builder_note::newTextBlock(collaborators_.ids.next())));
}

void FormBuilderController::addFormNoteImageBlock() {
    updateFormNote(builder_note::appendBlock(state_.formNote, builder_note::newImageBlock(collaborators_.ids.next())));
}

void FormBuilderController::addFormNoteDividerBlock() {
    updateFormNote(
        builder_note::appendBlock(state_.formNote, builder_note::newDividerBlock(collaborators_.ids.next())));
}

void FormBuilderController::addFormNoteSpacerBlock() {
    updateFormNote(builder_note::appendBlock(state_.formNote, builder_note::newSpacerBlock(collaborators_.ids.next())));
}

void FormBuilderController::moveFormNoteBlockUp(const QString& blockId) {
    // The step is counted in places, so -1 moves the block towards the start and +1 towards the
    // end.
    updateFormNote(builder_note::moveBlock(state_.formNote, blockId, -1));
}

void FormBuilderController::moveFormNoteBlockDown(const QString& blockId) {
    updateFormNote(builder_note::moveBlock(state_.formNote, blockId, +1));
}

void FormBuilderController::reorderFormNoteBlocks(qsizetype oldIndex, qsizetype newIndex) {
    updateFormNote(builder_note::reorderBlocks(state_.formNote, oldIndex, newIndex));
}

void FormBuilderController::duplicateFormNoteBlock(const QString& blockId) {
    // The copy needs an id of its own, because blocks are found by id when they are moved,
    // replaced or deleted.
    updateFormNote(builder_note::duplicateBlock(state_.formNote, blockId, collaborators_.ids.next()));
}

void FormBuilderController::deleteFormNoteBlock(const QString& blockId) {
    updateFormNote(builder_note::deleteBlock(state_.formNote, blockId));
}

void FormBuilderController::replaceFormNoteBlock(const FormNoteBlock& block) {
    updateFormNote(builder_note::replaceBlock(state_.formNote, block));
}

void FormBuilderController::setSelectingFormNoteImage(bool selecting) {
    FormBuilderState next = state_;
    next.isSelectingFormNoteImage = selecting;
    setState(std::move(next));
}

void FormBuilderController::restoreFormNoteImage(const FormNoteImageBlock& earlier) {
    const auto current = builder_note::findImageBlock(state_.formNote, earlier.id);
    // Only a block still marked as processing is put back. One that was deleted or replaced since
    // the pick began is left as it is.
    if (current && current->state == FormNoteImageBlockState::processing)
        updateFormNote(builder_note::replaceBlock(state_.formNote, earlier));
}

QCoro::Task<> FormBuilderController::selectFormNoteImage(FormNoteImageBlock block, PickFormNoteImageFile pick) {
    // One flag serves the whole note, so a second pick is refused even for a different block. The
    // custom footer, by contrast, keeps a mark for each slot.
    if (state_.isSelectingFormNoteImage) co_return;
    const QPointer<FormBuilderController> alive(this);
    // Set before the first wait, so a request that arrives while this one is suspended already
    // finds the flag on.
    setSelectingFormNoteImage(true);
    AttachmentProcessingTracker& tracker = collaborators_.media;
    const QString label = QStringLiteral("form-note-image:") + block.id;
    try {
        // Each awaited task is held in a named variable: GCC destroys the temporaries of a
        // co_await expression twice.
        auto tracked =
            tracker.track([this, block, pick] { return storePickedFormNoteImage(block, pick); }, label, mediaScope_);
        co_await tracked;
    } catch (const std::exception& error) {
        // The controller may be gone when the exception arrives. The block and the label belong to
        // this coroutine, but the state and the notification do not.
        if (alive) {
            log(QStringLiteral("FormBuilder note image failed (blockId=%1)").arg(block.id), kLogComponent,
                LogLevel::warning, QString::fromUtf8(error.what()));
            // If the exception came before the block was marked as processing, this changes
            // nothing.
            restoreFormNoteImage(block);
            notifyError(FormInfoTexts::pickFailed());
        }
    }
    // Reached after a stored picture, a cancelled pick and a caught exception alike, so the flag
    // does not stay on after them.
    if (alive) setSelectingFormNoteImage(false);
}

QCoro::Task<> FormBuilderController::storePickedFormNoteImage(FormNoteImageBlock earlier, PickFormNoteImageFile pick) {
    const QPointer<FormBuilderController> alive(this);
    // The callback returns its answer directly, but a dialog inside it runs its own event loop.
    // The controller can be destroyed there, hence the test right after it.
    const std::optional<QString> path = pick();
    if (!alive || !path) co_return;
    const std::optional<QByteArray> bytes = readPickedFile(*path);
    // The block has not been marked yet, so a failed read needs only a message and no restoring.
    if (!bytes) {
        notifyError(FormInfoTexts::pickFailed());
        co_return;
    }
    // The block may have been deleted while the file was being chosen.
    if (!builder_note::findImageBlock(state_.formNote, earlier.id)) co_return;
    // From here on the processing state marks the block as belonging to this pick. Each failure
    // below must put the earlier block back, or it would stay in that state.
    updateFormNote(builder_note::replaceBlock(state_.formNote, earlier.asProcessing()));

    const AttachmentProcessingService& preparation = collaborators_.imagePreparation;
    auto preparing = preparation.prepareImage(*bytes, AttachmentImageProfile::standard);
    const auto prepared = co_await preparing;
    if (!alive) co_return;
    // A block deleted or replaced meanwhile wins: the picture is dropped before anything is stored.
    const auto current = builder_note::findImageBlock(state_.formNote, earlier.id);
    if (!current || current->state != FormNoteImageBlockState::processing) co_return;
    if (!prepared.isSuccess()) {
        restoreFormNoteImage(earlier);
        notifyError(FormInfoTexts::imageError(prepared.error()));
        co_return;
    }
    // There is no wait between the check above and the write below, so the block found there is
    // still the right one once the picture is stored.
    const auto stored = collaborators_.noteImages.storePreparedImage(prepared.value().bytes, prepared.value().mimeType,
                                                                     prepared.value().thumbnailBytes);
    if (!stored.isSuccess()) {
        restoreFormNoteImage(earlier);
        notifyError(FormInfoTexts::imageError(stored.error()));
        co_return;
    }
    const StoredFormNoteImage& image = stored.value();
    // Starts from the current block, not the earlier one, and replaces the processing state with
    // the stored picture's data.
    updateFormNote(builder_note::replaceBlock(
        state_.formNote, current->withStoredImage(image.sha256, image.thumbnailSha256, image.mimeType,
                                                  image.byteLength, image.width, image.height)));
}

void FormBuilderController::setBackgroundStyle(std::optional<std::uint32_t> startColor,
                                               std::optional<std::uint32_t> endColor) {
    FormBuilderState next = state_;
    next.page.backgroundStartColorValue = startColor;
    // An end colour is kept only together with a start colour. With no start and an end of
    // 0xFF336699, both values end up empty.
    next.page.backgroundEndColorValue = startColor ? endColor : std::nullopt;
    edit(std::move(next));
}

}  // namespace sk
