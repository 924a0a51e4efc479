/*
 * Turns a class into the plain list row the classes screen shows, with the current time passed in
 * so that the "last activity" text depends on its arguments.
 */
#include "features/classes/class_list_items.h"

#include "features/classes/class_texts.h"
#include "ui/colour/class_display_color.h"

namespace sk {

ModularListItem classListItem(const ClassGroup& group, std::int64_t studentCount, const Timestamp& now) {
    ModularListItem item;
    item.id = group.id;
    item.title = group.name;
    item.metadata.isPinned = group.isPinned;
    item.metadata.isInactive = !group.isActive;
    item.metadata.isDeleted = group.deletedAt.has_value();
    item.metadata.subtitle =
        ClassTexts::studentCount(studentCount) + QStringLiteral("    ") + ClassTexts::lastActivity(group.updatedAt, now);
    // A missing code and a blank one count alike: "  " trims to nothing and the name is used,
    // while " 7B " gives "7B".
    const QString code = group.code.value_or(QString()).trimmed();
    item.avatarCode = code.isEmpty() ? group.name : code;
    item.avatarColor = classDisplayColor(group);
    item.route = QStringLiteral("/classes/") + group.id;
    return item;
}

}  // namespace sk
