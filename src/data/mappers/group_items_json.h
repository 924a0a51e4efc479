#pragma once

#include "domain/entities/group.h"

#include <QList>
#include <QString>

namespace sk {

// What kept a stored items text from reading back whole.
enum class GroupItemsDamage {
    none,
    notJson,         // the text does not parse
    notList,         // it parses, but not to a JSON array
    droppedEntries,  // some elements were not objects with a non-empty id and value
};

struct GroupItemsReading {
    QList<GroupItem> items;  // what could be read, in stored order
    GroupItemsDamage damage = GroupItemsDamage::none;
};

// [{"id":…,"value":…},…] without spaces; "[]" for no items. Throws JsonEncodingError for text
// that has no faithful JSON form.
QString encodeGroupItems(const QList<GroupItem>& items);

// Never fails and never logs: damage is reported, not raised. An item takes the text form of its
// "id" and "value" entries (a missing or null entry counts as empty) and is kept only when both
// are non-empty.
GroupItemsReading decodeGroupItems(const QString& itemsJson);

}  // namespace sk
