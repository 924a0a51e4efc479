#pragma once

#include "core/time/clock.h"
#include "domain/entities/class_group.h"
#include "domain/entities/group.h"
#include "state/frame/post_frame_scheduler.h"
#include "state/providers/kit/async_state.h"

#include <QString>

#include <functional>
#include <vector>

namespace sk {

class AppNotificationService;
class DesktopSeam;
class NewestSavedRecords;
struct AttachmentInputEnvironment;

// What field inputs reach beyond their own field, handed to every input by its host. Everything
// it refers to outlives the inputs (the provider container's values and the program's seams in
// the running program, a test's own objects in tests).
struct FieldInputEnvironment {
    // The live classes and shared lists, archived ones included: the suggestion sources.
    AsyncState<std::vector<ClassGroup>>& classes;
    AsyncState<std::vector<Group>>& groups;
    // Refusals and failures of attachment work.
    AppNotificationService& notifications;
    // Goes to a location in place of the current one ("/classes/new").
    std::function<void(const QString& location)> navigate;
    // Every modal dialog an input opens runs through it.
    DesktopSeam& desktop;
    // "After the frame": deferred text syncs and overlay synchronisation.
    PostFrameScheduler& frames;
    // "Use current date and time".
    const Clock& clock;
    // The newest saved record of each template: what "Re-use last saved value" offers.
    NewestSavedRecords& newestSavedRecords;
    // The attachment work of image, file and file-and-images fields; without it (and without a
    // record entry that owns the attachments) those fields show nothing.
    const AttachmentInputEnvironment* attachments = nullptr;
};

}  // namespace sk
