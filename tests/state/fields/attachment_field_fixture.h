#pragma once

#include "application/attachments/attachment_store_fixture.h"
#include "application/images/attachment_processing_service.h"
#include "application/images/image_compression_service.h"
#include "state/attachments/attachment_processing_tracker.h"
#include "state/attachments/pending_field_attachments.h"
#include "state/fields/attachment_field_batch.h"
#include "state/fields/attachment_field_controller.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <functional>

namespace sk::test {

// The attachment work of a fill as the program builds it: the attachment store over a real store
// in a temporary folder (whose writes fail when a test arms them), the real image and PDF
// preparation, the processing tracker and the placeholders.
class AttachmentFieldFixture : public AttachmentStoreFixture {
protected:
    static constexpr const char* kRecord = "draft:t1";
    static constexpr const char* kField = "photos";

    // Turns the event loop (and waits for background work) until `done` holds; false when it
    // did not within ten seconds.
    static bool settleUntil(const std::function<bool()>& done) {
        const QDeadlineTimer deadline(10'000);
        QCoreApplication::processEvents();
        while (!done()) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    // Runs what is queued now.
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    // A picture of one colour as PNG bytes.
    static QByteArray pngBytes(QColor color = Qt::darkCyan, QSize size = {64, 48}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // A one-page PDF with a coloured page, padded with a trailing comment to at least `atLeast`
    // bytes (readers ignore what follows the end of the file).
    static QByteArray pdfBytes(qint64 atLeast = 0, QColor color = QColor(0xE5, 0x39, 0x35)) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(72);
            QPainter painter(&writer);
            painter.fillRect(QRect(40, 40, 300, 200), color);
        }
        if (bytes.size() < atLeast) bytes.append("\n%" + QByteArray(atLeast - bytes.size(), 'x'));
        return bytes;
    }

    // Stores an attachment of the field straight into the store, as another input would.
    AttachmentLink store(const QByteArray& bytes, const QString& name, std::optional<QString> caption = std::nullopt,
                         const QString& mimeType = QStringLiteral("image/png"), const QString& field = kField) {
        auto added = attachments.addAttachment(
            {kRecord, field, bytes, mimeType, name, std::nullopt, std::move(caption)});
        EXPECT_TRUE(added.isSuccess());
        return added.isSuccess() ? added.value() : AttachmentLink{};
    }
    std::vector<AttachmentWithBlob> stored(const QString& field = kField) {
        return attachments.getAttachmentsForField(field, kRecord).value();
    }
    QStringList storedNames(const QString& field = kField) {
        QStringList names;
        for (const AttachmentWithBlob& attachment : stored(field)) names << attachment.link.originalFilename.value_or("");
        return names;
    }
    QStringList storedHashes(const QString& field = kField) {
        QStringList hashes;
        for (const AttachmentWithBlob& attachment : stored(field)) hashes << attachment.link.sha256;
        return hashes;
    }
    bool fillIsBusy() const {
        return mediaProcessingBlocksAction(tracker.state(), AttachmentProcessingScope::recordFill(kRecord));
    }

    ImageCompressionService compression;
    AttachmentProcessingService processing{compression};
    AttachmentProcessingTracker tracker{clock};
    PendingFieldAttachmentsController placeholders{clock};
    AttachmentFieldServices services{attachments, processing, tracker, placeholders};
};

}  // namespace sk::test
