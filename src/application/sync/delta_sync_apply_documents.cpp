/*
 * Stores pulled settings documents in the local boxes and repositories. Apart from the legacy
 * profile, a handler first deals with a delete by clearing its copy, then finds the document in
 * the payload, checks its shape and hands it on whole. A payload of the wrong shape is mostly
 * passed over and leaves the local copy as it was, while an undecodable one throws, which ends the
 * page in applyPage. The legacy profile handler splits its document and reuses the handlers of the
 * single kinds.
 */
#include "application/settings/app_locale.h"
#include "application/settings/app_theme_settings.h"
#include "application/settings/item_overrides_storage.h"
#include "application/settings/list_order_storage.h"
#include "application/settings/page_view_settings_storage.h"
#include "application/settings/secondary_panel_wallpaper_settings.h"
#include "application/sync/delta_sync_apply_service.h"
#include "application/sync/delta_sync_apply_support.h"
#include "application/sync/pulled_entity_decoders.h"
#include "domain/common/text_form.h"
#include "domain/entities/app_state/activity_log_json.h"
#include "domain/entities/app_state/home_dashboard_json.h"

#include <QSet>

// The handlers of the settings documents: one whole document per user, which replaces this
// device's copy (the home dashboard alone compares times).

namespace sk {
namespace {

// The payload's member under `key` when it is a map, else the payload itself.
const Json& pulledDocument(const DeltaSyncPullMutation& mutation, const char* key) {
    // Both shapes are taken: {"value": {"mode": "dark"}} gives the inner map, and {"mode": "dark"}
    // gives the payload itself. The second may be an unrelated payload, so most callers then test
    // for the keys they need.
    const Json& member = jsonMember(mutation.payload, key);
    return member.is_object() ? member : mutation.payload.json();
}

// Tests presence, not content: a key holding null counts as held. The legacy profile relies on
// this to tell a logo set to null from a logo not mentioned.
bool pulledDocumentHolds(const Json& document, const char* key) {
    return document.is_object() && document.contains(key);
}

// A made-up mutation of another document kind from the same pulled change.
DeltaSyncPullMutation pulledPart(const DeltaSyncPullMutation& mutation, const QString& kind, Json payload) {
    // Everything not set below, such as the revision, stays that of the original change. The kind
    // becomes "upsert" so that a part of a deleted legacy profile is still stored by its handler
    // rather than taken as an order to clear.
    DeltaSyncPullMutation part = mutation;
    part.mutationKind = QStringLiteral("upsert");
    part.entityKind = kind;
    part.entityId = QStringLiteral("singleton");
    part.payload = std::move(payload);
    return part;
}

// A copy of a map of texts; any key or value that is not a text throws.
OrderedMap<QString> pulledTextMap(const Json& map, const char* key) {
    // A missing member or one that is not a map gives an empty map, not an error. A value of the
    // wrong type does throw, for example {"a": 5}, and names both the key and the type found.
    OrderedMap<QString> texts;
    if (!map.is_object()) return texts;
    for (const auto& [name, value] : map.items()) {
        if (!value.is_string())
            throw JsonError(QString::fromUtf8(key),
                            QStringLiteral("\"%1\" must map texts to texts, not to %2")
                                .arg(QString::fromUtf8(key), QString::fromLatin1(value.type_name())));
        texts.insert(QString::fromStdString(name), *jsonString(value));
    }
    return texts;
}

// None stands for missing, null, empty and malformed alike, so the caller has one case to handle.
// Decoding aborts at the first bad character: by default Qt skips such characters, which would
// yield other bytes than those sent.
std::optional<QByteArray> pulledBase64(const Json& entry, const char* key) {
    const Json& value = jsonMember(entry, key);
    if (value.is_null()) return std::nullopt;
    const QString text = textForm(value);
    if (text.isEmpty()) return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return *decoded;
}

}  // namespace

void DeltaSyncApplyService::applyAppLocaleMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        removePulledSetting(parts_.appSettings, kAppLocaleKey);
        return;
    }
    // A missing, null or blank value keeps the stored locale; only a delete removes it.
    const Json& value = jsonMember(mutation.payload, "value");
    const QString locale = value.is_null() ? QString() : textForm(value).trimmed();
    if (!locale.isEmpty())
        writePulledSetting(parts_.appSettings, kAppLocaleKey, SettingValue::ofText(locale));
}

void DeltaSyncApplyService::applyAppThemeMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        removePulledSetting(parts_.appSettings, kAppThemeSettingsKey);
        removePulledSetting(parts_.appSettings, kThemeModeKey);
        return;
    }
    // Both keys must be present, or neither setting is touched. The check also has to come before
    // the lookup of "mode" below, because a const JSON object must not be indexed with an absent
    // key.
    const Json& theme = pulledDocument(mutation, "value");
    if (!pulledDocumentHolds(theme, "scheme") || !pulledDocumentHolds(theme, "mode")) return;
    writePulledSetting(parts_.appSettings, kAppThemeSettingsKey, SettingValue::ofText(dumpJson(theme)));
    const Json& mode = theme["mode"];
    // The mode is also kept under a key of its own, so both settings are written here and both are
    // removed on a delete. A null or blank mode leaves the separate key at its former value
    // although the theme document has been replaced.
    const QString modeText = mode.is_null() ? QString() : textForm(mode).trimmed();
    if (!modeText.isEmpty())
        writePulledSetting(parts_.appSettings, kThemeModeKey, SettingValue::ofText(modeText));
}

void DeltaSyncApplyService::applyWallpaperMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        removePulledSetting(parts_.appSettings, kSecondaryPanelWallpaperSettingsKey);
        return;
    }
    // Either key is enough, since a wallpaper may name an asset or a custom image. With neither,
    // the payload is not taken for a wallpaper and the stored one stays.
    const Json& wallpaper = pulledDocument(mutation, "value");
    if (!pulledDocumentHolds(wallpaper, "assetPath") && !pulledDocumentHolds(wallpaper, "customImageSha256"))
        return;
    // Stored as it arrived: the wallpaper reader takes only catalog paths and valid hashes.
    writePulledSetting(parts_.appSettings, kSecondaryPanelWallpaperSettingsKey,
                       SettingValue::ofText(dumpJson(wallpaper)));
}

void DeltaSyncApplyService::applyHomeDashboardMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        acceptPulledAnswer(parts_.homeDashboard.clear(), QStringLiteral("Clearing the home dashboard"));
        return;
    }
    // One of the three keys is enough to accept the document as a dashboard. An unrelated payload
    // must stop here, or it could be decoded and replace the stored dashboard.
    const Json& document = pulledDocument(mutation, "state");
    if (!pulledDocumentHolds(document, "images") && !pulledDocumentHolds(document, "todoNotes") &&
        !pulledDocumentHolds(document, "updatedAt"))
        return;
    const Timestamp now = parts_.clock.now().toUtc();
    const auto decoded = homeDashboardStateFromJson(document, now);
    // Thrown before anything is read or written, so an undecodable dashboard leaves the stored one
    // in place.
    if (decoded.isFailure()) throw decoded.error();
    // Times are compared only with a dashboard stored here: a new or reset device (nothing
    // stored, or nothing readable) takes the incoming one whatever its time.
    const auto storedText = parts_.appSettings.read(kHomeDashboardStateKey);
    acceptPulledAnswer(storedText, QStringLiteral("Reading the home dashboard"));
    const auto stored = readHomeDashboardStateDocument(storedText.value().text(), now);
    const bool nothingStored = !storedText.value().text() || stored.damaged;
    // Only a strictly older document is dropped. With 10:05 stored, one from 10:00 is ignored,
    // while one from 10:05 or later replaces it. Returning here also skips the pictures of the
    // dropped document.
    if (!nothingStored && decoded.value().updatedAt < stored.value.updatedAt) return;
    // The pictures are stored before the dashboard that refers to them. They are read from the
    // payload and not from the document, because "imageBlobs" lies beside "state" when the
    // dashboard is wrapped.
    restoreHomeDashboardImageBlobs(decoded.value(), jsonMember(mutation.payload, "imageBlobs"));
    acceptPulledAnswer(parts_.homeDashboard.save(decoded.value()),
                       QStringLiteral("Saving the home dashboard"));
}

void DeltaSyncApplyService::restoreHomeDashboardImageBlobs(const HomeDashboardState& dashboard,
                                                           const Json& imageBlobs) {
    if (!imageBlobs.is_object()) return;
    // Driven by the dashboard's images, not by the map of blobs: a blob that no image names by its
    // hash is never stored, and an image without usable bytes is skipped while the others go on. A
    // malformed thumbnail is passed as none and does not hold back its picture.
    for (const HomeDashboardImage& image : dashboard.images) {
        const Json& entry = jsonMember(imageBlobs, image.sha256.toStdString().c_str());
        if (!entry.is_object()) continue;
        const auto bytes = pulledBase64(entry, "bytesBase64");
        if (!bytes) continue;
        // The store hashes the bytes itself and keeps an existing blob as it is; a failure here
        // costs only the picture.
        if (parts_.attachments.storeBlob(*bytes, image.mimeType, pulledBase64(entry, "thumbnailBytesBase64"))
                .isFailure())
            logDeltaSyncApply(QStringLiteral("_restoreHomeDashboardImageBlobs: storing failed for sha=%1")
                                  .arg(image.sha256),
                              LogLevel::warning);
    }
}

void DeltaSyncApplyService::applyPageViewSettingsMutation(const DeltaSyncPullMutation& mutation) {
    PageViewSettingsStorage storage(parts_.pageViewSettingsBox);
    if (isPulledDelete(mutation)) {
        acceptPulledAnswer(storage.clearAll(), QStringLiteral("Clearing the page view settings"));
        return;
    }
    // Without a "settings" map nothing is saved. An empty map is different: it goes through to
    // saveAll with no contexts at all.
    const Json& settings = jsonMember(mutation.payload, "settings");
    if (!settings.is_object()) return;
    std::map<PageViewContext, PageViewSettings> byContext;
    for (const auto& [key, value] : settings.items()) {
        if (!value.is_object()) continue;
        const QString keyText = QString::fromStdString(key);
        // Matches the key against the storage keys of the known contexts. A key that fits none is
        // dropped silently, so a context this program does not know does not stop the page.
        for (const PageViewContext context : allPageViewContexts()) {
            if (pageViewStorageKey(context) == keyText) {
                byContext[context] = pageViewSettingsFromJson(value);
                break;
            }
        }
    }
    acceptPulledAnswer(storage.saveAll(byContext), QStringLiteral("Saving the page view settings"));
}

void DeltaSyncApplyService::applyListOrdersMutation(const DeltaSyncPullMutation& mutation) {
    ListOrderStorage storage(parts_.listOrdersBox);
    if (isPulledDelete(mutation)) {
        acceptPulledAnswer(storage.clearAll(), QStringLiteral("Clearing the list orders"));
        return;
    }
    const Json& orders = jsonMember(mutation.payload, "orders");
    if (!orders.is_object()) return;
    ListOrders lists;
    // Keys are taken as they come, without a check against known lists. A value that is not an
    // array still yields an entry with no ids: {"a": ["x", "y"], "b": null} gives "a" with x, y
    // and "b" with an empty list.
    for (const auto& [key, value] : orders.items()) {
        QStringList ids;
        if (value.is_array()) {
            for (const Json& id : value) ids.append(textForm(id));
        }
        lists.emplace_back(QString::fromStdString(key), ids);
    }
    acceptPulledAnswer(storage.saveAll(lists), QStringLiteral("Saving the list orders"));
}

void DeltaSyncApplyService::applyItemOverridesMutation(const DeltaSyncPullMutation& mutation) {
    ItemOverridesStorage storage(parts_.itemOverridesBox);
    if (isPulledDelete(mutation)) {
        acceptPulledAnswer(storage.clearAll(), QStringLiteral("Clearing the item overrides"));
        return;
    }
    // All three parts are gathered before the save, so a bad text map throws while the stored
    // overrides are still untouched. A missing part is handed over empty instead of being filled
    // from the stored one.
    ItemOverrides overrides;
    overrides.renames = pulledTextMap(jsonMember(mutation.payload, "renames"), "renames");
    overrides.avatarCodes = pulledTextMap(jsonMember(mutation.payload, "avatarCodes"), "avatarCodes");
    const Json& softDeleted = jsonMember(mutation.payload, "softDeleted");
    if (softDeleted.is_array()) {
        // Keeps the first occurrence of an id and the order of arrival: ["a", "b", "a"] becomes a,
        // b. The set is there only for the lookup.
        QSet<QString> seen;
        for (const Json& id : softDeleted) {
            const QString text = textForm(id);
            if (!seen.contains(text)) overrides.softDeleted.append(text);
            seen.insert(text);
        }
    }
    storage.saveAll(overrides);
}

void DeltaSyncApplyService::applySchoolLogoMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        acceptPulledAnswer(parts_.schoolLogo.clear(), QStringLiteral("Clearing the school logo"));
        return;
    }
    // Here a null or missing "value" changes nothing and only a delete clears the logo, unlike in
    // the legacy profile, where an explicit null clears it too.
    const Json& value = jsonMember(mutation.payload, "value");
    if (!value.is_object()) return;
    acceptPulledAnswer(parts_.schoolLogo.update(decodePulledSchoolLogo(value, parts_.clock)),
                       QStringLiteral("Storing the school logo"));
}

void DeltaSyncApplyService::applyAccountProfilePhotoMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        acceptPulledAnswer(parts_.accountProfilePhoto.clear(), QStringLiteral("Clearing the profile photo"));
        return;
    }
    // Only a map is decoded; any other value keeps the present photo.
    const Json& value = jsonMember(mutation.payload, "value");
    if (!value.is_object()) return;
    acceptPulledAnswer(
        parts_.accountProfilePhoto.update(decodePulledAccountProfilePhoto(value, parts_.clock)),
        QStringLiteral("Storing the profile photo"));
}

void DeltaSyncApplyService::applyActivityLogMutation(const DeltaSyncPullMutation& mutation) {
    if (isPulledDelete(mutation)) {
        acceptPulledAnswer(parts_.activityLog.clear(), QStringLiteral("Clearing the activity log"));
        return;
    }
    // No key is tested first, so a payload without a "state" map goes to the decoder as it is, and
    // the decoder alone decides whether it is a log. Its error is thrown before the save.
    const auto decoded = activityLogStateFromJson(pulledDocument(mutation, "state"));
    if (decoded.isFailure()) throw decoded.error();
    // The repository keeps the newest entries first, at most 5,000.
    acceptPulledAnswer(parts_.activityLog.save(decoded.value()), QStringLiteral("Saving the activity log"));
}

// The parts are applied one after another, with no undo. If a later one throws, for example on a
// bad rename, the photo and logo stored before it stay, and they are stored again when the page is
// applied again.
void DeltaSyncApplyService::applyLegacyAppProfileMutation(const DeltaSyncPullMutation& mutation) {
    // The same steps for an upsert and a delete; the theme, locale, dashboard and wallpaper of a
    // legacy profile are not applied.
    const Json& profile = pulledDocument(mutation, "value");
    // A photo is only ever set here: null, or even a delete of the profile, does not remove the
    // present one.
    if (const Json& photo = jsonMember(profile, "accountProfilePhoto"); photo.is_object())
        acceptPulledAnswer(
            parts_.accountProfilePhoto.update(decodePulledAccountProfilePhoto(photo, parts_.clock)),
            QStringLiteral("Storing the profile photo"));
    // A map is stored even when the profile is being deleted. Otherwise null clears the logo, and
    // so does any other value in a delete, while an upsert with, say, a text here leaves it alone.
    // Without the key the logo is not touched in either case.
    if (pulledDocumentHolds(profile, "schoolLogo")) {
        const Json& logo = profile["schoolLogo"];
        if (logo.is_object())
            acceptPulledAnswer(parts_.schoolLogo.update(decodePulledSchoolLogo(logo, parts_.clock)),
                               QStringLiteral("Storing the school logo"));
        else if (isPulledDelete(mutation) || logo.is_null())
            acceptPulledAnswer(parts_.schoolLogo.clear(), QStringLiteral("Clearing the school logo"));
    }
    if (const Json& settings = jsonMember(profile, "pageViewSettings"); settings.is_object())
        applyPageViewSettingsMutation(
            pulledPart(mutation, QStringLiteral("page_view_settings"), Json{{"settings", settings}}));
    if (const Json& orders = jsonMember(profile, "listOrders"); orders.is_object())
        applyListOrdersMutation(
            pulledPart(mutation, QStringLiteral("list_orders"), Json{{"orders", orders}}));
    if (const Json& overrides = jsonMember(profile, "itemOverrides"); overrides.is_object()) {
        // A part missing from the profile is passed as null, which the handler reads as empty.
        Json parts = Json::object();
        for (const char* key : {"renames", "avatarCodes", "softDeleted"})
            parts[key] = jsonMember(overrides, key);
        applyItemOverridesMutation(pulledPart(mutation, QStringLiteral("item_overrides"), parts));
    }
}

}  // namespace sk
