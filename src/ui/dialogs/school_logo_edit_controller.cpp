/*
 * Keeps the edits of one logo session in a single State value and turns them into a result on
 * save. After construction, a change copies the state, edits the copy and hands it to setState,
 * which announces it only if something differs. A pick runs two steps supplied by the caller, file
 * then crop, and a removal and a new picture cancel each other out. Only save writes to the
 * attachment store.
 */
#include "ui/dialogs/school_logo_edit_controller.h"

#include <QFile>

namespace sk {
namespace {

const QString kCroppedLogoMimeType = QStringLiteral("image/png");

std::optional<QByteArray> readPictureFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll() returns whatever it got when reading breaks off, so only error() tells a cut-off
    // picture from a whole one.
    if (file.error() != QFileDevice::NoError || bytes.isEmpty()) return std::nullopt;
    return bytes;
}

// What the teacher picked and cropped, into `next`: nothing for a cancelled pick or crop.
void takePickedPicture(SchoolLogoEditController::State& next, const PickSchoolLogoFile& pickFile,
                       const CropSchoolLogo& crop) {
    const std::optional<QString> path = pickFile();
    if (!path) return;
    const std::optional<QByteArray> bytes = readPictureFile(*path);
    if (!bytes) {
        next.error = SchoolLogoEditError::pickedFileUnreadable;
        return;
    }
    const std::optional<QByteArray> cropped = crop(*bytes);
    if (!cropped || cropped->isEmpty()) return;
    next.previewBytes = *cropped;
    next.pendingBytes = *cropped;
    next.removeRequested = false;
}

}  // namespace

SchoolLogoEditController::SchoolLogoEditController(std::optional<SchoolLogo> current, AttachmentService& attachments,
                                                   const Clock& clock)
    : current_(std::move(current)), attachments_(attachments), clock_(clock) {
    if (!current_ || !current_->hasImage()) return;
    // The state is filled directly, not through setState: nothing can be connected to changed()
    // yet.
    auto bytes = attachments_.readBlobBytes(*current_->imageSha256);
    if (bytes.isSuccess()) state_.previewBytes = bytes.value();
}

bool SchoolLogoEditController::offersRemove() const {
    return state_.hasPreview() || (current_ && current_->hasImage());
}

void SchoolLogoEditController::pick(const PickSchoolLogoFile& pickFile, const CropSchoolLogo& crop) {
    if (state_.picking) return;
    State picking = state_;
    picking.picking = true;
    picking.error.reset();
    // Published before the callbacks run, so listeners see the pick in progress and a second call
    // made from inside a callback stops at the guard above.
    setState(std::move(picking));
    State next = state_;
    next.picking = false;
    takePickedPicture(next, pickFile, crop);
    setState(std::move(next));
}

void SchoolLogoEditController::remove() {
    State next = state_;
    next.previewBytes.reset();
    next.pendingBytes.reset();
    next.removeRequested = true;
    next.error.reset();
    setState(std::move(next));
}

std::optional<SchoolLogoDialogResult> SchoolLogoEditController::save() {
    std::optional<QString> hash;
    if (state_.pendingBytes) {
        const auto stored = attachments_.storeBlob(*state_.pendingBytes, kCroppedLogoMimeType);
        if (stored.isFailure()) {
            State failed = state_;
            failed.error = SchoolLogoEditError::notStored;
            setState(std::move(failed));
            return std::nullopt;
        }
        hash = stored.value().sha256;
    } else if (!state_.removeRequested && current_) {
        hash = current_->imageSha256;
    }
    // No hash is left after a removal, or when there was no logo and nothing was picked; the
    // result then exists but holds no logo, unlike the nullopt of a failed store.
    if (!hash || hash->isEmpty()) return SchoolLogoDialogResult{};
    const Timestamp now = clock_.now().toUtc();
    return SchoolLogoDialogResult{SchoolLogo{hash, current_ ? current_->createdAt : now, now}};
}

void SchoolLogoEditController::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
