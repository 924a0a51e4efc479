#pragma once

#include "application/settings/app_locale.h"
#include "application/settings/app_theme_settings.h"
#include "application/settings/item_overrides_storage.h"
#include "application/settings/list_order_storage.h"
#include "application/settings/secondary_panel_wallpaper_settings.h"
#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/json_error.h"
#include "domain/common/ordered_map.h"
#include "domain/common/result.h"
#include "domain/entities/app_state/account_profile_photo.h"
#include "domain/entities/app_state/home_dashboard_state.h"
#include "domain/entities/app_state/school_logo.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// The teacher's personalisation, everything of a copy of the program that is not teaching data:
// theme, language, home dashboard, the secondary panel's wallpaper, profile photo, school logo
// with the MIME types of their blobs, the list screens' view settings, list orders and item
// overrides. Its JSON is the profile package's "sections/profile.json" and what local network
// sync compares. A copy with a photo, logo or MIME type taken away sets that field to none.
struct AppProfileState {
    AppThemeSettings themeSettings;
    AppLocale locale = AppLocale::english;
    HomeDashboardState homeDashboard;
    SecondaryPanelWallpaperSettings wallpaperSettings;
    std::optional<AccountProfilePhoto> accountProfilePhoto;
    std::optional<QString> accountProfilePhotoCustomImageMimeType;
    std::optional<QString> accountProfilePhotoSelectedImageMimeType;
    std::optional<SchoolLogo> schoolLogo;
    std::optional<QString> schoolLogoImageMimeType;
    // "page_view_settings_" + a list screen's name → {"searchQuery", "sortOption", "isGridView"},
    // as received: a key that names no screen is carried, and dropped only when applied.
    OrderedMap<Json> pageViewSettings;
    ListOrders listOrders;
    ItemOverrides itemOverrides;  // renames, avatar codes, soft-deleted ids (each once)
    Timestamp updatedAt;

    // The default theme, English, an empty dashboard stamped `now`, nothing else, `updatedAt`
    // `now` in UTC.
    static AppProfileState defaults(Timestamp now);

    // Renames plus avatar codes plus soft-deleted ids.
    qsizetype overrideCount() const;
    // The blobs the profile names, each once, at its first place: the dashboard images in order,
    // the photo's custom then selected image, the logo's image, the custom wallpaper.
    QStringList referencedBlobSha256s() const;

    bool operator==(const AppProfileState&) const = default;
};

// {"themeSettings", "locale" (its name), "homeDashboard", "wallpaperSettings",
// "accountProfilePhoto", "accountProfilePhotoCustomImageMimeType",
// "accountProfilePhotoSelectedImageMimeType", "schoolLogo", "schoolLogoImageMimeType",
// "pageViewSettings", "listOrders", "itemOverrides" {"renames", "avatarCodes", "softDeleted"},
// "updatedAt"} in this order; absent values are null, times ISO-8601 in UTC.
Json appProfileStateToJson(const AppProfileState& state);

// Key by key, every missing or malformed value taking its default (`now` for the times and for
// the empty dashboard). Fails, as a JsonError under the member's path, only on a type fault: a
// "homeDashboard" that is neither an object nor null (or a dashboard its reader refuses), a page
// view value that is neither an object nor null, or a rename or avatar code that is not a text.
Result<AppProfileState, JsonError> appProfileStateFromJson(const Json& json, Timestamp now);

// The "pageViewSettings", "listOrders" and "itemOverrides" members of the profile JSON, also the
// bodies of their settings documents in online sync.
Json pageViewSettingsMapToJson(const OrderedMap<Json>& settings);
Json listOrdersToJson(const ListOrders& orders);
Json itemOverridesToJson(const ItemOverrides& overrides);

// The "accountProfilePhoto" and "schoolLogo" objects of the profile JSON, also the "value" of the
// photo's and the logo's settings documents in online sync.
Json accountProfilePhotoToJson(const AccountProfilePhoto& photo);
Json schoolLogoToJson(const SchoolLogo& logo);

}  // namespace sk
