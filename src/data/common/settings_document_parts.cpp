/*
 * Keeps a document as many small text values in a box, each under the document key plus a suffix.
 * Puts and removals are gathered in a Change, which touches nothing stored until apply sends it as
 * one batch. Reads go straight to the box, so they do not see what a pending Change holds.
 * appendItem moves the item range only in memory, so the owner has to put the new range into the
 * same Change.
 */
#include "data/common/settings_document_parts.h"

#include "core/logging/log.h"
#include "data/common/box_key.h"
#include "data/common/store_failure.h"
#include "data/mappers/json_text.h"

namespace sk {

void SettingsDocumentParts::Change::put(const QString& key, const Json& part) {
    // The part is turned into text here, so a later edit of the caller's object does not reach the
    // change.
    parts_.insert_or_assign(key, encodeJsonText(part));
}

void SettingsDocumentParts::Change::remove(const QString& key) { parts_.insert_or_assign(key, std::nullopt); }

SettingsDocumentParts::SettingsDocumentParts(std::shared_ptr<borv::Box<borv::Value>> settings, QString documentKey)
    : settings_(std::move(settings)), documentKey_(std::move(documentKey)) {}

QString SettingsDocumentParts::summaryKey() const { return documentKey_ + QStringLiteral("#summary"); }

QString SettingsDocumentParts::partKey(const char* kind, std::int64_t number) const {
    // The zeros make text order follow number order: 7 becomes 000000000007 and sorts before
    // 000000000012, whereas a bare "12" would sort before "7".
    return partKey(kind, QStringLiteral("%1").arg(number, 12, 10, QLatin1Char('0')));
}

QString SettingsDocumentParts::partKey(const char* kind, const QString& name) const {
    return documentKey_ + QLatin1Char('/') + QString::fromLatin1(kind) + QLatin1Char('/') + name;
}

std::optional<QString> SettingsDocumentParts::text(const QString& key) const {
    const auto value = settings_->get(boxKey(key));
    const auto* text = value ? value->getIf<std::string>() : nullptr;
    if (!text) return std::nullopt;
    return QString::fromStdString(*text);
}

std::optional<Json> SettingsDocumentParts::part(const QString& key) const {
    const auto stored = text(key);
    if (!stored) return std::nullopt;
    std::optional<Json> parsed = parseJson(*stored);
    if (!parsed || !parsed->is_object())
        throw StoredPartError(("The stored " + key + " is not a JSON object.").toStdString());
    return parsed;
}

QStringList SettingsDocumentParts::partNames(const char* kind) const {
    // The empty name leaves a prefix that ends in a slash, so a kind "day" does not also match the
    // keys of a kind "days".
    const std::string prefix = partKey(kind, QString()).toStdString();
    QStringList names;
    for (const borv::Key& key : settings_->keysWithPrefix(prefix))
        names << QString::fromStdString(key.asString().substr(prefix.size()));
    return names;
}

Json SettingsDocumentParts::itemsNewestFirst(const char* kind, const NumberedItems& items,
                                             const QString& logComponent) const {
    Json list = Json::array();
    // With first 3 and next 6 this reads 5, 4, 3; an empty range reads nothing.
    for (std::int64_t number = items.next - 1; number >= items.first; --number) {
        const QString key = partKey(kind, number);
        try {
            std::optional<Json> item = part(key);
            if (item) list.push_back(std::move(*item));
            else log("The stored " + key + " is missing; it is left out", logComponent, LogLevel::warning);
        } catch (const StoredPartError& error) {
            log(QString::fromUtf8(error.what()) + " It is left out.", logComponent, LogLevel::warning);
        }
    }
    return list;
}

void SettingsDocumentParts::appendItem(Change& change, const char* kind, NumberedItems& items, const Json& item,
                                       std::int64_t limit) const {
    change.put(partKey(kind, items.next), item);
    // With limit 3 and items 4 to 6 stored, the new item is 7, next becomes 8, the count of 4 is
    // over the limit, and item 4 goes, leaving first at 5.
    ++items.next;
    while (items.count() > limit) change.remove(partKey(kind, items.first++));
}

void SettingsDocumentParts::removeEverything(Change& change) const {
    change.remove(documentKey_);
    change.remove(summaryKey());
    const std::string prefix = (documentKey_ + QLatin1Char('/')).toStdString();
    // Only stored keys are found, so call this before putting new parts into the same change; a
    // later put then replaces the removal.
    for (const borv::Key& key : settings_->keysWithPrefix(prefix)) change.remove(QString::fromStdString(key.asString()));
}

void SettingsDocumentParts::apply(Change change) const {
    if (change.isEmpty()) return;
    std::vector<std::pair<borv::Key, borv::Value>> writes;
    std::vector<borv::Key> removals;
    for (auto& [key, text] : change.parts_) {
        if (text) writes.emplace_back(boxKey(key), borv::Value(text->toStdString()));
        else removals.push_back(boxKey(key));
    }
    requireOk(settings_->putAndDeleteAll(std::move(writes), removals));
}

std::optional<NumberedItems> numberedItemsFromJson(const Json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer())
        return std::nullopt;
    NumberedItems items{value[0].get<std::int64_t>(), value[1].get<std::int64_t>()};
    // An empty range such as [5, 5] is accepted, while [5, 4] is refused.
    if (items.first < 0 || items.next < items.first) return std::nullopt;
    return items;
}

Json numberedItemsToJson(const NumberedItems& items) { return Json::array({items.first, items.next}); }

}  // namespace sk
