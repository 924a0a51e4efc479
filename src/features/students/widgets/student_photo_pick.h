#pragma once

#include "application/images/attachment_processing_service.h"
#include "ui/dialogs/artwork_crop_dialog.h"
#include "ui/widgets/desktop/image_sources.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>

namespace sk {

// Where the student dialogs take photos from and how they crop them.
struct StudentPhotoSeams {
    ImageSources sources;
    ArtworkCrop crop = showTemplateArtworkCropDialog;
};

// What one pick of a student photo gave: nothing (cancelled, or the dialog went away meanwhile),
// a file that is no photo we take, or the cropped photo with the profile of its source.
struct StudentPhotoPick {
    enum class Outcome { cancelled, failed, picked };
    Outcome outcome = Outcome::cancelled;
    QByteArray bytes;  // picked: PNG, square, at most 1024 pixels a side
    AttachmentImageProfile profile = AttachmentImageProfile::standard;  // capture for the camera
};

// The photo a student dialog hands back: a new pick not stored yet, or the removal of the stored
// photo, over whether the student had one when the dialog opened.
struct StudentPhotoChoice {
    bool initialHasImage = false;
    std::optional<QByteArray> pickedBytes;
    AttachmentImageProfile pickedProfile = AttachmentImageProfile::standard;
    bool removeImage = false;

    // A new pick; else none after a removal; else the stored one.
    bool hasImage() const { return pickedBytes || (!removeImage && initialHasImage); }
    // A picked photo replaces what was there and takes back a removal.
    void take(const StudentPhotoPick& pick);
    void remove();

    bool operator==(const StudentPhotoChoice&) const = default;
};

// Every student photo is picked and cropped the same way: the file from the source; read in a
// background worker by its content, never its extension, its declared size checked first
// (kPickedPhotoLimits: at most 12,000 pixels a side and 60 megapixels) and decoded at most 2048
// pixels a side; then the crop dialog over `parent`, square, at most 1024 pixels, titled "Student
// Avatar" with the hint "Adjust the frame to center the student photo before saving.". A file
// that is refused or cannot be decoded fails; a cancelled pick or crop, or a `parent` gone before
// the crop, gives nothing.
QCoro::Task<StudentPhotoPick> pickStudentPhoto(QPointer<QWidget> parent, StudentPhotoSeams seams, ImageSourceKind kind);

// "Student Avatar" and the crop hint, in the installed language.
QString studentAvatarTitle();
QString studentPhotoCropHint();

}  // namespace sk
