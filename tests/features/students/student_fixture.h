#pragma once

#include "application/attachments/attachment_service.h"
#include "domain/entities/class_group.h"
#include "state/notifications/app_notification_host_controller.h"
#include "state/notifications/app_notification_service.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"
#include "state/students/student_photo_bytes.h"
#include "features/students/widgets/student_photo_pick.h"
#include "support/written_file.h"
#include "ui/dialogs/artwork_crop_frame.h"
#include "ui/dialogs/picture_fixtures.h"
#include "ui/tags/student_photos.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QBuffer>
#include <QSignalSpy>

#include <functional>

#include <vector>

namespace sk::test {

enum class StudentStatus { active, inactive, pinned, pinnedInactive };

// A student of "class-4b" as the students stream delivers it.
inline Student studentOfClass(const char* id, const char* name, std::optional<QString> code = std::nullopt,
                              StudentStatus status = StudentStatus::active, std::int64_t sortOrder = 0) {
    Student made;
    made.id = QString::fromUtf8(id);
    made.classGroupId = QStringLiteral("class-4b");
    made.displayName = QString::fromUtf8(name);
    made.studentCode = std::move(code);
    made.isActive = status == StudentStatus::active || status == StudentStatus::pinned;
    made.isPinned = status == StudentStatus::pinned || status == StudentStatus::pinnedInactive;
    made.sortOrder = sortOrder;
    return made;
}

// A PNG 40,000 pixels wide: a picture Qt reads, but no photo a teacher picks for a student.
inline QByteArray bannerPng() {
    QImage banner(40'000, 200, QImage::Format_RGB32);
    banner.fill(QColor(0x21, 0x96, 0xF3));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    banner.save(&buffer, "PNG");
    return bytes;
}

// A camera that answers with the photo file it was given, and counts its captures.
class FixtureCamera final : public CameraSeam {
public:
    std::optional<QString> capturePhoto(QWidget*) override {
        ++captures;
        return photo;
    }
    std::optional<QString> photo;
    int captures = 0;
};

// What a crop was asked.
struct CropCall {
    int maxOutputDimension;
    QString title;
    double aspectRatio;
    QString hint;
    QSize pictureSize;
    bool operator==(const CropCall&) const = default;
};

// The provider graph of a fresh data layer with the stored photos the avatars read and the
// notifications the teacher is shown.
class StudentPhotoFixture : public ProviderGraphFixture {
protected:
    AppNotificationHostController& notificationHost() { return container->read(appNotificationHostControllerProvider); }
    QString shownNotification() {
        const auto& active = notificationHost().state().active;
        return active ? active->request.message : QString();
    }
    AttachmentService& attachments() { return container->read(attachmentServiceProvider); }
    // Stores a sunset photo and gives its SHA-256.
    QString storePhoto(int width = 240, int height = 160) {
        return attachments().storeBlob(sunsetPng(width, height), QStringLiteral("image/png")).value().sha256;
    }
    // Waits, without sleeping, until every photo asked for is decoded.
    ::testing::AssertionResult photosDecoded() {
        for (int round = 0; round < 20 && photos.isDecoding(); ++round) QSignalSpy(&photos, &StudentPhotos::changed).wait(2000);
        if (photos.isDecoding()) return ::testing::AssertionFailure() << "a photo is still decoding";
        return ::testing::AssertionSuccess();
    }

    // Where the dialogs pick photos: picture files in a temporary folder answered ahead through the
    // recording desktop, the fixture camera (when asked for), and a crop that takes the centred
    // square at once (or cancels).
    StudentPhotoSeams photoSeams(bool withCamera = false) {
        return {ImageSources{desktop, withCamera ? &camera : nullptr},
                [this](QWidget*, const QByteArray& picture, int maxOutputDimension, const QString& title,
                       double aspectRatio, const QString& hint) -> std::optional<QByteArray> {
                    if (whileCropping) whileCropping();
                    const QImage image = QImage::fromData(picture);
                    cropCalls.push_back({maxOutputDimension, title, aspectRatio, hint, image.size()});
                    if (cancelCrop || image.isNull()) return std::nullopt;
                    QByteArray bytes;
                    QBuffer buffer(&bytes);
                    buffer.open(QIODevice::WriteOnly);
                    ArtworkCropFrame(image.size(), aspectRatio).crop(image, maxOutputDimension).save(&buffer, "PNG");
                    return bytes;
                }};
    }
    QString writeFile(const char* name, const QByteArray& bytes) { return writeFileIn(files, name, bytes); }
    // Waits, without sleeping, until `picking` no longer holds (the picked file is read in a worker).
    template <class Editor>
    ::testing::AssertionResult pickFinished(Editor& editor) {
        for (int round = 0; round < 20 && editor.state().picking; ++round) QSignalSpy(&editor, &Editor::changed).wait(2000);
        if (editor.state().picking) return ::testing::AssertionFailure() << "the pick did not finish";
        return ::testing::AssertionSuccess();
    }

    TempDir files;
    RecordingDesktop desktop;
    FixtureCamera camera;
    std::vector<CropCall> cropCalls;
    bool cancelCrop = false;
    // Runs when the crop is asked for: the pick is still under way then, however fast the file was read.
    std::function<void()> whileCropping;
    AppNotificationService notifications{notificationHost()};
    StudentPhotoBytes photoBytes{*container};
    StudentPhotos photos{photoBytes};
};

}  // namespace sk::test
