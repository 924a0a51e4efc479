/*
 * Fills one field input environment from the provider container and keeps the objects it points at
 * beside it. The constructor's initialisers build the notifications, the record lookup, the picker
 * and the attachment work before the environment that refers to them, and its body then adds the
 * stored forms, which it copies into a member at each change, and the id source.
 */
#include "app/program_field_inputs.h"

#include "state/attachments/attachment_processing_tracker.h"
#include "state/attachments/pending_field_attachments.h"
#include "state/frame/post_frame_scheduler.h"
#include "state/providers/archive_list_providers.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/kit/provider_container.h"
#include "state/providers/personal_surface_providers.h"
#include "state/providers/saved_record_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/teaching_data_providers.h"

namespace sk {

ProgramFieldInputs::ProgramFieldInputs(ProviderContainer& container, DesktopSeam& desktop,
                                       std::function<void(const QString& location)> navigate)
    : notifications_(container.read(appNotificationHostControllerProvider)),
      newestSavedRecords_([&container](const QString& templateId) -> const AsyncState<SavedRecordList>& {
          return container.read(savedRecordsByTemplateStreamProvider(templateId));
      }),
      picker_(desktop),
      attachments_{{container.read(attachmentServiceProvider), processing_,
                    container.read(attachmentProcessingTrackerProvider),
                    container.read(pendingFieldAttachmentsControllerProvider)},
                   picker_},
      environment_{container.read(classGroupsIncludingArchivedStreamProvider),
                   container.read(groupsIncludingArchivedStreamProvider),
                   notifications_,
                   std::move(navigate),
                   desktop,
                   QueuedPostFrameScheduler::instance(),
                   container.read(clockProvider),
                   newestSavedRecords_,
                   &attachments_} {
    // The container's state is looked up again on each call, so a remade one is followed too.
    const auto follow = [this, &container] { liveForms_.set(container.read(formTemplatesStreamProvider).value()); };
    formsFollowed_ = container.listen(formTemplatesStreamProvider, follow);
    // The first copy is made by hand, so that the forms already loaded are there before any change
    // is reported.
    follow();
    environment_.formTemplates = &liveForms_;
    environment_.ids = &container.read(uuidSourceProvider);
}

}  // namespace sk
