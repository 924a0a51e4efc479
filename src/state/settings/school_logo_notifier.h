#pragma once

#include "application/attachments/attachment_service.h"
#include "application/sync/online_sync_outbox_service.h"
#include "core/time/clock.h"
#include "data/repositories/school_logo_repository.h"
#include "state/providers/kit/async_value.h"
#include "state/providers/kit/provider_state.h"
#include "state/settings/settings_change_error.h"

#include <optional>

namespace sk {

// Holds the school's logo: the followed value of the stored logo when made, then each logo this
// notifier stores or clears. A stored change queues the "school_logo" document (or its delete)
// and deletes the picture no longer used through the one blob reference check; a failure of the
// store shows the previous logo again and queues nothing. Logs each call under
// "SchoolLogoProviders". Main thread only.
class SchoolLogoNotifier final : public ProviderState {
public:
    static inline const QString kNotAPicture = QStringLiteral("The selected file is not a picture that can be read.");
    static inline const QString kNotStored = QStringLiteral("Unable to store the school logo.");

    // `current` is the value of the followed logo; the rest must outlive the notifier.
    SchoolLogoNotifier(AsyncValue<std::optional<SchoolLogo>> current, SchoolLogoRepository& logos,
                       OnlineSyncOutboxService& outbox, AttachmentService& attachments, const Clock& clock);

    const AsyncValue<std::optional<SchoolLogo>>& state() const { return state_; }

    void update(const SchoolLogo& logo);
    void clear();
    // Stores the picture as a blob with the type its decoding found, then makes it the logo
    // (created now when there was none, updated now). Bytes that are no readable picture are
    // refused with `kNotAPicture` and nothing is stored; a blob or logo that cannot be stored
    // gives `kNotStored`.
    Result<Unit, SettingsChangeError> selectImage(const QByteArray& bytes);

private:
    std::optional<SchoolLogo> readCurrentLogo() const;
    void setState(AsyncValue<std::optional<SchoolLogo>> next);

    SchoolLogoRepository& logos_;
    OnlineSyncOutboxService& outbox_;
    AttachmentService& attachments_;
    const Clock& clock_;
    AsyncValue<std::optional<SchoolLogo>> state_;
};

}  // namespace sk
