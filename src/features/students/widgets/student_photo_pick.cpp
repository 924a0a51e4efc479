/*
 * Turns a file chosen by the user into a cropped student photo, and keeps the choice a dialog
 * makes about it. pickStudentPhoto asks for a path, has cropSourceOf turn the file into PNG bytes
 * on a background worker, and passes those to the crop dialog. StudentPhotoChoice::take then
 * merges the outcome into the dialog's choice.
 */
#include "features/students/widgets/student_photo_pick.h"

#include "application/images/background_work.h"
#include "application/images/picture_reader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

namespace sk {
namespace {

// Enough to crop any part of a photo to the avatar's 1024 pixels without losing much.
constexpr int kCropSourceEdge = 2048;
constexpr int kAvatarEdge = 1024;

// The picked file as the PNG the crop dialog reads; none when it is refused or undecodable.
std::optional<QByteArray> cropSourceOf(const QString& path) {
    const QImage picture = readPictureFile(path, kCropSourceEdge, kPickedPhotoLimits);
    if (picture.isNull()) return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Light compression: the bytes only pass to the crop dialog.
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG", 80) || bytes.isEmpty()) return std::nullopt;
    return bytes;
}

}  // namespace

// A cancelled or failed pick leaves an earlier photo, or an earlier removal, as it was.
void StudentPhotoChoice::take(const StudentPhotoPick& pick) {
    if (pick.outcome != StudentPhotoPick::Outcome::picked) return;
    pickedBytes = pick.bytes;
    pickedProfile = pick.profile;
    removeImage = false;
}

// Removing a fresh pick does not bring the stored photo back: with a stored photo, pick then
// remove ends with hasImage() false.
void StudentPhotoChoice::remove() {
    pickedBytes.reset();
    removeImage = true;
}

QString studentAvatarTitle() { return QCoreApplication::translate("StudentPhotoPick", "Student Avatar"); }

QString studentPhotoCropHint() {
    return QCoreApplication::translate("StudentPhotoPick", "Adjust the frame to center the student photo before saving.");
}

QCoro::Task<StudentPhotoPick> pickStudentPhoto(QPointer<QWidget> parent, StudentPhotoSeams seams, ImageSourceKind kind) {
    const std::optional<QString> path = seams.sources.pick(parent, kind, studentAvatarTitle());
    if (!path || path->isEmpty() || !parent) co_return StudentPhotoPick{};
    // The worker gets its own copy of the path and no widget, as widgets belong to the main
    // thread.
    const QString file = *path;
    auto reading = runInBackground<QByteArray>("Reading a picked student photo failed",
                                               [file] { return cropSourceOf(file); });
    const std::optional<QByteArray> source = co_await std::move(reading);
    // Checked before the failure below, so a window closed during the read gives a cancelled pick
    // and not an error.
    if (!parent) co_return StudentPhotoPick{};
    if (!source) co_return StudentPhotoPick{StudentPhotoPick::Outcome::failed, {}, AttachmentImageProfile::standard};
    const std::optional<QByteArray> cropped =
        seams.crop(parent, *source, kAvatarEdge, studentAvatarTitle(), 1.0, studentPhotoCropHint());
    if (!cropped || cropped->isEmpty()) co_return StudentPhotoPick{};
    // The profile follows where the file came from; cropping does not change it.
    co_return StudentPhotoPick{StudentPhotoPick::Outcome::picked, *cropped,
                               kind == ImageSourceKind::camera ? AttachmentImageProfile::capture
                                                               : AttachmentImageProfile::standard};
}

}  // namespace sk
