/*
 * Writes groups as JSON objects and reads them back, singly or as the list held in a package.
 * decodePackagedGroups passes each element to deserializeArchiveGroup, which reads the members
 * through a GroupReader. The reader remembers the first unsuitable member in its failure text and
 * carries on, so that text has to be checked after the last read and before the group is handed
 * out. Absent optional members take defaults, whereas a wrong kind of number, flag or item list
 * refuses the group and with it the whole list.
 */
#include "application/archive/archive_group_json.h"

#include "application/archive/archive_package_reading.h"

#include <cmath>
#include <optional>

namespace sk {
namespace {

const QString kGroupsSection = QStringLiteral("sections/groups.json");

// A reading that fails names the key and the group.
struct GroupReader {
    // Held by reference, and member() returns pointers into it, so the JSON has to outlive the
    // reader.
    const Json& object;
    // Empty as long as no member has been refused.
    QString failure;

    // Null and absent give the same answer, so a member set to null takes its default.
    const Json* member(const char* key) const {
        const auto found = object.find(key);
        return found == object.end() || found->is_null() ? nullptr : &*found;
    }
    // Keeps the first failure and ignores later ones, giving for example: group member "version"
    // must be a number.
    void fail(const char* key, const char* wanted) {
        if (failure.isEmpty())
            failure = QStringLiteral("group member \"%1\" must be %2").arg(QLatin1String(key), QLatin1String(wanted));
    }

    // Strings need their own branch because dump would put quotes around them. Other kinds become
    // their JSON text, such as 5 or true.
    static std::optional<QString> textOf(const Json* value) {
        if (!value) return std::nullopt;
        if (value->is_string()) return QString::fromStdString(value->get<std::string>());
        return QString::fromStdString(value->dump());
    }
    std::optional<QString> text(const char* key) const { return textOf(member(key)); }
    std::optional<std::int64_t> integer(const char* key) {
        const Json* value = member(key);
        if (!value) return std::nullopt;
        if (!value->is_number()) {
            fail(key, "a number");
            return std::nullopt;
        }
        // Whole numbers are taken directly, as a double cannot hold every integer above 2^53.
        // Fractions go on to be cut toward zero: 2.9 gives 2 and -2.9 gives -2.
        if (value->is_number_integer()) return value->get<std::int64_t>();
        const double real = std::trunc(value->get<double>());
        // The limit lies just below 2^63, about 9.22e18, because casting a double outside the
        // range of the integer type is undefined.
        if (!std::isfinite(real) || std::abs(real) > 9.0e18) {
            fail(key, "a number in range");
            return std::nullopt;
        }
        return static_cast<std::int64_t>(real);
    }
    bool flag(const char* key, bool absent) {
        const Json* value = member(key);
        if (!value) return absent;
        if (!value->is_boolean()) {
            fail(key, "a boolean");
            return absent;
        }
        return value->get<bool>();
    }
    // Does not call fail: text that cannot be read as a time counts as absent, unlike a wrong
    // number or flag.
    std::optional<Timestamp> time(const char* key) const { return tryParseDate(text(key)); }
    // One bad element empties the whole list and records a failure, so a group never comes back
    // with part of its items.
    QList<GroupItem> items() {
        QList<GroupItem> items;
        const Json* value = member("items");
        if (!value) return items;
        if (!value->is_array()) {
            fail("items", "an array");
            return items;
        }
        for (const Json& element : *value) {
            // Presence is checked before indexing because reading a missing key of a const JSON
            // object with [] is undefined.
            const Json* id = element.is_object() && element.contains("id") ? &element["id"] : nullptr;
            const Json* text = element.is_object() && element.contains("value") ? &element["value"] : nullptr;
            if (!id || id->is_null() || !text || text->is_null()) {
                fail("items", "a list of objects with \"id\" and \"value\"");
                return {};
            }
            // Both pointers are set by now, and textOf gives no value just for a null pointer, so
            // they can be dereferenced. Numbers are accepted as ids and values, as their text.
            items.append(GroupItem{*textOf(id), *textOf(text)});
        }
        return items;
    }
};

}  // namespace

// Optional members that are not set are left out instead of written as null; the reader treats
// both alike. Items are written even when there are none, as an empty array.
Json serializeArchiveGroup(const Group& group) {
    Json object = Json::object();
    object["id"] = group.id.toStdString();
    object["name"] = group.name.toStdString();
    if (group.code) object["code"] = group.code->toStdString();
    if (group.description) object["description"] = group.description->toStdString();
    if (group.color) object["colorValue"] = *group.color;
    Json items = Json::array();
    for (const GroupItem& item : group.items)
        items.push_back(Json{{"id", item.id.toStdString()}, {"value", item.value.toStdString()}});
    object["items"] = std::move(items);
    object["version"] = group.version;
    object["archived"] = group.archived;
    object["isPinned"] = group.isPinned;
    object["isActive"] = group.isActive;
    object["createdAt"] = group.createdAt.toUtc().toIso8601().toStdString();
    object["updatedAt"] = group.updatedAt.toUtc().toIso8601().toStdString();
    if (group.deletedAt) object["deletedAt"] = group.deletedAt->toUtc().toIso8601().toStdString();
    return object;
}

Result<Group, QString> deserializeArchiveGroup(const Json& object, const Timestamp& now) {
    if (!object.is_object()) return Failure(QStringLiteral("a group must be a JSON object"));
    GroupReader in{object, {}};
    Group group;
    const std::optional<QString> id = in.text("id");
    const std::optional<QString> name = in.text("name");
    // Checked at once rather than through failure, because the later message names the group.
    if (!id || !name) return Failure(QStringLiteral("a group needs \"id\" and \"name\""));
    group.id = *id;
    group.name = *name;
    group.code = in.text("code");
    group.description = in.text("description");
    // Keeps the low 32 bits, so -1 is read as 4294967295.
    if (const std::optional<std::int64_t> colour = in.integer("colorValue")) group.color = *colour & 0xFFFFFFFFLL;
    group.items = in.items();
    group.version = in.integer("version").value_or(1);
    group.archived = in.flag("archived", false);
    group.isPinned = in.flag("isPinned", false);
    group.isActive = in.flag("isActive", true);
    group.createdAt = in.time("createdAt").value_or(now.toUtc());
    group.updatedAt = in.time("updatedAt").value_or(now.toUtc());
    group.deletedAt = in.time("deletedAt");
    // Has to follow the last read, since the values read after a failure are mere defaults. The
    // result reads like: group member "isActive" must be a boolean (group "Red").
    if (!in.failure.isEmpty()) return Failure(in.failure + QStringLiteral(" (group \"") + group.name + "\")");
    return Success(std::move(group));
}

// No list in the package means no groups, which is a success. One unreadable group fails the call,
// and the groups decoded before it are dropped.
Result<std::vector<Group>, QString> decodePackagedGroups(const ArchiveDecodedPackage& files, const Timestamp& now) {
    std::vector<Group> groups;
    const std::optional<Json> list = readJsonList(files, kGroupsSection);
    if (!list) return Success(std::move(groups));
    for (const Json& element : *list) {
        auto group = deserializeArchiveGroup(element, now);
        if (group.isFailure()) return Failure(group.error());
        groups.push_back(std::move(group.value()));
    }
    return Success(std::move(groups));
}

}  // namespace sk
