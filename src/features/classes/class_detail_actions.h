#pragma once

#include "state/shell/shell_app_bar_actions.h"

#include <QString>

#include <functional>
#include <optional>

namespace sk {

class AppNotificationHostController;
class ClassDetailSources;
class ClassGroupService;

// What the class page's actions work with; all outlive them.
struct ClassDetailActionsCollaborators {
    ClassDetailSources& sources;
    ClassGroupService& classes;
    AppNotificationHostController& notifications;
    std::function<void(const QString& route)> navigate;
};

// The decisions behind a class page's menu, each told to the teacher through a notification: pin,
// unpin, activate and deactivate the class (only once it is loaded; every view of it reads it again
// after), archive it (on to "/classes/archives"), restore it and delete it (on to "/classes"; a
// soft delete that leaves its students and saved records). The questions before archiving,
// restoring and deleting are the page's. Main thread only.
class ClassDetailActions {
public:
    explicit ClassDetailActions(ClassDetailActionsCollaborators collaborators);

    void setPinned(bool pinned);
    void setActive(bool active);
    void setArchived(bool archived);
    void deleteClass();
    // "Class created successfully!" when the created-class notice names this class, which then
    // ends it, so that it shows once per created class. True when it was shown.
    bool announceCreation();

private:
    void update(const std::function<void(bool& isActive, bool& isPinned)>& change);

    ClassDetailActionsCollaborators collaborators_;
};

// What the page's app bar shows: while the students tab is in edit mode and shown, "Cancel" (an
// icon button, off while saving) and "Save" (off until there is a change and while saving, in its
// loading look while saving); otherwise nothing.
struct ClassDetailAppBarInputs {
    bool editMode = false;
    bool studentsTabShown = true;
    bool saving = false;
    bool pendingChanges = false;
    bool operator==(const ClassDetailAppBarInputs&) const = default;
};
std::optional<ShellAppBarActions> classDetailAppBarActions(const ClassDetailAppBarInputs& inputs,
                                                           ShellAppBarAction cancel, ShellAppBarAction save);

}  // namespace sk
