/*
 * Keeps one entry per photo hash and answers every avatar from it. The first request for a hash
 * starts reading its bytes, a PictureDecode turns them into an image, and changed() tells the
 * views to ask again. A later change of the bytes takes the same way through read().
 */
#include "ui/tags/student_photos.h"

#include "state/students/student_photo_bytes.h"
#include "ui/dialogs/picture_decode.h"

namespace sk {

StudentPhotos::StudentPhotos(StudentPhotoBytes& bytes, QObject* parent) : QObject(parent), bytes_(bytes) {
    connect(&bytes_, &StudentPhotoBytes::changed, this, [this](const QString& sha256) {
        // A hash no avatar has asked for has no entry, so its change starts no decoding.
        if (!entries_.count(sha256)) return;
        read(sha256);
        Q_EMIT changed();
    });
}

StudentPhotos::~StudentPhotos() = default;

StudentAvatarPhoto StudentPhotos::photo(const std::optional<QString>& sha256) {
    if (!sha256 || sha256->trimmed().isEmpty()) return {};
    if (!entries_.count(*sha256)) read(*sha256);
    const Entry& entry = entries_.at(*sha256);
    return {!entry.loaded, entry.image};
}

bool StudentPhotos::isDecoding() const {
    for (const auto& [sha256, entry] : entries_) {
        if (!entry.loaded || (entry.decode && entry.decode->isRunning())) return true;
    }
    return false;
}

void StudentPhotos::read(const QString& sha256) {
    Entry& entry = entries_[sha256];
    const AsyncValue<std::optional<QByteArray>> bytes = bytes_.bytes(sha256);
    // A new entry stays unloaded here until StudentPhotoBytes::changed calls read() again.
    if (bytes.isLoading()) return;
    const std::optional<QByteArray> photo = bytes.dataOr(std::nullopt);
    if (!photo || photo->isEmpty()) {
        entry.loaded = true;
        entry.image = QImage();
        return;
    }
    if (!entry.decode) {
        entry.decode = new PictureDecode(this);
        // Connected once, when the decoder is made, so reusing it for new bytes does not report
        // twice.
        connect(entry.decode, &PictureDecode::finished, this, [this, sha256] {
            Entry& decoded = entries_.at(sha256);
            decoded.loaded = true;
            decoded.image = decoded.decode->picture();
            Q_EMIT changed();
        });
    }
    entry.decode->startBytes(*photo, kMaxDecodedEdge);
}

}  // namespace sk
