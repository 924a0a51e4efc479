#pragma once

#include "application/attachments/attachment_service.h"
#include "data/repositories/attachment_blob_repository.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace sk {

// How the picture families read the attachment store. None of them fails: what cannot be read is
// none, and an empty hash is none without a read.

// The blob's bytes.
std::optional<QByteArray> storedPictureBytes(const AttachmentService& attachments, const QString& sha256);
// The thumbnail's bytes when `thumbnailSha256` names one that reads with bytes, else the blob's.
std::optional<QByteArray> thumbnailFirstPictureBytes(const AttachmentService& attachments, const QString& sha256,
                                                     const std::optional<QString>& thumbnailSha256);
// As thumbnailFirstPictureBytes, with the thumbnail the blob's record names (an avatar, the
// profile photo).
std::optional<QByteArray> avatarPictureBytes(const AttachmentService& attachments, AttachmentBlobRepository& blobs,
                                             const QString& sha256);

}  // namespace sk
