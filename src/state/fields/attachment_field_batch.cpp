/*
 * Takes picked files through reading, preparing and storing, one at a time, as one tracked task.
 * runAttachmentBatch() shares the batch with the task, opens a placeholder for each file and lets
 * addOne() do that file's work under it. Failures end in a notice rather than an exception, so one
 * bad file does not stop those after it.
 */
#include "state/fields/attachment_field_batch.h"

#include "application/attachments/attachment_service.h"
#include "application/images/attachment_processing_service.h"
#include "core/logging/log.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/attachments/pending_field_attachments.h"

#include <exception>
#include <memory>

namespace sk {
namespace {

const QString kBatchLogName = QStringLiteral("AttachmentFieldBatch");

// Image fields never take the PDF path: "scan.pdf" gives false there, but true in a file or mixed
// field.
bool preparedAsPdf(AttachmentFieldKind kind, const QString& name) {
    return kind != AttachmentFieldKind::image && AttachmentProcessingService::isPdfFilename(name);
}

// One file's turn, under its placeholder.
QCoro::Task<> addOne(std::shared_ptr<const AttachmentBatch> batch, AttachmentBatchItem item, QString placeholderId) {
    // The reference holds across every co_await because the coroutine keeps its own shared_ptr to
    // the batch.
    const AttachmentFieldServices& services = batch->services;
    const QString name = item.file.name;
    const auto tell = [&batch, &name](AttachmentFieldNoticeKind kind, const QString& detail = {}) {
        batch->tell({kind, name, detail});
    };
    // An exception that left this block would end the loop in runAttachmentBatch() and drop the
    // remaining files.
    try {
        if (batch->kind == AttachmentFieldKind::file && !AttachmentProcessingService::isPdfFilename(name)) {
            tell(AttachmentFieldNoticeKind::notPdf);
            co_return;
        }
        // `item` is this coroutine's own copy, so its bytes can be moved out without touching the
        // shared batch.
        std::optional<QByteArray> bytes = std::move(item.bytes);
        if (!bytes) {
            auto reading = item.file.read();
            bytes = co_await reading;
        }
        // Only a missing result stops here; a file that was read but is empty goes on to be
        // prepared.
        if (!bytes) {
            tell(AttachmentFieldNoticeKind::unprocessable);
            co_return;
        }
        const bool pdf = preparedAsPdf(batch->kind, name);
        auto preparing = pdf ? services.processing.preparePdf(*bytes)
                             : services.processing.prepareImage(*bytes, AttachmentImageProfile::standard,
                                                                batch->preserveOriginalBytes);
        const auto prepared = co_await preparing;
        if (prepared.isFailure()) {
            log(QStringLiteral("prepare failed name=") + name + QStringLiteral(" error=") + toText(prepared.error()),
                kBatchLogName, LogLevel::fine);
            tell(AttachmentFieldNoticeKind::unprocessable);
            co_return;
        }
        const PreparedAttachment& ready = prepared.value();
        // Comes before storing, so the placeholder can already show the result while it is still
        // up.
        services.placeholders.updatePrepared(placeholderId, ready.mimeType, ready.bytes.size(), ready.thumbnailBytes);
        // A warning does not end the turn, so one file can bring two notices: this one, then
        // `unprocessable` if storing fails.
        if (ready.warning) tell(AttachmentFieldNoticeKind::preparedWarning, *ready.warning);
        // Stores the prepared bytes and type under the picked name. A caption is passed on only
        // for images; one given with a PDF is dropped.
        const auto added = services.attachments.addAttachment({batch->recordEntryId, batch->fieldId, ready.bytes,
                                                               ready.mimeType, name, ready.thumbnailBytes,
                                                               pdf ? std::nullopt : item.caption});
        if (added.isFailure()) tell(AttachmentFieldNoticeKind::unprocessable);
    } catch (const std::exception& error) {
        log(QStringLiteral("add failed name=") + name, kBatchLogName, LogLevel::warning, QString::fromUtf8(error.what()));
        tell(AttachmentFieldNoticeKind::unprocessable);
    }
}

}  // namespace

// For a file field, entry "r1" and field "f2" give "file:r1:f2".
QString attachmentBatchLabel(AttachmentFieldKind kind, const QString& recordEntryId, const QString& fieldId) {
    QString prefix;
    switch (kind) {
    case AttachmentFieldKind::image: prefix = QStringLiteral("image:"); break;
    case AttachmentFieldKind::file: prefix = QStringLiteral("file:"); break;
    case AttachmentFieldKind::fileAndImages: prefix = QStringLiteral("mixed:"); break;
    }
    return prefix + recordEntryId + QLatin1Char(':') + fieldId;
}

QCoro::Task<> runAttachmentBatch(AttachmentBatch batch) {
    auto shared = std::make_shared<const AttachmentBatch>(std::move(batch));
    // A coroutine lambda's captures live in the closure, not in the coroutine's frame, so the
    // closure has to stay alive until the task ends; it is moved into the tracker below.
    auto work = [shared]() -> QCoro::Task<> {
        for (const AttachmentBatchItem& item : shared->items) {
            // Every name in a file field gets a file placeholder, even "notes.txt", which addOne()
            // then refuses. "scan.pdf" in an image field gets an image one.
            const auto kind = preparedAsPdf(shared->kind, item.file.name) || shared->kind == AttachmentFieldKind::file
                                  ? PendingFieldAttachmentKind::file
                                  : PendingFieldAttachmentKind::image;
            // Each turn is awaited before the next begins, which keeps the files in their picked
            // order.
            auto turn = shared->services.placeholders.withPendingAttachment(
                [shared, item](const QString& placeholderId) { return addOne(shared, item, placeholderId); },
                item.file.name, shared->fieldId, kind, shared->recordEntryId);
            co_await turn;
        }
    };
    // A label that is set but empty is used as it is; only an absent one falls back.
    const QString label =
        shared->label.value_or(attachmentBatchLabel(shared->kind, shared->recordEntryId, shared->fieldId));
    // The scope names the record entry alone, so batches of different fields of one entry share
    // it.
    auto tracked = shared->services.tracker.track(std::move(work), label,
                                                  AttachmentProcessingScope::recordFill(shared->recordEntryId));
    co_await tracked;
}

}  // namespace sk
