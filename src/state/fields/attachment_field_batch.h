#pragma once

#include "state/fields/attachment_field_config.h"
#include "state/fields/attachment_field_prompts.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace sk {

class AttachmentProcessingService;
class AttachmentProcessingTracker;
class AttachmentService;
class PendingFieldAttachmentsController;

// The program's attachment work an attachment input uses; all of it outlives the input.
struct AttachmentFieldServices {
    AttachmentService& attachments;
    AttachmentProcessingService& processing;
    AttachmentProcessingTracker& tracker;
    PendingFieldAttachmentsController& placeholders;
};

// What the teacher is told of an attachment input's work; the input words it for its kind.
enum class AttachmentFieldNoticeKind {
    maxReached,           // more attachments were asked for than the field has room for
    unprocessable,        // `name` could not be read, prepared or stored
    notPdf,               // `name` does not end in ".pdf" (file fields)
    preparedWarning,      // `detail`: what preparing a PDF warned of; it was stored
    lockedReorder,        // a locked default stands in the list
    lockedRemove,         // the attachment is a locked default
    lockedEdit,           // its caption cannot change: it is a locked default
    reorderFailed,        // the new order was not stored; the list shows the stored one again
    captionFailed,        // the caption was not stored
    captionDialogFailed,  // `detail`: the caption dialog's error, fit to be shown
};

struct AttachmentFieldNotice {
    AttachmentFieldNoticeKind kind;
    QString name;
    QString detail;

    bool operator==(const AttachmentFieldNotice&) const = default;
};

// One picked file on its way into the store.
struct AttachmentBatchItem {
    PickedAttachmentFile file;
    std::optional<QByteArray> bytes;  // read already; none: read when its turn comes
    std::optional<QString> caption;
};

// Picked files to prepare and store as attachments of one field of one record entry.
struct AttachmentBatch {
    AttachmentFieldServices services;
    AttachmentFieldKind kind = AttachmentFieldKind::image;
    QString recordEntryId;
    QString fieldId;
    bool preserveOriginalBytes = false;  // image fields: keep the picked bytes
    std::vector<AttachmentBatchItem> items;
    // Tells the teacher of a file that failed or warned; does nothing once the input is gone.
    std::function<void(const AttachmentFieldNotice&)> tell;
    std::optional<QString> label;  // in the tracker; none: attachmentBatchLabel's
};

// The tracker label of a batch: "image:", "file:" or "mixed:", the record entry id, ":" and the
// field id.
QString attachmentBatchLabel(AttachmentFieldKind kind, const QString& recordEntryId, const QString& fieldId);

// Adds the files one after another, in order, as one task of the tracker under the batch's label
// in the record fill scope of the record entry, so that the fill refuses to save or leave while
// it runs. Each file is prepared under a placeholder, which shows the prepared size and thumbnail
// and goes once the file's turn ends: a name ending in ".pdf" (any case) as a PDF, any other as an
// image (image fields prepare every file as an image; file fields refuse other names with
// `notPdf`). A file that cannot be read, prepared or stored, or whose step throws, is told as
// `unprocessable` and the batch goes on; a PDF's warning is told after it is prepared. The stored
// attachments reach the inputs through the store's watch of the field.
QCoro::Task<> runAttachmentBatch(AttachmentBatch batch);

}  // namespace sk
