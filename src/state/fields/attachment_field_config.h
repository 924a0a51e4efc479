#pragma once

#include "domain/entities/form_field.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// The three fields whose values are attachments.
enum class AttachmentFieldKind {
    image,          // pictures, prepared and kept as JPEGs
    file,           // PDF documents only
    fileAndImages,  // both in one list, told apart by the file name
};

// The kind of a field type; none for the other types.
std::optional<AttachmentFieldKind> attachmentFieldKindOf(FormFieldType type);

// What an attachment input is told by the field it shows and its host.
struct AttachmentFieldConfig {
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 9;
    static constexpr int kDefaultCropOutputDimension = 1920;
    static constexpr int kMinCropOutputDimension = 64;
    static constexpr int kMaxCropOutputDimension = 4096;

    AttachmentFieldKind kind = AttachmentFieldKind::image;
    // The owner of the attachments: a saved record's id, or "draft:" + the template id in a fill.
    QString recordEntryId;
    QString fieldId;
    int maxCount = 1;       // within kMinCount..kMaxCount
    bool editable = false;  // only while the form is filled
    // The SHA-256s of the field's default attachments; with `allowDefaultEdits` off they are locked.
    QStringList defaultHashes;
    bool allowDefaultEdits = true;
    bool captionsEnabled = false;  // images only (image and file-and-images fields)
    // Image fields only: cropping before the images are added, and how they are prepared.
    bool forceSquareCrop = false;
    std::optional<double> cropAspectRatio;  // width over height, above 0
    std::optional<QString> cropTitle;       // the field's trimmed label; none when blank
    int cropMaxOutputDimension = kDefaultCropOutputDimension;
    bool preserveOriginalBytes = false;
    // The label the batches of added files carry in the processing tracker; none: the one
    // attachmentBatchLabel gives the kind.
    std::optional<QString> trackerLabel;
    // A move is reported once its order is stored, and a refused one not at all (a note's
    // images); otherwise the move is reported at once and the stored order again on a refusal.
    bool reportsMovesOnceStored = false;

    // Whether the images are cropped before they are added, and to which width over height.
    bool cropsImages() const { return kind == AttachmentFieldKind::image && (forceSquareCrop || cropAspectRatio); }
    double cropRatio() const { return cropAspectRatio.value_or(1.0); }

    bool operator==(const AttachmentFieldConfig&) const = default;
};

// The configuration a field's options give, for the record entry that owns the attachments.
// "maxCount" reads as a whole number held to 1..9 (1 when absent or unreadable);
// "cropMaxOutputDimension" to 64..4096 (1920 when absent or unreadable); "cropAspectRatio" only
// when it is a finite number above 0. The flags count only when exactly true, except
// "allowDefaultEdits", which only false turns off. The default hashes are those of the field's
// stored default attachments. `kind` must be the field type's kind.
AttachmentFieldConfig attachmentFieldConfigFor(const FormField& field, AttachmentFieldKind kind,
                                               const QString& recordEntryId, bool editable);

}  // namespace sk
