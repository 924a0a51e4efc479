/*
 * Applies synced documents to a real local store and reads the result back through the storage
 * classes the settings code uses. Each test wraps a payload in a mutation or deletion, passes it
 * to the fixture's apply and looks at what was stored. A payload that lacks what it needs is
 * skipped and the page still succeeds, whereas a badly typed override map fails the page. The
 * dashboard differs from the plain settings, because a stored copy is compared by time before it
 * gives way.
 */
#include "application/settings/app_locale.h"
#include "application/settings/app_theme_settings.h"
#include "application/settings/list_order_storage.h"
#include "application/settings/page_view_settings_storage.h"
#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "application/settings/secondary_panel_wallpaper_settings.h"
#include "application/sync/delta_sync_apply_fixture.h"
#include "domain/common/json_fields.h"
#include "domain/entities/app_state/home_dashboard_json.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace sk {
namespace delta_sync_apply_documents_test {
namespace {

class DeltaSyncApplyDocumentsTest : public test::DeltaSyncApplyFixture {
protected:
    // Gives nothing when no text is stored under the key, which lets a test tell an untouched or
    // deleted setting from one that holds a value.
    std::optional<QString> setting(const QString& key) {
        return layer->appSettings().read(key).value().text();
    }

    // A dashboard with one image whose bytes travel with it, updated at `updatedAt`.
    Json dashboardPayload(const char* updatedAt, const QString& note) {
        HomeDashboardImage image;
        image.sha256 = pictureSha256();
        image.mimeType = "image/png";
        image.isActive = true;
        image.createdAt = image.updatedAt = at(updatedAt);
        HomeTodoNote todo;
        todo.id = "n1";
        todo.text = note;
        todo.createdAt = todo.updatedAt = at(updatedAt);
        const HomeDashboardState state{{image}, {todo}, at(updatedAt)};
        Json blobs = Json::object();
        // Keyed by the same hash that the image in the state carries; that shared hash ties the
        // bytes to the image. The bytes travel as base64 because JSON has no binary type.
        blobs[pictureSha256().toStdString()] =
            Json{{"sha256", toJson(pictureSha256())},
                 {"bytesBase64", toJson(QString::fromLatin1(picture().toBase64()))}};
        return Json{
            {"updatedAt", updatedAt}, {"state", homeDashboardStateToJson(state)}, {"imageBlobs", blobs}};
    }
    // Plain text stands in for a PNG, and the hash is computed from it, so the blob and its name
    // agree whatever the text is.
    static QByteArray picture() { return QByteArrayLiteral("dashboard picture"); }
    static QString pictureSha256() {
        return QString::fromLatin1(QCryptographicHash::hash(picture(), QCryptographicHash::Sha256).toHex());
    }
    // An empty string means the stored dashboard has no notes, so a refused dashboard shows up as
    // "" below.
    QString storedNote() {
        const HomeDashboardState stored = layer->homeDashboard().get().value();
        return stored.todoNotes.empty() ? QString() : stored.todoNotes.front().text;
    }
};

// An arriving value is trimmed, a blank one leaves the stored locale alone, and a deletion removes
// it.
TEST_F(DeltaSyncApplyDocumentsTest, SmallSettingsAreReplacedByWhatArrives) {
    ASSERT_TRUE(apply(mutation("app_locale", "singleton", Json{{"value", "  bahasaMelayu "}})));
    EXPECT_EQ(setting(kAppLocaleKey), "bahasaMelayu");
    ASSERT_TRUE(apply(mutation("app_locale", "singleton", Json{{"value", "   "}})));
    EXPECT_EQ(setting(kAppLocaleKey), "bahasaMelayu");
    ASSERT_TRUE(apply(deletion("app_locale", "singleton")));
    EXPECT_EQ(setting(kAppLocaleKey), std::nullopt);

    ASSERT_TRUE(apply(mutation("app_theme", "singleton", Json{{"value", Json{{"scheme", "teal"}}}})));
    EXPECT_EQ(setting(kAppThemeSettingsKey), std::nullopt) << "a theme without a mode changes nothing";
    // The theme document is kept as it came, blanks included, while the mode is also written
    // trimmed under its own key.
    ASSERT_TRUE(apply(
        mutation("app_theme", "singleton", Json{{"value", Json{{"scheme", "teal"}, {"mode", " dark "}}}})));
    EXPECT_EQ(setting(kAppThemeSettingsKey), R"({"scheme":"teal","mode":" dark "})");
    EXPECT_EQ(setting(kThemeModeKey), "dark");

    // An object without the expected keys is ignored, but the same keys with explicit nulls are a
    // real choice: they write a setting that reads back as the default.
    ASSERT_TRUE(apply(mutation("wallpaper", "secondary_panel", Json{{"value", Json::object()}})));
    EXPECT_EQ(setting(kSecondaryPanelWallpaperSettingsKey), std::nullopt);
    ASSERT_TRUE(
        apply(mutation("wallpaper", "secondary_panel",
                       Json{{"value", Json{{"assetPath", nullptr}, {"customImageSha256", nullptr}}}})));
    EXPECT_TRUE(setting(kSecondaryPanelWallpaperSettingsKey).has_value());
    EXPECT_EQ(readStoredSecondaryPanelWallpaperSettings(layer->appSettings()),
              SecondaryPanelWallpaperSettings{});
    ASSERT_TRUE(apply(mutation(
        "wallpaper", "secondary_panel",
        Json{{"value", Json{{"assetPath", "../../../etc/passwd"}, {"customImageSha256", "x/../y"}}}})));
    const SecondaryPanelWallpaperSettings outside =
        readStoredSecondaryPanelWallpaperSettings(layer->appSettings());
    EXPECT_EQ(secondaryPanelWallpaperResource(outside.assetPath.value_or(QString())), std::nullopt)
        << "a path outside the catalog names no file";
    EXPECT_EQ(outside.customImageSha256, std::nullopt) << "a malformed hash names no blob";
}

// The document is an hour older than the device's clock. With no dashboard stored there is nothing
// to compare it with, so it is taken along with its image.
TEST_F(DeltaSyncApplyDocumentsTest, ANewDeviceTakesTheDashboardWhateverItsTime) {
    clock.set(at("2024-06-01T12:00:00Z"));
    ASSERT_TRUE(apply(
        mutation("home_dashboard", "singleton", dashboardPayload("2024-06-01T11:00:00Z", "From before"))));
    EXPECT_EQ(storedNote(), "From before");
    EXPECT_TRUE(layer->attachmentBlobs().exists(pictureSha256()));
}

// The planted text cannot be parsed and so offers no time to compare. Without this rule a damaged
// copy could block the incoming dashboard from replacing it.
TEST_F(DeltaSyncApplyDocumentsTest, AnUnreadableStoredDashboardCountsAsNone) {
    ASSERT_TRUE(
        layer->appSettings().write(kHomeDashboardStateKey, SettingValue::ofText("{not json")).isSuccess());
    ASSERT_TRUE(apply(
        mutation("home_dashboard", "singleton", dashboardPayload("2024-01-01T00:00:00Z", "Recovered"))));
    EXPECT_EQ(storedNote(), "Recovered");
}

// The stored time is 09:00. A document from 08:59 is refused, and its image bytes must not be left
// behind in the blob store; one from exactly 09:00 wins, so a tie goes to the arriving side.
TEST_F(DeltaSyncApplyDocumentsTest, AStoredDashboardKeepsNewerChangesAndARefusedOneStoresNoImage) {
    ASSERT_TRUE(
        layer->homeDashboard().save(HomeDashboardState{{}, {}, at("2024-06-01T09:00:00Z")}).isSuccess());
    ASSERT_TRUE(
        apply(mutation("home_dashboard", "singleton", dashboardPayload("2024-06-01T08:59:00Z", "Older"))));
    EXPECT_EQ(storedNote(), "");
    EXPECT_FALSE(layer->attachmentBlobs().exists(pictureSha256()))
        << "the images of a refused dashboard are not stored";
    ASSERT_TRUE(
        apply(mutation("home_dashboard", "singleton", dashboardPayload("2024-06-01T09:00:00Z", "Tie"))));
    EXPECT_EQ(storedNote(), "Tie");
    EXPECT_TRUE(layer->attachmentBlobs().exists(pictureSha256()));
    ASSERT_TRUE(apply(mutation("home_dashboard", "singleton", Json{{"other", 1}})));
    EXPECT_EQ(storedNote(), "Tie") << "a document without its keys is skipped";
}

// The arriving set replaces the stored one as a whole. The classesHome entry saved first is not
// named in the payload, so it falls back to its default, and the unfamiliar oldScreen key does not
// fail the page.
TEST_F(DeltaSyncApplyDocumentsTest, ListSettingsReplaceEveryStoredOne) {
    PageViewSettingsStorage pageViews(layer->pageViewSettingsBox());
    pageViews.save(PageViewContext::classesHome, PageViewSettings{"kept?", PageSortOption::dateAsc, true});
    ASSERT_TRUE(apply(
        mutation("page_view_settings", "singleton",
                 Json{{"settings", Json{{"page_view_settings_formsHome",
                                         Json{{"searchQuery", "maths"}, {"sortOption", "nameDesc"}}},
                                        {"page_view_settings_oldScreen", Json{{"searchQuery", "x"}}}}}})));
    EXPECT_EQ(pageViews.load(PageViewContext::formsHome),
              (PageViewSettings{"maths", PageSortOption::nameDesc, false}));
    EXPECT_EQ(pageViews.load(PageViewContext::classesHome),
              PageViewSettings::defaultFor(PageViewContext::classesHome));

    ListOrderStorage orders(layer->listOrdersBox());
    ASSERT_TRUE(
        apply(mutation("list_orders", "singleton",
                       Json{{"orders", Json{{"classes", Json::array({"c2", "c1"})}, {"groups", "g1"}}}})));
    EXPECT_EQ(orders.load("classes"), (QStringList{"c2", "c1"}));
    // The value for groups is a string instead of a list, so it loads as an empty order while
    // classes beside it is still applied.
    EXPECT_EQ(orders.load("groups"), QStringList());

    // Revision 30 must not be recorded when the page fails, or the next pull would start after
    // changes that were not stored.
    EXPECT_FALSE(apply({mutation("item_overrides", "singleton", Json{{"renames", Json{{"c1", 5}}}})}, 30))
        << "an override map with a number fails the page";
    EXPECT_NE(lastAppliedRevision(), 30);
}

// The photo's source of "camera" reads back as none, yet the mutation itself succeeds.
TEST_F(DeltaSyncApplyDocumentsTest, PicturesOfTheTeacherAndTheActivityLog) {
    ASSERT_TRUE(
        apply(mutation("account_profile_photo", "singleton",
                       Json{{"value", Json{{"selectedImageSha256", "abc"}, {"selectedSource", "camera"}}}})));
    EXPECT_EQ(layer->accountProfilePhoto().get().value()->source, AccountProfilePhotoSource::none);
    ASSERT_TRUE(apply(mutation("school_logo", "singleton", Json{{"value", Json{{"imageSha256", "logo"}}}})));
    EXPECT_EQ(layer->schoolLogo().get().value()->imageSha256, "logo");

    ASSERT_TRUE(apply(deletion("app_profile", "singleton")));
    EXPECT_TRUE(layer->schoolLogo().get().value().has_value()) << "an empty legacy delete changes nothing";
    // A legacy profile bundles several documents in one value, here the logo and the list orders,
    // and each part is applied to its own store. A logo that is present but null clears the stored
    // one.
    ASSERT_TRUE(
        apply(mutation("app_profile", "singleton",
                       Json{{"value", Json{{"schoolLogo", nullptr},
                                           {"listOrders", Json{{"classes", Json::array({"c9"})}}}}}})));
    EXPECT_FALSE(layer->schoolLogo().get().value().has_value()) << "a legacy profile's null logo clears it";
    EXPECT_EQ(ListOrderStorage(layer->listOrdersBox()).load("classes"), QStringList{"c9"});

    // Entry i has the id i and a time of i seconds, so the id shows the age. Of 6000 entries 5000
    // are kept, which drops ids 0 to 999 and leaves 5999 at the front.
    Json entries = Json::array();
    for (int i = 0; i < 6000; ++i)
        entries.push_back(
            Json{{"id", QString::number(i).toStdString()},
                 {"timestamp", timeToJson(Timestamp::fromMicrosecondsSinceEpoch(i * 1'000'000LL))},
                 {"title", "t"}});
    ASSERT_TRUE(apply(mutation("activity_log", "singleton",
                               Json{{"state", Json{{"schemaVersion", 1}, {"entries", entries}}}})));
    const ActivityLogState log = layer->activityLog().get().value();
    ASSERT_EQ(log.entries.size(), 5000u);
    EXPECT_EQ(log.entries.front().id, "5999") << "the newest are kept";
    // Unlike the legacy profile, deleting the activity log does take effect and empties it.
    ASSERT_TRUE(apply(deletion("activity_log", "singleton")));
    EXPECT_TRUE(layer->activityLog().get().value().entries.empty());
}

}  // namespace
}  // namespace delta_sync_apply_documents_test
}  // namespace sk
