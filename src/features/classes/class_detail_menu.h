#pragma once

#include "domain/entities/class_group.h"

#include <QString>

#include <optional>
#include <vector>

namespace sk {

// What the class page's menu offers.
enum class ClassMenuAction { edit, copyStudentsText, pin, unpin, activate, deactivate, exportPackage, archive, restore,
                             deleteClass };

// One line of the menu: an action, or a divider (none).
struct ClassMenuEntry {
    std::optional<ClassMenuAction> action;
    bool enabled = true;
    bool operator==(const ClassMenuEntry&) const = default;
};

// The menu for the class as the page has it (none while it loads or when it cannot be read):
// "Edit", "Copy students as text", "Pinned" or "Unpin Class", "Activate Class" or "Deactivate
// Class", a divider, "Export" (off while a class package cannot be made or one is being saved), "Archive" or
// "Restore", a divider and "Delete". A class that is not loaded counts as not pinned, not
// active and not archived.
std::vector<ClassMenuEntry> classDetailMenu(const std::optional<ClassGroup>& group, bool exportAvailable = false);

// The value of an entry ("edit", "copy-students-text", "pin", "unpin", "activate", "deactivate",
// "export", "archive", "restore", "delete"), its label in the installed language and its icon.
QString classMenuValue(ClassMenuAction action);
std::optional<ClassMenuAction> classMenuActionOf(const QString& value);
QString classMenuLabel(ClassMenuAction action);
QString classMenuIcon(ClassMenuAction action);

}  // namespace sk
