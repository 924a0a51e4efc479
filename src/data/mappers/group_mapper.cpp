/*
 * Converts a group between its domain entity and its storage record. Members are copied one to one
 * except the items, which the group items codec turns into JSON text and back. That codec only
 * reports damage, and the local readItems turns the report into a log line, so reading carries on
 * with whatever items were returned.
 */
#include "data/mappers/group_mapper.h"

#include "core/logging/log.h"
#include "data/mappers/group_items_json.h"

namespace sk {

namespace {

QList<GroupItem> readItems(const QString& itemsJson) {
    GroupItemsReading reading = decodeGroupItems(itemsJson);
    const QString component = QStringLiteral("GroupModelMapper");
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a new kind of damage is added.
    switch (reading.damage) {
        case GroupItemsDamage::none:
            break;
        case GroupItemsDamage::notJson:
            log("Failed to decode stored group items JSON. Falling back to an empty list.", component);
            break;
        case GroupItemsDamage::notList:
            log("Ignoring corrupted group items payload because it was not a JSON list.", component);
            break;
        case GroupItemsDamage::droppedEntries:
            log("Dropped corrupted group item entries while decoding stored JSON.", component);
            break;
    }
    // A member of a local is not moved implicitly on return, hence the explicit move. The list is
    // empty for notJson and notList, and may be partly filled for droppedEntries.
    return std::move(reading.items);
}

}  // namespace

std::shared_ptr<GroupModel> GroupEntityMapper::toModel(const Group& group) {
    auto model = std::make_shared<GroupModel>();
    model->id = group.id;
    model->name = group.name;
    model->description = group.description;
    model->itemsJson = encodeGroupItems(group.items);
    model->version = group.version;
    model->isPinned = group.isPinned;
    model->isActive = group.isActive;
    model->createdAt = group.createdAt;
    model->updatedAt = group.updatedAt;
    model->deletedAt = group.deletedAt;
    model->archived = group.archived;
    model->colorValue = group.color;
    model->code = group.code;
    return model;
}

Group GroupModelMapper::toEntity(const GroupModel& model) {
    Group group;
    group.id = model.id;
    group.name = model.name;
    group.code = model.code;
    group.description = model.description;
    group.color = model.colorValue;
    // Entries dropped here are missing from the entity, so saving this group again through toModel
    // writes only the surviving ones.
    group.items = readItems(model.itemsJson);
    group.version = model.version;
    group.isPinned = model.isPinned;
    group.isActive = model.isActive;
    group.archived = model.archived;
    group.createdAt = model.createdAt;
    group.updatedAt = model.updatedAt;
    group.deletedAt = model.deletedAt;
    return group;
}

}  // namespace sk
