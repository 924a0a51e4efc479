#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <optional>
#include <utility>

namespace sk {

class AttachmentService;
class PictureDecode;

// The picture a tile shows of a stored attachment: read from the attachment store once per pair
// of blob and thumbnail hashes (a new pair reads again, the same pair never), and decoded in the
// background under the picture reader's limits. Main thread only.
class StoredPictureLoad final : public QObject {
    Q_OBJECT
public:
    enum class Source {
        thumbnailThenBlob,  // the thumbnail, else (none, or unreadable) the blob's own bytes
        thumbnailOnly,      // the thumbnail alone: a blob without one has no picture
    };
    enum class Status { loading, ready, missing };
    // Pictures are decoded no longer than this on either side: a tile at twice the density.
    static constexpr int kMaxDecodedEdge = 384;

    // `attachments` must outlive the load.
    StoredPictureLoad(const AttachmentService& attachments, Source source, QObject* parent = nullptr);

    void load(const QString& sha256, const std::optional<QString>& thumbnailSha256);

    Status status() const { return status_; }
    // The decoded picture once `ready`.
    const QImage& picture() const { return picture_; }

signals:
    void changed();

private:
    std::optional<QByteArray> read(const QString& sha256, const std::optional<QString>& thumbnailSha256) const;
    void setStatus(Status status);

    const AttachmentService& attachments_;
    Source source_;
    PictureDecode* decode_;
    std::optional<std::pair<QString, std::optional<QString>>> hashes_;
    Status status_ = Status::loading;
    QImage picture_;
};

}  // namespace sk
