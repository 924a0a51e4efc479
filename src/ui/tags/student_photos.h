#pragma once

#include "ui/tags/student_avatar.h"

#include <QObject>
#include <QString>

#include <map>
#include <optional>

namespace sk {

class PictureDecode;
class StudentPhotoBytes;

// The stored photos the avatars draw: each SHA-256's bytes from StudentPhotoBytes, decoded once in
// the background (at most kMaxDecodedEdge a side, enough for the largest avatar on a screen of
// twice the density) and decoded again when the bytes change, the old photo shown meanwhile.
// Shared by every avatar of a view, so a class of 40 decodes each photo once. Main thread only;
// `bytes` must outlive this object.
class StudentPhotos final : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxDecodedEdge = 256;

    explicit StudentPhotos(StudentPhotoBytes& bytes, QObject* parent = nullptr);
    ~StudentPhotos() override;

    // Loading while the bytes are read or first decoded; then the photo, or none (a null image)
    // when there is none or it cannot be read. Asking starts the reading.
    StudentAvatarPhoto photo(const std::optional<QString>& sha256);
    // Whether any photo asked for is still being read or decoded.
    bool isDecoding() const;

signals:
    // A photo was decoded, or its bytes changed.
    void changed();

private:
    struct Entry {
        bool loaded = false;
        QImage image;
        PictureDecode* decode = nullptr;
    };
    void read(const QString& sha256);

    StudentPhotoBytes& bytes_;
    std::map<QString, Entry> entries_;
};

}  // namespace sk
