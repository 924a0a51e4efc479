#pragma once

#include "domain/entities/form_field.h"
#include "domain/schema/default_attachments.h"
#include "ui/widgets/platform/file_picker.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

namespace sk {

class AttachmentProcessingService;

// Turns the files picked for an image, file or file-and-images field's defaults into default
// attachments, prepared the way attachments of a fill are: pictures re-encoded within the
// standard budget with their thumbnail, PDFs checked and thumbnailed. Files are taken in the
// picker's order, each awaited before the next, until `room` are taken; the rest are ignored
// without a word. A file that cannot be read is skipped; one that cannot be prepared or does not
// suit the field is skipped after `warn` is told why, in the teacher's words, and so is the
// warning of a large PDF (which is kept). The service must outlive the task.
QCoro::Task<QList<FormFieldDefaultAttachment>> prepareDefaultAttachments(
    const AttachmentProcessingService& processing, FormFieldType type, std::vector<PickedFile> files, int room,
    std::function<void(const QString& message)> warn);

}  // namespace sk
