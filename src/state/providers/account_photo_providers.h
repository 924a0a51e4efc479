#pragma once

#include "state/account/account_profile_photo_notifier.h"
#include "state/providers/kit/future_provider.h"
#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider_family.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace sk {

// The teacher's profile photo: the notifier the photo editor and the sign-in gate call, made again
// with each value of the followed photo (accountProfilePhotoProvider), and the bytes it shows.
extern const NotifierProvider<AccountProfilePhotoNotifier> accountProfilePhotoNotifierProvider;
// Keyed by the shown image's hash (empty: no photo): as a student's avatar, the thumbnail's bytes,
// else the image's; none when neither can be read.
extern const ProviderFamily<QString, FutureProvider<std::optional<QByteArray>>> accountProfilePhotoImageBytesProvider;

}  // namespace sk
