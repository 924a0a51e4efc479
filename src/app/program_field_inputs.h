#pragma once

#include "state/notifications/app_notification_service.h"
#include "ui/fields/field_input_environment.h"
#include "ui/fields/newest_saved_records.h"

#include <functional>

namespace sk {

class DesktopSeam;
class ProviderContainer;

// What the field inputs of the program's screens reach (FieldInputEnvironment), over the provider
// container: the live classes and shared lists, the notifications, the desktop, the frames, the
// clock and the newest saved record of each template. Made once, by the first screen that shows
// field inputs; `container` and `desktop` must outlive it.
class ProgramFieldInputs {
public:
    ProgramFieldInputs(ProviderContainer& container, DesktopSeam& desktop,
                       std::function<void(const QString& location)> navigate);
    ProgramFieldInputs(const ProgramFieldInputs&) = delete;
    ProgramFieldInputs& operator=(const ProgramFieldInputs&) = delete;

    const FieldInputEnvironment& environment() const { return environment_; }

private:
    AppNotificationService notifications_;
    NewestSavedRecords newestSavedRecords_;
    FieldInputEnvironment environment_;
};

}  // namespace sk
