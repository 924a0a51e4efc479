#pragma once

#include "application/attachments/attachment_service.h"
#include "core/time/clock.h"
#include "domain/entities/app_state/school_logo.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace sk {

// What the school logo dialog hands back when the teacher saves: the logo to keep, or none when
// the school is to have no logo.
struct SchoolLogoDialogResult {
    std::optional<SchoolLogo> logo;

    bool operator==(const SchoolLogoDialogResult&) const = default;
};

// Asks the teacher for one picture file; its path, or none when they cancelled.
using PickSchoolLogoFile = std::function<std::optional<QString>()>;
// Lets the teacher crop the picture to a centred square; the cropped picture's bytes, or none
// when they cancelled.
using CropSchoolLogo = std::function<std::optional<QByteArray>(const QByteArray& picture)>;

// Why the dialog shows its error line. Both read "Failed to pick image. Please try again.".
enum class SchoolLogoEditError { pickedFileUnreadable, notStored };

// The choices of one school logo dialog, kept only while it is open: the picture shown, a newly
// cropped picture not yet stored, and whether the teacher asked to remove the logo. Nothing is
// stored before Save, and Save stores only the cropped picture (an attachment blob); the caller
// decides what to do with the result. Main thread only.
class SchoolLogoEditController final : public QObject {
    Q_OBJECT
public:
    struct State {
        // The picture in the preview square; none shows the school icon.
        std::optional<QByteArray> previewBytes;
        std::optional<QByteArray> pendingBytes;
        bool picking = false;
        bool removeRequested = false;
        std::optional<SchoolLogoEditError> error;

        bool hasPreview() const { return previewBytes && !previewBytes->isEmpty(); }
        bool operator==(const State&) const = default;
    };

    // Reads the current logo's picture for the preview; a picture that cannot be read shows none.
    // `attachments` and `clock` must outlive the controller.
    SchoolLogoEditController(std::optional<SchoolLogo> current, AttachmentService& attachments, const Clock& clock);

    const State& state() const { return state_; }
    // Whether "Remove Image" is offered: with a picture shown, or while the current logo has one
    // (so it stays after a removal that is not saved yet).
    bool offersRemove() const;

    // Asks for a file, then for its crop; a cropped picture becomes the preview and the pending
    // picture and takes back a removal. A cancelled pick or crop changes nothing; a file that
    // cannot be read or is empty sets `pickedFileUnreadable`. Does nothing while a pick runs; the
    // state shows `picking` until the pick and crop have answered.
    void pick(const PickSchoolLogoFile& pickFile, const CropSchoolLogo& crop);
    // Forgets the shown and the pending picture and marks the logo for removal.
    void remove();
    // The result to close with: a pending picture is stored as a PNG blob first (a failure sets
    // `notStored`, keeps the choices for another try and answers none); otherwise the current
    // logo's hash is kept, or none after a removal. A logo with a hash keeps the current
    // `createdAt` (now when there was none) and is updated now.
    std::optional<SchoolLogoDialogResult> save();

signals:
    void changed();

private:
    void setState(State next);

    std::optional<SchoolLogo> current_;
    AttachmentService& attachments_;
    const Clock& clock_;
    State state_;
};

}  // namespace sk
