/*
 * Lists what a group offers by copying its items' values in order.
 */
#include "domain/entities/group.h"

namespace sk {

QStringList Group::itemValues() const {
    QStringList values;
    values.reserve(items.size());
    for (const GroupItem& item : items) values.append(item.value);
    return values;
}

}  // namespace sk
