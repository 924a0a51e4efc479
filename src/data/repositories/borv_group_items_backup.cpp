/*
 * Saves a group's stored items text in a separate box when decoding shows it to be damaged. The
 * caller must run this before it overwrites the group, while the old text is still there.
 */
#include "data/repositories/borv_group_items_backup.h"

#include "core/logging/log.h"
#include "data/common/store_failure.h"
#include "data/mappers/group_items_json.h"
#include "data/mappers/json_text.h"
#include "domain/common/digest.h"
#include "domain/common/unicode_text.h"

namespace sk {

namespace {

const char* damageText(GroupItemsDamage damage) {
    switch (damage) {
        case GroupItemsDamage::notJson:
            return "not JSON";
        case GroupItemsDamage::notList:
            return "not a JSON list";
        case GroupItemsDamage::droppedEntries:
            return "entries that cannot be read";
        case GroupItemsDamage::none:
            // No default case, so the compiler can warn when a new kind of damage has no text;
            // `none` falls out to the empty string.
            break;
    }
    return "";
}

}  // namespace

GroupItemsBackup::GroupItemsBackup(std::shared_ptr<borv::Box<std::string>> box, const Clock& clock)
    : box_(std::move(box)), clock_(clock) {}

void GroupItemsBackup::keepIfDamaged(const GroupModel& stored, const QString& component) const {
    if (isBlank(stored.itemsJson)) return;
    const GroupItemsDamage damage = decodeGroupItems(stored.itemsJson).damage;
    if (damage == GroupItemsDamage::none) return;
    // The line break separates the two parts: without it, id "ab" with text "c" and id "a" with
    // text "bc" would share a key.
    const borv::Key key(sha256Hex(stored.id + QLatin1Char('\n') + stored.itemsJson).toStdString());
    // A text already kept is left alone, so its first `keptAt` stays and the warning is not
    // repeated.
    if (box_->containsKey(key)) return;
    const Json entry{{"groupId", toJson(stored.id)},
                     {"itemsJson", toJson(stored.itemsJson)},
                     {"keptAt", toJson(clock_.now().toUtc().toIso8601())}};
    requireOk(box_->put(key, encodeJsonText(entry).toStdString()));
    log("Kept the stored items of group id=" + stored.id + " in " + QString::fromLatin1(kBoxName) +
            " before replacing them: reason=" + QString::fromLatin1(damageText(damage)) +
            " key=" + QString::fromStdString(key.toString()),
        component, LogLevel::warning);
}

void GroupItemsBackup::clear() const {
    requireOk(box_->clear());
    requireOk(box_->compact());
}

}  // namespace sk
