/*
 * Prepares pictures and PDFs for storage. A picture is either kept byte for byte once its type is
 * recognised and a thumbnail is made, or recompressed at falling quality until it fits its
 * profile's byte budget. A PDF goes through unchanged after a check of its header and size. Both
 * paths are coroutines that await the pixel work step by step and end in a PreparedAttachment or
 * one error; nothing is kept between calls.
 */
#include "application/images/attachment_processing_service.h"

#include "application/images/pdf_first_page.h"

namespace sk {
namespace {

struct ProfileLimits {
    int maxEdge;
    qsizetype budgetBytes;
};

ProfileLimits limitsOf(AttachmentImageProfile profile) {
    switch (profile) {
        case AttachmentImageProfile::capture:
            return {1600, 358'400};
        case AttachmentImageProfile::standard:
            break;
    }
    // Reached by `standard` through its break, and by a value outside the enum, which therefore
    // gets these larger limits.
    return {1920, 1'572'864};
}

constexpr ThumbnailOptions kAttachmentThumbnail{true, 384, 72};
// Later passes keep the first pass's thumbnail.
constexpr ThumbnailOptions kNoThumbnail{false, 0, 0};

}  // namespace

QString toText(AttachmentProcessingError error) {
    switch (error) {
        case AttachmentProcessingError::invalidImage:
            return QStringLiteral("AttachmentProcessingError.invalidImage");
        case AttachmentProcessingError::imageTooLarge:
            return QStringLiteral("AttachmentProcessingError.imageTooLarge");
        case AttachmentProcessingError::invalidPdf:
            return QStringLiteral("AttachmentProcessingError.invalidPdf");
        case AttachmentProcessingError::pdfTooLarge:
            return QStringLiteral("AttachmentProcessingError.pdfTooLarge");
    }
    return QStringLiteral("AttachmentProcessingError.invalidImage");
}

QCoro::Task<Result<PreparedAttachment, AttachmentProcessingError>> AttachmentProcessingService::prepareImage(
    QByteArray bytes, AttachmentImageProfile profile, bool preserveOriginalBytes) const {
    using Prepared = Result<PreparedAttachment, AttachmentProcessingError>;
    if (preserveOriginalBytes) {
        const auto mimeType = ImageCompressionService::getMimeTypeFromBytes(bytes);
        if (!ImageCompressionService::isImageMimeType(mimeType))
            co_return Prepared(Failure(AttachmentProcessingError::invalidImage));
        auto thumbnailing = images_.generateThumbnail(bytes);
        std::optional<QByteArray> thumbnail = co_await thumbnailing;
        if (!thumbnail) co_return Prepared(Failure(AttachmentProcessingError::invalidImage));
        co_return Prepared(
            Success(PreparedAttachment{std::move(bytes), *mimeType, std::move(thumbnail), std::nullopt}));
    }

    const ProfileLimits limits = limitsOf(profile);
    int quality = 80;
    auto firstPass = images_.compressImage(bytes, limits.maxEdge, quality, kAttachmentThumbnail);
    std::optional<ImageCompressionResult> first = co_await firstPass;
    if (!first) co_return Prepared(Failure(AttachmentProcessingError::invalidImage));
    QByteArray last = first->bytes;
    // A picture still too large at quality 50 passes the test (50 > 45) and gets a pass at 40;
    // there the loop ends, whatever the size. With the first pass that makes at most five.
    while (last.size() > limits.budgetBytes && quality > 45) {
        quality -= 10;
        // Compresses the input again, not `last`, so the losses of earlier JPEG passes don't add
        // up; `bytes` must therefore stay intact until the loop is done.
        auto lowerPass = images_.compressImage(bytes, limits.maxEdge, quality, kNoThumbnail);
        std::optional<ImageCompressionResult> lower = co_await lowerPass;
        if (!lower) co_return Prepared(Failure(AttachmentProcessingError::invalidImage));
        last = std::move(lower->bytes);
    }
    if (profile == AttachmentImageProfile::capture && last.size() > limits.budgetBytes) {
        auto finalPass = images_.compressImage(last, 1600, 42, kNoThumbnail);
        std::optional<ImageCompressionResult> final = co_await finalPass;
        // A failed pass is no error by itself here: the JPEG from the loop stays, and the budget
        // check below decides.
        if (final) last = std::move(final->bytes);
    }
    // The budget is inclusive: a capture of exactly 358,400 bytes passes, one of 358,401 fails.
    if (last.size() > limits.budgetBytes)
        co_return Prepared(Failure(AttachmentProcessingError::imageTooLarge));
    co_return Prepared(Success(PreparedAttachment{std::move(last), QStringLiteral("image/jpeg"),
                                                  std::move(first->thumbnailBytes), std::nullopt}));
}

QCoro::Task<Result<PreparedAttachment, AttachmentProcessingError>> AttachmentProcessingService::preparePdf(
    QByteArray bytes) const {
    using Prepared = Result<PreparedAttachment, AttachmentProcessingError>;
    // The header is checked before the size, so an oversized file that is no PDF reports
    // `invalidPdf`, not `pdfTooLarge`.
    if (!isPdf(bytes)) co_return Prepared(Failure(AttachmentProcessingError::invalidPdf));
    if (bytes.size() > kMaxPdfBytes) co_return Prepared(Failure(AttachmentProcessingError::pdfTooLarge));
    auto rendering = renderPdfFirstPagePng(bytes);
    std::optional<QByteArray> thumbnail = co_await rendering;
    std::optional<QString> warning;
    if (bytes.size() > kPdfWarningBytes) warning = kLargePdfWarning;
    co_return Prepared(Success(PreparedAttachment{std::move(bytes), QStringLiteral("application/pdf"),
                                                  std::move(thumbnail), std::move(warning)}));
}

bool AttachmentProcessingService::isPdfFilename(const QString& fileName) {
    return fileName.toLower().endsWith(QStringLiteral(".pdf"));
}

// The length test must come first, since taking the first 5 bytes of a shorter view breaks that
// call's precondition.
bool AttachmentProcessingService::isPdf(QByteArrayView bytes) {
    return bytes.size() >= 5 && bytes.first(5) == QByteArrayView("%PDF-");
}

}  // namespace sk
