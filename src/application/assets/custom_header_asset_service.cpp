/*
 * Runs a picture through the processing service, then hands the resulting display bytes, MIME type
 * and thumbnail to the inherited store, which checks, hashes and writes them under this service's
 * own folder.
 */
#include "application/assets/custom_header_asset_service.h"

#include "data/locations/app_directories.h"

namespace sk {

CustomHeaderAssetService::CustomHeaderAssetService(const QString& appDataDirectory,
                                                   const AttachmentProcessingService& processing)
    : ImageAssetStore(appDataDirectory + QLatin1Char('/') + app_data_folder::customHeaderAssets),
      processing_(processing) {}

QCoro::Task<Result<StoredCustomHeaderImage, ImageAssetError>> CustomHeaderAssetService::storeImage(
    QByteArray bytes) const {
    using Stored = Result<StoredCustomHeaderImage, ImageAssetError>;
    auto preparing = processing_.prepareImage(std::move(bytes));
    const Result<PreparedAttachment, AttachmentProcessingError> prepared = co_await preparing;
    // Nothing has been written at this point, so a failed preparation leaves the store as it was.
    // Only imageTooLarge keeps its meaning; every other processing error becomes invalidImage.
    if (prepared.isFailure()) {
        co_return Stored(Failure(prepared.error() == AttachmentProcessingError::imageTooLarge
                                     ? ImageAssetError::imageTooLarge
                                     : ImageAssetError::invalidImage));
    }
    co_return storePreparedImage(prepared.value().bytes, prepared.value().mimeType,
                                 prepared.value().thumbnailBytes);
}

}  // namespace sk
