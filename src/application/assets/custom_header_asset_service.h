#pragma once

#include "application/assets/image_asset_store.h"
#include "application/images/attachment_processing_service.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

namespace sk {

using StoredCustomHeaderImage = StoredImageAsset;

// The images of templates' custom page headers (footer images are kept in the template itself),
// in "custom_header_assets" under the data folder.
class CustomHeaderAssetService : public ImageAssetStore {
public:
    // The processing service must outlive this one.
    CustomHeaderAssetService(const QString& appDataDirectory, const AttachmentProcessingService& processing);

    // Prepares a picture as every stored picture (a JPEG of at most 1920 px and 1,572,864 bytes
    // with a 384 px thumbnail) and stores it. `imageTooLarge` when it cannot be brought under the
    // budget, `invalidImage` for any other preparation failure.
    QCoro::Task<Result<StoredCustomHeaderImage, ImageAssetError>> storeImage(QByteArray bytes) const;

private:
    const AttachmentProcessingService& processing_;
};

}  // namespace sk
