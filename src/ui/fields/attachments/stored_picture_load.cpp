/*
 * Turns a pair of hashes into a picture: load reads the bytes at once and hands them to a decoder,
 * whose finished signal settles the status. Each status passes through setStatus, which emits
 * changed even if the status is the same as before.
 */
#include "ui/fields/attachments/stored_picture_load.h"

#include "application/attachments/attachment_service.h"
#include "ui/dialogs/picture_decode.h"

namespace sk {

StoredPictureLoad::StoredPictureLoad(const AttachmentService& attachments, Source source, QObject* parent)
    : QObject(parent), attachments_(attachments), source_(source), decode_(new PictureDecode(this)) {
    connect(decode_, &PictureDecode::finished, this, [this] {
        picture_ = decode_->picture();
        setStatus(picture_.isNull() ? Status::missing : Status::ready);
    });
}

void StoredPictureLoad::load(const QString& sha256, const std::optional<QString>& thumbnailSha256) {
    std::pair<QString, std::optional<QString>> hashes{sha256, thumbnailSha256};
    // hashes_ starts empty, so the first call always reads. A pair that turned out missing is not
    // tried again either.
    if (hashes_ == hashes) return;
    hashes_ = std::move(hashes);
    picture_ = QImage();
    const std::optional<QByteArray> bytes = read(sha256, thumbnailSha256);
    if (!bytes) return setStatus(Status::missing);
    // Set before the decoder starts, so that it cannot overwrite the decoder's result.
    setStatus(Status::loading);
    decode_->startBytes(*bytes, kMaxDecodedEdge);
}

std::optional<QByteArray> StoredPictureLoad::read(const QString& sha256,
                                                  const std::optional<QString>& thumbnailSha256) const {
    if (thumbnailSha256) {
        const auto thumbnail = attachments_.readThumbnailBytes(*thumbnailSha256);
        // An empty thumbnail counts as unreadable and falls through to the source check.
        if (thumbnail.isSuccess() && !thumbnail.value().isEmpty()) return thumbnail.value();
    }
    if (source_ == Source::thumbnailOnly) return std::nullopt;
    const auto blob = attachments_.readBlobBytes(sha256);
    if (blob.isSuccess() && !blob.value().isEmpty()) return blob.value();
    return std::nullopt;
}

void StoredPictureLoad::setStatus(Status status) {
    status_ = status;
    Q_EMIT changed();
}

}  // namespace sk
