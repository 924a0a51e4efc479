#pragma once

#include "application/attachments/attachment_service.h"
#include "application/attachments/blob_reference_check.h"
#include "application/attachments/blob_reference_sources.h"
#include "application/data_layer_fixture.h"
#include "application/images/image_fixtures.h"
#include "application/profile/app_profile_service.h"
#include "application/settings/secondary_panel_wallpaper_settings.h"
#include "application/sync/local_change_sync_mute.h"

#include <QImage>

namespace sk::test {

// The profile service over the program's stored data in a temporary folder, with the attachment
// store and its blob reference check wired as the program wires them.
class AppProfileFixture : public DataLayerFixture {
protected:
    AppProfileFixture() {
        addStoredBlobReferences(references, layer->students(), layer->homeDashboard(), layer->accountProfilePhoto(),
                                layer->schoolLogo());
        references.addSource(QStringLiteral("secondary panel wallpaper"),
                             secondaryPanelWallpaperReferences(layer->appSettings()));
    }

    // A small picture of one colour in the format ("PNG", "JPEG", "BMP").
    static QByteArray picture(QColor colour, const char* format = "PNG", int width = 6) {
        QImage image(width, 4, QImage::Format_RGB32);
        image.fill(colour);
        return encoded(image, format);
    }

    // Stores the bytes as a blob and answers its hash.
    QString stored(const QByteArray& bytes, const QString& mimeType = QStringLiteral("image/png"),
                   const std::optional<QByteArray>& thumbnail = std::nullopt) {
        const auto blob = attachments.storeBlob(bytes, mimeType, thumbnail);
        EXPECT_TRUE(blob.isSuccess());
        return blob.isSuccess() ? blob.value().sha256 : QString();
    }

    bool blobExists(const QString& sha256) { return layer->attachmentBlobs().exists(sha256); }

    BlobReferenceCheck references{layer->attachmentLinks()};
    LocalChangeSyncMute localChangeMute;
    AttachmentService attachments{layer->attachmentBlobs(), layer->attachmentLinks(), *outbox, references,
                                  layer->appDataDirectory(), ids, clock};
    AppProfileService profile{AppProfileServiceParts{
        layer->appSettings(), layer->pageViewSettingsBox(), layer->listOrdersBox(), layer->itemOverridesBox(),
        layer->homeDashboard(), layer->accountProfilePhoto(), layer->schoolLogo(), attachments,
        layer->attachmentBlobs(), layer->attachmentLinks(), *outbox, clock, &localChangeMute}};
};

}  // namespace sk::test
