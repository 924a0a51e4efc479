/*
 * Turns picked files into default attachments, one after another, so the results keep the order of
 * the pick. Each file is read, checked against the field type, prepared as a PDF or an image, and
 * appended; a file that fails is skipped and the rest go on.
 */
#include "ui/field_settings/attachments/default_attachment_preparation.h"

#include "application/images/attachment_processing_service.h"
#include "ui/field_settings/attachments/attachment_settings_texts.h"

namespace sk {
namespace {

using Prepared = Result<PreparedAttachment, AttachmentProcessingError>;

// The warning for a file the field cannot take, or none when it goes to be prepared.
std::optional<QString> refusal(FormFieldType type, bool isPdf) {
    // Goes by the file name alone, as isPdf comes from isPdfFilename(); the content is not looked
    // at here.
    if (type == FormFieldType::file && !isPdf) return AttachmentSettingsTexts::onlyPdf();
    return std::nullopt;
}

// What the teacher reads when preparing the file failed.
QString failure(FormFieldType type, bool isPdf, const QString& name) {
    if (type == FormFieldType::fileAndImages) return AttachmentSettingsTexts::unprocessableAttachment(name);
    return isPdf ? AttachmentSettingsTexts::unprocessablePdf(name) : AttachmentSettingsTexts::unprocessableImage(name);
}

}  // namespace

// The files and the callback are taken by value and so live in the coroutine across its waits. The
// processing service is only referenced and must outlive the task.
QCoro::Task<QList<FormFieldDefaultAttachment>> prepareDefaultAttachments(
    const AttachmentProcessingService& processing, FormFieldType type, std::vector<PickedFile> files, int room,
    std::function<void(const QString& message)> warn) {
    QList<FormFieldDefaultAttachment> added;
    for (PickedFile& file : files) {
        // Counts successes only: with room for 2 and three files of which the first fails, the
        // other two are added. With no room, nothing is read.
        if (added.size() >= room) break;
        auto reading = readPickedFile(file);
        const std::optional<QByteArray> bytes = co_await reading;
        // Unreadable and empty files are passed over without a warning.
        if (!bytes || bytes->isEmpty()) continue;
        // Image fields take every file as a picture, whatever its name.
        const bool isPdf = type != FormFieldType::image && AttachmentProcessingService::isPdfFilename(file.name);
        if (const std::optional<QString> refused = refusal(type, isPdf)) {
            warn(*refused);
            continue;
        }
        auto preparing = isPdf ? processing.preparePdf(*bytes) : processing.prepareImage(*bytes);
        const Prepared prepared = co_await preparing;
        if (!prepared.isSuccess()) {
            warn(failure(type, isPdf, file.name));
            continue;
        }
        const PreparedAttachment& attachment = prepared.value();
        // A warning can come with a successful result; the file is still added.
        if (attachment.warning) warn(*attachment.warning);
        added.append(FormFieldDefaultAttachment::fromBytes(attachment.bytes, file.name, attachment.mimeType,
                                                           attachment.thumbnailBytes));
    }
    co_return added;
}

}  // namespace sk
