/*
 * Turns the teacher's personalisation into JSON and back, and lists the image blobs it refers to.
 * Reading starts from the defaults and fills in one member after another through the small readers
 * in the unnamed namespace. Tolerated faults fall back to a default, while the dashboard, page
 * view and item override readers can fail, and the first failure ends the whole read. Writing puts
 * one object together from a writer per member. Both directions spell out the same key names
 * separately, so a key renamed on one side must be renamed on the other.
 */
#include "application/profile/app_profile_state.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "domain/entities/app_state/home_dashboard_json.h"

namespace sk {
namespace {

// A default Json is null, so an absent text keeps its key in the written object instead of losing
// it.
Json textOrAbsent(const std::optional<QString>& text) { return text ? toJson(*text) : Json(); }

// A value's text form, none for a missing value or null.
std::optional<QString> textFormOf(const Json& value) {
    // textForm answers a plain QString, which cannot say "none", so null has to be sorted out
    // before the call.
    if (value.is_null()) return std::nullopt;
    return textForm(value);
}

// The fallback is converted too, so callers may pass `now` in another zone: with no time under the
// key and `now` at 10:00 in UTC+2, the result is 08:00 UTC.
Timestamp timeOr(const JsonReader& reader, const char* key, Timestamp now) {
    return reader.time(key).value_or(now).toUtc();
}

std::optional<AccountProfilePhoto> accountProfilePhotoFromJson(const Json& json, Timestamp now) {
    // Anything but an object, null included, reads as no photo and does not fail the profile.
    if (!json.is_object()) return std::nullopt;
    const JsonReader reader(json);
    AccountProfilePhoto photo;
    photo.customImageSha256 = reader.textForm("customImageSha256");
    photo.selectedImageSha256 = reader.textForm("selectedImageSha256");
    photo.source = accountProfilePhotoSourceFromStorageValue(reader.textForm("selectedSource"));
    photo.createdAt = timeOr(reader, "createdAt", now);
    photo.updatedAt = timeOr(reader, "updatedAt", now);
    return photo;
}

std::optional<SchoolLogo> schoolLogoFromJson(const Json& json, Timestamp now) {
    if (!json.is_object()) return std::nullopt;
    const JsonReader reader(json);
    // The values match SchoolLogo's fields by position, and the last two are both times, so
    // swapping them would still compile. An object without "imageSha256" still gives a logo, one
    // with no image, which is why referencedBlobSha256s tests both the logo and its hash.
    return SchoolLogo{reader.textForm("imageSha256"), timeOr(reader, "createdAt", now), timeOr(reader, "updatedAt", now)};
}

// After a successful read each value in the map is an object: null becomes an empty one, and any
// other type is refused. A "pageViewSettings" that is itself no object gives an empty map.
Result<OrderedMap<Json>, JsonError> pageViewMapFromJson(const Json& json) {
    OrderedMap<Json> settings;
    if (!json.is_object()) return Success(std::move(settings));
    for (const auto& [key, value] : json.items()) {
        const QString name = QString::fromStdString(key);
        if (value.is_null()) {
            settings.insert(name, Json::object());
        } else if (value.is_object()) {
            settings.insert(name, value);
        } else {
            // One wrong value refuses the whole map, and with it the profile. A 5 under "x" fails
            // at the path "pageViewSettings.x".
            return Failure(JsonError("pageViewSettings." + name,
                                     "\"pageViewSettings\" holds a value for \"" + name + "\" that is not an object."));
        }
    }
    return Success(std::move(settings));
}

ListOrders listOrdersFromJson(const Json& json) {
    ListOrders orders;
    if (!json.is_object()) return orders;
    for (const auto& [key, value] : json.items()) {
        QStringList ids;
        if (value.is_array()) {
            for (const Json& id : value) ids << textForm(id);
        }
        // The entry is added even when its value was no array, so {"a": 7} gives "a" with an empty
        // list. Ids are taken as they come, repeated ones too.
        orders.emplace_back(QString::fromStdString(key), std::move(ids));
    }
    return orders;
}

// Stricter than the list orders: a value that is not a text fails instead of being converted.
// `key` serves only the error, so a 4 under "s1" in the renames is reported at
// "itemOverrides.renames.s1".
Result<OrderedMap<QString>, JsonError> textMapFromJson(const Json& json, const QString& key) {
    OrderedMap<QString> texts;
    if (!json.is_object()) return Success(std::move(texts));
    for (const auto& [name, value] : json.items()) {
        const std::optional<QString> text = jsonString(value);
        if (!text) {
            const QString entry = QString::fromStdString(name);
            return Failure(JsonError("itemOverrides." + key + '.' + entry,
                                     "\"" + key + "\" holds a value for \"" + entry + "\" that is not a text."));
        }
        texts.insert(QString::fromStdString(name), *text);
    }
    return Success(std::move(texts));
}

Result<ItemOverrides, JsonError> itemOverridesFromJson(const Json& json) {
    ItemOverrides overrides;
    if (!json.is_object()) return Success(std::move(overrides));
    // Renames are checked before avatar codes, so when both hold a fault the one in the renames is
    // reported.
    auto renames = textMapFromJson(jsonMember(json, "renames"), QStringLiteral("renames"));
    if (renames.isFailure()) return Failure(renames.error());
    auto avatarCodes = textMapFromJson(jsonMember(json, "avatarCodes"), QStringLiteral("avatarCodes"));
    if (avatarCodes.isFailure()) return Failure(avatarCodes.error());
    overrides.renames = renames.value();
    overrides.avatarCodes = avatarCodes.value();
    const Json& softDeleted = jsonMember(json, "softDeleted");
    if (softDeleted.is_array()) {
        for (const Json& id : softDeleted) {
            const QString text = textForm(id);
            // Repeats are dropped after conversion to text, and the first place is kept: "a", "b",
            // "a" becomes "a", "b". overrideCount relies on this to count each soft-deleted id
            // once.
            if (!overrides.softDeleted.contains(text)) overrides.softDeleted << text;
        }
    }
    return Success(std::move(overrides));
}

// Searches the list itself, which keeps the order in which hashes were first seen. The cost grows
// with the list's length.
void addOnce(QStringList& hashes, const QString& hash) {
    if (!hashes.contains(hash)) hashes << hash;
}

}  // namespace

// Fields not set here keep their member initialisers. appProfileStateFromJson starts from this
// state but overwrites each field except the wallpaper settings, which stay when their JSON is no
// object. A default changed here therefore does not by itself change what a missing member reads
// as.
AppProfileState AppProfileState::defaults(Timestamp now) {
    AppProfileState state;
    state.homeDashboard = HomeDashboardState::empty(now);
    state.updatedAt = now.toUtc();
    return state;
}

// The three collections are added without comparing ids, so an item both renamed and soft-deleted
// counts twice: 2 renames, 1 avatar code and 3 soft-deleted ids give 6.
qsizetype AppProfileState::overrideCount() const {
    return itemOverrides.renames.size() + itemOverrides.avatarCodes.size() + itemOverrides.softDeleted.size();
}

QStringList AppProfileState::referencedBlobSha256s() const {
    QStringList hashes;
    for (const HomeDashboardImage& image : homeDashboard.images) addOnce(hashes, image.sha256);
    if (accountProfilePhoto) {
        for (const QString& hash : accountProfilePhoto->referencedBlobSha256s()) addOnce(hashes, hash);
    }
    if (schoolLogo && schoolLogo->imageSha256) addOnce(hashes, *schoolLogo->imageSha256);
    // The wallpaper's hash can be set and yet empty, which names no blob, so both cases are
    // tested.
    if (wallpaperSettings.customImageSha256 && !wallpaperSettings.customImageSha256->isEmpty())
        addOnce(hashes, *wallpaperSettings.customImageSha256);
    return hashes;
}

Json pageViewSettingsMapToJson(const OrderedMap<Json>& settings) {
    // Starting from an object matters for an empty map, which is then written as {} and not as
    // null.
    Json json = Json::object();
    for (const auto& [key, value] : settings) json[key.toStdString()] = value;
    return json;
}

Json listOrdersToJson(const ListOrders& orders) {
    Json json = Json::object();
    // Assigning by key means that if a key stood twice in the orders, the later list would replace
    // the earlier one.
    for (const auto& [key, ids] : orders) json[key.toStdString()] = textListToJson(ids);
    return json;
}

Json itemOverridesToJson(const ItemOverrides& overrides) {
    return Json{{"renames", orderedTextMapToJson(overrides.renames)},
                {"avatarCodes", orderedTextMapToJson(overrides.avatarCodes)},
                {"softDeleted", textListToJson(overrides.softDeleted)}};
}

Json accountProfilePhotoToJson(const AccountProfilePhoto& photo) {
    return Json{{"customImageSha256", textOrAbsent(photo.customImageSha256)},
                {"selectedImageSha256", textOrAbsent(photo.selectedImageSha256)},
                {"selectedSource", toJson(accountProfilePhotoSourceStorageValue(photo.source))},
                {"createdAt", timeToJson(photo.createdAt.toUtc())},
                {"updatedAt", timeToJson(photo.updatedAt.toUtc())}};
}

Json schoolLogoToJson(const SchoolLogo& logo) {
    return Json{{"imageSha256", textOrAbsent(logo.imageSha256)},
                {"createdAt", timeToJson(logo.createdAt.toUtc())},
                {"updatedAt", timeToJson(logo.updatedAt.toUtc())}};
}

// Members are written even when they hold nothing, as null or an empty object, so the set of keys
// stays the same for any state.
Json appProfileStateToJson(const AppProfileState& state) {
    return Json{
        {"themeSettings", appThemeSettingsToJson(state.themeSettings)},
        {"locale", toJson(appLocaleName(state.locale))},
        {"homeDashboard", homeDashboardStateToJson(state.homeDashboard)},
        {"wallpaperSettings", secondaryPanelWallpaperSettingsToJson(state.wallpaperSettings)},
        {"accountProfilePhoto", state.accountProfilePhoto ? accountProfilePhotoToJson(*state.accountProfilePhoto) : Json()},
        {"accountProfilePhotoCustomImageMimeType", textOrAbsent(state.accountProfilePhotoCustomImageMimeType)},
        {"accountProfilePhotoSelectedImageMimeType", textOrAbsent(state.accountProfilePhotoSelectedImageMimeType)},
        {"schoolLogo", state.schoolLogo ? schoolLogoToJson(*state.schoolLogo) : Json()},
        {"schoolLogoImageMimeType", textOrAbsent(state.schoolLogoImageMimeType)},
        {"pageViewSettings", pageViewSettingsMapToJson(state.pageViewSettings)},
        {"listOrders", listOrdersToJson(state.listOrders)},
        {"itemOverrides", itemOverridesToJson(state.itemOverrides)},
        {"updatedAt", timeToJson(state.updatedAt.toUtc())},
    };
}

Result<AppProfileState, JsonError> appProfileStateFromJson(const Json& json, Timestamp now) {
    const JsonReader reader(json);
    AppProfileState state = AppProfileState::defaults(now);
    state.themeSettings = appThemeSettingsFromJson(reader.member("themeSettings"));
    state.locale = appLocaleFromStorageValue(reader.textForm("locale"));

    const Json& dashboard = reader.member("homeDashboard");
    // Null, which also stands for a missing member, leads to an empty dashboard. Other non-objects
    // are refused, because a default here would replace the dashboard without a word.
    if (!dashboard.is_null() && !dashboard.is_object())
        return Failure(JsonError(QStringLiteral("homeDashboard"), QStringLiteral("\"homeDashboard\" is not an object.")));
    auto homeDashboard = homeDashboardStateFromJson(dashboard.is_object() ? dashboard : Json::object(), now);
    if (homeDashboard.isFailure()) return Failure(homeDashboard.error());
    state.homeDashboard = homeDashboard.value();

    const Json& wallpaper = reader.member("wallpaperSettings");
    if (wallpaper.is_object()) state.wallpaperSettings = secondaryPanelWallpaperSettingsFromJson(wallpaper);
    state.accountProfilePhoto = accountProfilePhotoFromJson(reader.member("accountProfilePhoto"), now);
    // Read apart from the photo, so a MIME type is kept even when the photo itself reads as none.
    // The logo's MIME type below works the same way.
    state.accountProfilePhotoCustomImageMimeType = textFormOf(reader.member("accountProfilePhotoCustomImageMimeType"));
    state.accountProfilePhotoSelectedImageMimeType =
        textFormOf(reader.member("accountProfilePhotoSelectedImageMimeType"));
    state.schoolLogo = schoolLogoFromJson(reader.member("schoolLogo"), now);
    state.schoolLogoImageMimeType = textFormOf(reader.member("schoolLogoImageMimeType"));

    auto pageViews = pageViewMapFromJson(reader.member("pageViewSettings"));
    if (pageViews.isFailure()) return Failure(pageViews.error());
    state.pageViewSettings = pageViews.value();
    state.listOrders = listOrdersFromJson(reader.member("listOrders"));
    auto overrides = itemOverridesFromJson(reader.member("itemOverrides"));
    if (overrides.isFailure()) return Failure(overrides.error());
    state.itemOverrides = overrides.value();
    // Without a readable time this becomes `now`, so two reads of the same JSON at different
    // moments then compare unequal.
    state.updatedAt = timeOr(reader, "updatedAt", now);
    return Success(std::move(state));
}

}  // namespace sk
