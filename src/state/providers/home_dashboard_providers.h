#pragma once

#include "application/home/home_dashboard_service.h"
#include "domain/entities/app_state/home_dashboard_state.h"
#include "state/home/home_dashboard_notifier.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider.h"
#include "state/providers/kit/provider_family.h"
#include "state/providers/kit/stream_provider.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace sk {

// The home dashboard: its service, the stored document followed live, the notifier the home
// pages call, and the bytes of its pictures.

// Logs "homeDashboardServiceProvider created" under "DataProviders".
extern const Provider<HomeDashboardService> homeDashboardServiceProvider;
// The stored document, followed through the service (whose watch first queues the older images
// of the signed-in user once).
extern const StreamProvider<HomeDashboardState> homeDashboardStateProvider;
// Made again with each document the stream delivers.
extern const NotifierProvider<HomeDashboardNotifier> homeDashboardNotifierProvider;

// What the preview of a dashboard image depends on: its blob and its thumbnail. Made from the
// image itself, so `homeDashboardImagePreviewBytesProvider(image)` reads as it should.
struct HomeDashboardImagePreviewKey {
    QString sha256;
    QString thumbnailSha256;  // empty: none

    // Not explicit: a page asks for an image's preview by the image.
    HomeDashboardImagePreviewKey(const HomeDashboardImage& image)
        : sha256(image.sha256), thumbnailSha256(image.thumbnailSha256.value_or(QString())) {}
    HomeDashboardImagePreviewKey(QString imageSha256, QString imageThumbnailSha256)
        : sha256(std::move(imageSha256)), thumbnailSha256(std::move(imageThumbnailSha256)) {}

    bool operator==(const HomeDashboardImagePreviewKey&) const = default;
    bool operator<(const HomeDashboardImagePreviewKey& other) const;
};
QString familyKeyText(const HomeDashboardImagePreviewKey& key);

// The thumbnail's bytes when the image names one that reads with bytes, else the image's; none
// when neither can be read, or for an empty hash without reading anything.
extern const ProviderFamily<HomeDashboardImagePreviewKey, FutureProvider<std::optional<QByteArray>>>
    homeDashboardImagePreviewBytesProvider;
// Keyed by the image's hash: its full bytes; none when they cannot be read or the key is empty.
extern const ProviderFamily<QString, FutureProvider<std::optional<QByteArray>>> homeDashboardImageBytesProvider;

}  // namespace sk
