/*
 * Keeps the rail's logo picture current by chaining two subscriptions: the stored logo yields a
 * hash, and the hash selects the provider of the picture's bytes. A change in either runs
 * follow(), which reads both values afresh and passes them to the resolver, so the published
 * picture doesn't depend on which one changed.
 */
#include "state/shell/school_logo_picture.h"

#include "state/providers/personal_surface_providers.h"
#include "state/providers/picture_bytes.h"
#include "state/providers/service_providers.h"

namespace sk {
namespace {

QString pictureHashOf(const AsyncValue<std::optional<SchoolLogo>>& logo) {
    if (!logo.hasData() || !logo.data() || !logo.data()->hasImage()) return {};
    return logo.data()->imageSha256->trimmed();
}

}  // namespace

SchoolLogoPicture resolveSchoolLogoPicture(const AsyncValue<std::optional<SchoolLogo>>& logo,
                                           const AsyncValue<std::optional<QByteArray>>& pictureBytes) {
    // Tested before the bytes, so a logo without a usable hash gives the built-in mark even while
    // bytes are loading.
    if (pictureHashOf(logo).isEmpty()) return {};
    if (pictureBytes.isLoading()) return {SchoolLogoPicture::Kind::loading, {}};
    if (!pictureBytes.hasData() || !pictureBytes.data() || pictureBytes.data()->isEmpty()) return {};
    return {SchoolLogoPicture::Kind::stored, *pictureBytes.data()};
}

const ProviderFamily<QString, FutureProvider<std::optional<QByteArray>>> schoolLogoImageBytesProvider(
    "schoolLogoImageBytesProvider", [](Ref& ref, const QString& sha256) -> std::optional<QByteArray> {
        if (sha256.isEmpty()) return std::nullopt;
        return storedPictureBytes(ref.watch(attachmentServiceProvider), sha256);
    });

SchoolLogoPictureFeed::SchoolLogoPictureFeed(ProviderContainer& providers, QObject* parent)
    : QObject(parent), providers_(providers) {
    logo_ = providers_.listen(schoolLogoProvider, [this] { follow(); });
    // The first pass subscribes to the bytes and sets the picture without waiting for a change of
    // the logo.
    follow();
}

void SchoolLogoPictureFeed::follow() {
    const AsyncValue<std::optional<SchoolLogo>> logo = providers_.read(schoolLogoProvider).value();
    const QString hash = pictureHashOf(logo);
    // Changed bytes lead back here with the same hash, so the subscription is replaced only when
    // the hash differs. Assigning an empty subscription lets go of the previous picture's bytes.
    if (hash != followedHash_) {
        followedHash_ = hash;
        bytes_ = hash.isEmpty() ? ProviderSubscription()
                                : providers_.listen(schoolLogoImageBytesProvider(hash), [this] { follow(); });
    }
    // Without a hash, a finished "no bytes" value stands in and the family isn't read.
    const AsyncValue<std::optional<QByteArray>> bytes =
        hash.isEmpty() ? AsyncValue<std::optional<QByteArray>>::data(std::nullopt)
                       : providers_.read(schoolLogoImageBytesProvider(hash)).value();
    picture_.set(resolveSchoolLogoPicture(logo, bytes));
}

}  // namespace sk
