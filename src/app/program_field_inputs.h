#pragma once

#include "application/images/attachment_processing_service.h"
#include "application/images/image_compression_service.h"
#include "domain/entities/form_template.h"
#include "state/notifications/app_notification_service.h"
#include "state/providers/kit/async_state.h"
#include "state/providers/kit/provider_container.h"
#include "ui/fields/attachments/attachment_input_environment.h"
#include "ui/fields/field_input_environment.h"
#include "ui/fields/newest_saved_records.h"
#include "ui/widgets/platform/file_picker.h"

#include <functional>
#include <vector>

namespace sk {

class DesktopSeam;

// What the field inputs of the program's screens reach (FieldInputEnvironment), over the provider
// container: the live classes and shared lists, the notifications, the desktop, the frames, the
// clock, the newest saved record of each template, the attachment work (the store, the
// preparation of pictures and PDFs, the tracker, the placeholders and the desktop's file picker)
// of attachment fields and student note images, and for the form builder's field settings the
// live stored forms and the id source. Made once, by the first screen that shows field inputs;
// `container` and `desktop` must outlive it.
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
    ImageCompressionService compression_;
    AttachmentProcessingService processing_{compression_};
    DesktopFilePicker picker_;
    AttachmentInputEnvironment attachments_;
    // The live forms, kept here and followed: the container makes its own state anew whenever the
    // forms' stream is invalidated (a Retry in the forms library), which the inputs must not see.
    AsyncState<std::vector<FormTemplate>> liveForms_;
    ProviderSubscription formsFollowed_;
    FieldInputEnvironment environment_;
};

}  // namespace sk
