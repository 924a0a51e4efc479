/*
 * Builds the profile photo's notifier from the followed photo and the services it works with, and
 * loads the picture bytes for a given hash. The two are separate: the notifier carries the photo's
 * state, while the bytes are fetched per hash, so each hash has its own entry in the family.
 */
#include "state/providers/account_photo_providers.h"

#include "state/providers/infrastructure_providers.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/picture_bytes.h"
#include "state/providers/service_providers.h"

namespace sk {

const NotifierProvider<AccountProfilePhotoNotifier> accountProfilePhotoNotifierProvider(
    "accountProfilePhotoNotifierProvider", [](Ref& ref) {
        // Watching the photo is what makes the notifier anew with each value; the new one is
        // handed the value as it stood at this build. State kept only inside the old notifier does
        // not carry over.
        const AsyncValue<std::optional<AccountProfilePhoto>> current = ref.watch(accountProfilePhotoProvider).value();
        AccountProfilePhotoRepository& photos = ref.watch(accountProfilePhotoRepositoryProvider);
        AttachmentService& attachments = ref.watch(attachmentServiceProvider);
        const AttachmentProcessingService& processing = ref.watch(attachmentProcessingServiceProvider);
        AppProfileService& profile = ref.watch(appProfileServiceProvider);
        OnlineSyncOutboxService& outbox = ref.watch(deltaSyncMutationQueueServiceProvider);
        return std::make_unique<AccountProfilePhotoNotifier>(
            current, AccountProfilePhotoParts{photos, attachments, processing, profile, outbox,
                                              ref.watch(timerSourceProvider), ref.watch(clockProvider)});
    });

const ProviderFamily<QString, FutureProvider<std::optional<QByteArray>>> accountProfilePhotoImageBytesProvider(
    "accountProfilePhotoImageBytesProvider", [](Ref& ref, const QString& sha256) -> std::optional<QByteArray> {
        // No photo is a normal case and answers before any service is watched, so this entry
        // depends on nothing.
        if (sha256.isEmpty()) return std::nullopt;
        AttachmentService& attachments = ref.watch(attachmentServiceProvider);
        return avatarPictureBytes(attachments, ref.watch(attachmentBlobRepositoryProvider), sha256);
    });

}  // namespace sk
