/*
 * Writes a group's items as a JSON list and reads them back, salvaging what it can. Reading
 * narrows down in steps, from parsing to the list check to the single entries, and the first two
 * failures return early with no items.
 */
#include "data/mappers/group_items_json.h"

#include "data/mappers/json_text.h"
#include "domain/common/json_reader.h"
#include "domain/entities/group_json.h"

namespace sk {

namespace {

QString entryText(const Json& item, const char* key) {
    return JsonReader(item).textForm(key).value_or(QString());
}

}  // namespace

QString encodeGroupItems(const QList<GroupItem>& items) {
    Json list = Json::array();
    for (const GroupItem& item : items) list.push_back(groupItemToJson(item));
    return encodeJsonText(list);
}

GroupItemsReading decodeGroupItems(const QString& itemsJson) {
    GroupItemsReading reading;
    const auto parsed = parseJson(itemsJson);
    if (!parsed) {
        reading.damage = GroupItemsDamage::notJson;
        return reading;
    }
    if (!parsed->is_array()) {
        reading.damage = GroupItemsDamage::notList;
        return reading;
    }
    for (const Json& element : *parsed) {
        if (!element.is_object()) continue;
        GroupItem item{entryText(element, "id"), entryText(element, "value")};
        if (!item.id.isEmpty() && !item.value.isEmpty()) reading.items.push_back(std::move(item));
    }
    // Comparing counts catches both kinds of loss above, elements that are not objects and entries
    // with an empty part: three elements with two kept is 2 < 3.
    if (reading.items.size() < static_cast<qsizetype>(parsed->size()))
        reading.damage = GroupItemsDamage::droppedEntries;
    return reading;
}

}  // namespace sk
