#pragma once

#include "data/repositories/app_settings_store.h"
#include "state/providers/kit/provider_state.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace sk {

// What a tour run created and must clean up. No tour runs, so it is always empty.
struct GuidedTutorialTemporaryItems {
    std::optional<QString> classId;
    std::optional<QString> studentId;
    std::optional<QString> groupId;
    std::optional<QString> templateId;
    QStringList itemIds;

    bool operator==(const GuidedTutorialTemporaryItems&) const = default;
};

// The tour's state. The tour never runs, so the one state that occurs is this inactive one.
struct GuidedTutorialState {
    bool isActive = false;
    bool hasShownAutoStartAfterOnboarding = false;
    GuidedTutorialTemporaryItems temporaryItems;
    std::int64_t runId = 0;

    bool operator==(const GuidedTutorialState&) const = default;
};

// The guided tour's hooks. Every hook answers at once and changes nothing; the state stays the
// inactive one, so `changed` never fires. Made, it writes the inactive state under
// "guided_tutorial_state" of "app_settings" (a failed write is logged and goes no further), so
// that the stored value is the inactive one whatever it held before. Main thread only.
class GuidedTutorialController final : public ProviderState {
public:
    // `settings` is written once, while the controller is made.
    explicit GuidedTutorialController(AppSettingsStore& settings);

    const GuidedTutorialState& state() const { return state_; }

    // The start-up gate asks before leaving "/startup": the route it will go to, unchanged.
    QCoro::Task<QString> resolveStartupRoute(QString route);
    // After a template was installed or a record saved from a template page: none, so the
    // caller follows its own default route.
    QCoro::Task<std::optional<QString>> handleTemplateInstalled();

private:
    GuidedTutorialState state_;
};

}  // namespace sk
