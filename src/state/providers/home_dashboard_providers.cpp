/*
 * Connects the dashboard's storage to its pages. The service is built over the repository and its
 * helpers, its watched state becomes a stream, and each change of that stream's value leads to a
 * new notifier over the same service. Picture bytes take a separate path, fetched by hash through
 * the attachment service.
 */
#include "state/providers/home_dashboard_providers.h"

#include "state/providers/infrastructure_providers.h"
#include "state/providers/picture_bytes.h"
#include "state/providers/private_outbox.h"
#include "state/providers/service_provider.h"
#include "state/providers/service_providers.h"

#include <tuple>

namespace sk {

const Provider<HomeDashboardService> homeDashboardServiceProvider =
    serviceProvider<HomeDashboardService>("homeDashboardServiceProvider", [](Ref& ref) {
        HomeDashboardRepository& repository = ref.watch(homeDashboardRepositoryProvider);
        AttachmentService& attachments = ref.watch(attachmentServiceProvider);
        const AttachmentProcessingService& processing = ref.watch(attachmentProcessingServiceProvider);
        UsageStatsService& usage = ref.watch(usageStatsServiceProvider);
        // The service is made inside the callback because its outbox is only at hand there. The
        // lambda borrows the locals above and `ref`, so it may run only while this builder does.
        // The braces evaluate their entries left to right, which fixes the order of the watches
        // inside.
        return withPrivateOutbox<HomeDashboardService>(ref, [&](OnlineSyncOutboxService& outbox) {
            return HomeDashboardService({repository, attachments, processing, &usage, outbox,
                                         &ref.watch(appSettingsBoxProvider), ref.watch(accountSessionProvider),
                                         ref.watch(uuidSourceProvider), ref.watch(clockProvider)});
        });
    });

const StreamProvider<HomeDashboardState> homeDashboardStateProvider(
    "homeDashboardStateProvider", [](Ref& ref) { return listenTo(ref.watch(homeDashboardServiceProvider).watchState()); });

const NotifierProvider<HomeDashboardNotifier> homeDashboardNotifierProvider(
    "homeDashboardNotifierProvider", [](Ref& ref) {
        // A copy of the stream's value at this moment, which may still be loading or hold an
        // error; the notifier is made in those cases too. Whatever a notifier keeps only in its
        // own fields does not pass to the next one.
        const AsyncValue<HomeDashboardState> current = ref.watch(homeDashboardStateProvider).value();
        return std::make_unique<HomeDashboardNotifier>(current, ref.watch(homeDashboardServiceProvider));
    });

bool HomeDashboardImagePreviewKey::operator<(const HomeDashboardImagePreviewKey& other) const {
    // Compares the image hash first and the thumbnail only on a tie, so ("a", "b") comes before
    // ("a", "c"). It takes in the same two fields as ==, so one image with two different
    // thumbnails makes two keys; a field added to the key belongs here as well.
    return std::tie(sha256, thumbnailSha256) < std::tie(other.sha256, other.thumbnailSha256);
}

// Without a thumbnail the text ends in the separator: hash "abc" gives "abc, ".
QString familyKeyText(const HomeDashboardImagePreviewKey& key) { return key.sha256 + ", " + key.thumbnailSha256; }

const ProviderFamily<HomeDashboardImagePreviewKey, FutureProvider<std::optional<QByteArray>>>
    homeDashboardImagePreviewBytesProvider(
        "homeDashboardImagePreviewBytesProvider",
        [](Ref& ref, const HomeDashboardImagePreviewKey& key) -> std::optional<QByteArray> {
            // Only the image's own hash decides this: with that one empty, a thumbnail hash is not
            // tried either.
            if (key.sha256.isEmpty()) return std::nullopt;
            return thumbnailFirstPictureBytes(ref.watch(attachmentServiceProvider), key.sha256, key.thumbnailSha256);
        });

const ProviderFamily<QString, FutureProvider<std::optional<QByteArray>>> homeDashboardImageBytesProvider(
    "homeDashboardImageBytesProvider", [](Ref& ref, const QString& sha256) -> std::optional<QByteArray> {
        // Returns before the attachment service is watched, so the entry for an empty key depends
        // on nothing.
        if (sha256.isEmpty()) return std::nullopt;
        return storedPictureBytes(ref.watch(attachmentServiceProvider), sha256);
    });

}  // namespace sk
