#pragma once

#include "application/images/image_compression_service.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace sk {

// How large a stored picture may be.
enum class AttachmentImageProfile {
    standard,  // longest edge 1920 px, at most 1,572,864 bytes (1.5 MiB)
    capture,   // longest edge 1600 px, at most 358,400 bytes (350 KiB)
};

enum class AttachmentProcessingError {
    invalidImage,   // the bytes are no readable image, or a compression step failed
    imageTooLarge,  // still above the profile's budget after the last step
    invalidPdf,     // the bytes do not start like a PDF
    pdfTooLarge,    // above 5,242,880 bytes
};

// "AttachmentProcessingError." followed by the value's name.
QString toText(AttachmentProcessingError error);

// What to store for a picture or a PDF.
struct PreparedAttachment {
    QByteArray bytes;
    QString mimeType;
    std::optional<QByteArray> thumbnailBytes;
    std::optional<QString> warning;  // for PDFs only
};

// Turns the raw bytes of a picture or a PDF the teacher brings in into what is stored: pictures
// come out as JPEGs within their profile's edge and byte budget, PDFs are checked and given a
// thumbnail of their first page. All pixel work runs in background workers; the calls run on the
// caller's thread and only await them. No state beyond the compression service it holds.
class AttachmentProcessingService {
public:
    static constexpr std::int64_t kMaxPdfBytes = 5'242'880;
    static constexpr std::int64_t kPdfWarningBytes = 3'145'728;
    static inline const QString kLargePdfWarning =
        QStringLiteral("PDF is larger than the recommended 3 MB threshold.");

    // The service must outlive this one.
    explicit AttachmentProcessingService(const ImageCompressionService& images) : images_(images) {}

    // With `preserveOriginalBytes`: the bytes unchanged under their sniffed image type, with a
    // thumbnail (384 px, quality 72), and no budget; `invalidImage` when the type is not sniffed
    // as an image or no thumbnail can be made. Otherwise the quality ladder: the profile's edge
    // at quality 80, then 70, 60, 50 and 40 while the JPEG is above the budget, each from the
    // input; for `capture` one more pass of the last JPEG at quality 42; `imageTooLarge` when it
    // is still above the budget. The thumbnail is the first pass's (384 px, quality 72).
    QCoro::Task<Result<PreparedAttachment, AttachmentProcessingError>> prepareImage(
        QByteArray bytes, AttachmentImageProfile profile = AttachmentImageProfile::standard,
        bool preserveOriginalBytes = false) const;

    // `invalidPdf` unless the bytes start with "%PDF-"; `pdfTooLarge` above 5,242,880 bytes.
    // Otherwise the bytes unchanged as "application/pdf", the first page rendered at 72 dpi as a
    // PNG thumbnail (none when it cannot be rendered), and the warning above 3,145,728 bytes.
    QCoro::Task<Result<PreparedAttachment, AttachmentProcessingError>> preparePdf(QByteArray bytes) const;

    // The lower-cased name ends with ".pdf".
    static bool isPdfFilename(const QString& fileName);
    // At least 5 bytes, starting with "%PDF-".
    static bool isPdf(QByteArrayView bytes);

private:
    const ImageCompressionService& images_;
};

}  // namespace sk
