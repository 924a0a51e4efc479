/*
 * Carries out what the class menu asks by calling the class service, then reports the result as a
 * notification. A write that fails ends the action with a fixed message; after a successful one,
 * pinning, activating and archiving have the sources read the class again before they say so.
 * Archiving, restoring and deleting navigate away as their last step. The function at the end is
 * separate: it turns the page's edit state into app bar buttons and touches no service.
 */
#include "features/classes/class_detail_actions.h"

#include "application/classes/class_group_service.h"
#include "core/logging/log.h"
#include "features/classes/class_texts.h"
#include "state/classes/class_detail_sources.h"
#include "state/notifications/app_notification_service.h"

namespace sk {
namespace {

// Said in English only, like the service errors they stand for.
const QString kUnableToUpdate = QStringLiteral("Unable to update this class right now.");
const QString kUnableToDelete = QStringLiteral("Unable to delete this class right now.");

}  // namespace

ClassDetailActions::ClassDetailActions(ClassDetailActionsCollaborators collaborators)
    : collaborators_(std::move(collaborators)) {}

void ClassDetailActions::setPinned(bool pinned) {
    update([pinned](bool&, bool& isPinned) { isPinned = pinned; });
}

void ClassDetailActions::setActive(bool active) {
    update([active](bool& isActive, bool&) { isActive = active; });
}

// Sends the whole class back with one flag altered: the input starts as a copy of the loaded
// fields, and the callback gets both flags by reference and sets its own. For a class with
// isActive true and isPinned false, setPinned(true) sends true and true. Without a loaded class it
// returns before any write and without a notice.
void ClassDetailActions::update(const std::function<void(bool& isActive, bool& isPinned)>& change) {
    const auto loaded = collaborators_.sources.classGroup();
    if (!loaded.hasData() || !loaded.data()) return;
    const ClassGroup& group = *loaded.data();
    UpdateClassGroupInput input;
    input.classId = group.id;
    input.name = group.name;
    input.code = group.code;
    input.color = group.color;
    input.notes = group.notes;
    input.isActive = group.isActive;
    input.isPinned = group.isPinned;
    change(input.isActive, input.isPinned);
    const auto stored = collaborators_.classes.updateClassGroup(input);
    AppNotificationService notices(collaborators_.notifications);
    if (stored.isFailure()) {
        notices.showError(kUnableToUpdate);
        return;
    }
    collaborators_.sources.refreshClass();
    notices.showSuccess(ClassTexts::tr("Changes saved"));
}

void ClassDetailActions::setArchived(bool archived) {
    ClassGroupService& classes = collaborators_.classes;
    const QString& id = collaborators_.sources.classId();
    const auto stored = archived ? classes.archiveClassGroup(id) : classes.unarchiveClassGroup(id);
    AppNotificationService notices(collaborators_.notifications);
    if (stored.isFailure()) {
        notices.showError(kUnableToUpdate);
        return;
    }
    collaborators_.sources.refreshClass();
    notices.showSuccess(archived ? ClassTexts::tr("Class archived.") : ClassTexts::tr("Class restored."));
    collaborators_.navigate(archived ? QStringLiteral("/classes/archives") : QStringLiteral("/classes"));
}

void ClassDetailActions::deleteClass() {
    const auto deleted = collaborators_.classes.deleteClassGroup(collaborators_.sources.classId());
    AppNotificationService notices(collaborators_.notifications);
    if (deleted.isFailure()) {
        notices.showError(kUnableToDelete);
        return;
    }
    notices.showSuccess(ClassTexts::tr("Class deleted"));
    collaborators_.navigate(QStringLiteral("/classes"));
}

bool ClassDetailActions::announceCreation() {
    if (!collaborators_.sources.announcesCreation()) return false;
    log(QStringLiteral("ClassDetailScreen: received created-class notification for ") + collaborators_.sources.classId(),
        QStringLiteral("ClassDetailScreen"));
    // Cleared before the message is shown, so that a second call, such as another one queued by
    // the page, finds no notice and returns false.
    collaborators_.sources.clearCreationNotice();
    AppNotificationService(collaborators_.notifications).showSuccess(ClassTexts::tr("Class created successfully!"));
    return true;
}

std::optional<ShellAppBarActions> classDetailAppBarActions(const ClassDetailAppBarInputs& inputs,
                                                           ShellAppBarAction cancel, ShellAppBarAction save) {
    if (!inputs.editMode || !inputs.studentsTabShown) return std::nullopt;
    ShellAppBarActions actions;
    ShellAppBarButtonConfig close;
    close.type = ShellAppBarButtonType::icon;
    close.icon = QStringLiteral("close");
    close.tooltip = ClassTexts::tr("Cancel");
    // A button without onPressed is off. With saving and pendingChanges both true, neither button
    // gets a handler and Save shows as loading; with both false, only Cancel gets one.
    if (!inputs.saving) close.onPressed = std::move(cancel);
    actions.leading = close;
    ShellAppBarButtonConfig saving;
    saving.type = ShellAppBarButtonType::text;
    saving.label = ClassTexts::tr("Save");
    saving.isLoading = inputs.saving;
    if (!inputs.saving && inputs.pendingChanges) saving.onPressed = std::move(save);
    actions.primary = saving;
    return actions;
}

}  // namespace sk
