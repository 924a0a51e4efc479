/*
 * Describes the class menu as data, without any widget: which lines it has for a given class, and
 * the value, label and icon of each action. The page builds its menu from these and hands the
 * chosen value back to be turned into an action, so one table serves both directions. Labels are
 * kept out of the table because they are translated at each call.
 */
#include "features/classes/class_detail_menu.h"

#include "features/classes/class_texts.h"

namespace sk {
namespace {

struct ClassMenuRow {
    ClassMenuAction action;
    const char* value;
    const char* icon;
};

constexpr ClassMenuRow kClassMenuRows[] = {
    {ClassMenuAction::edit, "edit", "edit"},
    {ClassMenuAction::copyStudentsText, "copy-students-text", "content_copy"},
    {ClassMenuAction::pin, "pin", "push_pin_outlined"},
    {ClassMenuAction::unpin, "unpin", "push_pin"},
    {ClassMenuAction::activate, "activate", "play_circle"},
    {ClassMenuAction::deactivate, "deactivate", "pause_circle"},
    {ClassMenuAction::exportPackage, "export", "share"},
    {ClassMenuAction::archive, "archive", "archive"},
    {ClassMenuAction::restore, "restore", "unarchive"},
    {ClassMenuAction::deleteClass, "delete", "delete"},
};

// An action without a row falls back to the first one, edit. A new action therefore needs its own
// row, or it takes edit's value and icon and runs edit when chosen.
const ClassMenuRow& rowOf(ClassMenuAction action) {
    for (const ClassMenuRow& row : kClassMenuRows)
        if (row.action == action) return row;
    return kClassMenuRows[0];
}

}  // namespace

// Of each opposed pair, only the action that changes the present state is listed: a class with
// isPinned true, isActive false and archived false gets unpin, activate and archive.
std::vector<ClassMenuEntry> classDetailMenu(const std::optional<ClassGroup>& group, bool exportAvailable) {
    const bool pinned = group && group->isPinned;
    const bool active = group && group->isActive;
    const bool archived = group && group->archived;
    return {
        {ClassMenuAction::edit},
        {ClassMenuAction::copyStudentsText},
        {pinned ? ClassMenuAction::unpin : ClassMenuAction::pin},
        {active ? ClassMenuAction::deactivate : ClassMenuAction::activate},
        {std::nullopt},
        {ClassMenuAction::exportPackage, exportAvailable},
        {archived ? ClassMenuAction::restore : ClassMenuAction::archive},
        {std::nullopt},
        {ClassMenuAction::deleteClass},
    };
}

QString classMenuValue(ClassMenuAction action) { return QString::fromLatin1(rowOf(action).value); }

std::optional<ClassMenuAction> classMenuActionOf(const QString& value) {
    for (const ClassMenuRow& row : kClassMenuRows)
        if (value == QLatin1String(row.value)) return row.action;
    return std::nullopt;
}

QString classMenuIcon(ClassMenuAction action) { return QString::fromLatin1(rowOf(action).icon); }

QString classMenuLabel(ClassMenuAction action) {
    switch (action) {
        case ClassMenuAction::edit: return ClassTexts::tr("Edit");
        case ClassMenuAction::copyStudentsText: return ClassTexts::tr("Copy students as text");
        case ClassMenuAction::pin: return ClassTexts::tr("Pinned");
        case ClassMenuAction::unpin: return ClassTexts::tr("Unpin Class");
        case ClassMenuAction::activate: return ClassTexts::tr("Activate Class");
        case ClassMenuAction::deactivate: return ClassTexts::tr("Deactivate Class");
        case ClassMenuAction::exportPackage: return ClassTexts::tr("Export");
        case ClassMenuAction::archive: return ClassTexts::tr("Archive");
        case ClassMenuAction::restore: return ClassTexts::tr("Restore");
        // Leaves the switch for the return below it, so that every path gives a label.
        case ClassMenuAction::deleteClass: break;
    }
    return ClassTexts::tr("Delete");
}

}  // namespace sk
