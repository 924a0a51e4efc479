/*
 * Gives the stored photo bytes for a hash and reports later changes of them by that hash. The
 * first ask for a hash subscribes to its provider; later asks only read the current value.
 */
#include "state/students/student_photo_bytes.h"

#include "state/providers/class_student_providers.h"
#include "state/providers/kit/provider_container.h"

#include <map>

namespace sk {

struct StudentPhotoBytes::Followed {
    ProviderContainer& providers;
    std::map<QString, ProviderSubscription> subscriptions;
};

StudentPhotoBytes::StudentPhotoBytes(ProviderContainer& providers, QObject* parent)
    : QObject(parent), followed_(std::make_unique<Followed>(Followed{providers, {}})) {}

StudentPhotoBytes::~StudentPhotoBytes() = default;

AsyncValue<std::optional<QByteArray>> StudentPhotoBytes::bytes(const QString& sha256) {
    // A blank hash returns before the provider is asked, so no subscription is made for it.
    if (sha256.trimmed().isEmpty()) return AsyncValue<std::optional<QByteArray>>::data(std::nullopt);
    const auto& provider = studentAvatarBytesProvider(sha256);
    if (!followed_->subscriptions.count(sha256)) {
        followed_->subscriptions.emplace(
            sha256, followed_->providers.listen(provider, [this, sha256] { Q_EMIT changed(sha256); }));
    }
    return followed_->providers.read(provider).value();
}

}  // namespace sk
