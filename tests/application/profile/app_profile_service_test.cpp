/*
 * Drives the profile service over a real data layer and checks it from outside: through the
 * storage readers, the queue of outgoing changes and the blob store. Most tests build a state,
 * apply it and compare what each of these then holds. A state that names pictures needs their
 * blobs stored first, which storedProfile does while it notes the hashes in the fixture. The queue
 * is emptied after that setup, so a test reads just the changes of the call it checks. Later tests
 * cover when a blob may go, the size estimate, a refused write and the filter on page view keys.
 */
#include "application/profile/app_profile_service.h"

#include "application/profile/app_profile_fixture.h"
#include "application/settings/item_overrides_storage.h"
#include "application/settings/list_order_storage.h"
#include "application/settings/page_view_settings_storage.h"
#include "application/sync/outbox_storage.h"
#include "domain/common/digest.h"

#include <gtest/gtest.h>

namespace sk {
namespace app_profile_service_test {
namespace {

// The four hash members are empty until storedProfile has run, so a test that checks blobs through
// them must call it first.
class AppProfileServiceTest : public test::AppProfileFixture {
protected:
    // A profile that names blobs it stored: a home image with a thumbnail, a custom photo that is
    // also the selected one, a logo and a custom wallpaper.
    AppProfileState storedProfile() {
        // Read once, so that every stamp in the state is the same UTC time and the state can later
        // be compared whole.
        const Timestamp now = clock.now().toUtc();
        AppProfileState state = AppProfileState::defaults(now);
        state.themeSettings.mode = AppThemeMode::dark;
        state.locale = AppLocale::bahasaMelayu;
        // Each picture has its own colour, so the four blobs have different bytes and different
        // hashes, and the loss of one cannot be hidden by another.
        home = stored(picture(Qt::red), "image/png", picture(Qt::darkRed, "PNG", 2));
        photo = stored(picture(Qt::green, "JPEG"), "image/jpeg");
        logo = stored(picture(Qt::blue));
        wallpaper = stored(picture(Qt::yellow));
        state.homeDashboard.images.push_back({home, "Jadual", "image/png", std::nullopt, true, now, now});
        state.homeDashboard.todoNotes.push_back({"n1", "Mark the essays", false, now, now});
        state.wallpaperSettings = SecondaryPanelWallpaperSettings::custom(wallpaper);
        state.accountProfilePhoto = AccountProfilePhoto{photo, photo, AccountProfilePhotoSource::custom, now, now};
        state.schoolLogo = SchoolLogo{logo, now, now};
        state.pageViewSettings.insert("page_view_settings_recordsSaved",
                                      Json::parse(R"({"searchQuery":"Amanah","sortOption":"dateAsc","isGridView":true})"));
        // No screen has this key. It is here so that tests can show the apply leaves it out of the
        // local box.
        state.pageViewSettings.insert("page_view_settings_noSuchScreen", Json::parse(R"({"searchQuery":"dropped"})"));
        state.listOrders = {{"forms", {"f2", "f1"}}};
        state.itemOverrides.renames.insert("c1", "5 Amanah");
        state.itemOverrides.avatarCodes.insert("c1", "AM");
        state.itemOverrides.softDeleted = {"g1"};
        return state;
    }

    // The payload of the last queued change of the kind; null when none.
    Json lastQueued(const QString& kind, const QString& mutation = QStringLiteral("upsert")) const {
        // Stays null when nothing matches. The loop runs on after a match, so with several changes
        // of one kind the last one queued wins.
        Json payload;
        for (const DeltaSyncQueuedMutation& change : queued()) {
            if (change.entityKind == kind && change.mutationKind == mutation) payload = change.payload;
        }
        return payload;
    }

    // Call it after the setup and before the call under test, or the changes queued by the setup
    // are counted too.
    void clearQueue() { test::clearOutbox(layer->appSettings(), "u1"); }

    QString home, photo, logo, wallpaper;
};

// Each surface is read through its own reader before captureState is used, so a mistake shared by
// applyState and captureState cannot cancel itself out.
TEST_F(AppProfileServiceTest, ApplyingAStateWritesEverySurfaceAndCaptureReadsItBack) {
    const AppProfileState state = storedProfile();
    ASSERT_TRUE(profile.applyState(state).isSuccess());

    EXPECT_EQ(readStoredAppThemeSettings(layer->appSettings()).mode, AppThemeMode::dark);
    // Checks the raw text as well, because a changed spelling would leave the reader and writer in
    // agreement but make settings already stored unreadable.
    EXPECT_EQ(layer->appSettings().read("theme_mode").value().text(), "dark");
    EXPECT_EQ(readStoredAppLocale(layer->appSettings()), AppLocale::bahasaMelayu);
    EXPECT_EQ(readStoredSecondaryPanelWallpaperSettings(layer->appSettings()), state.wallpaperSettings);
    EXPECT_EQ(layer->homeDashboard().get().value(), state.homeDashboard);
    EXPECT_EQ(layer->accountProfilePhoto().get().value(), state.accountProfilePhoto);
    EXPECT_EQ(layer->schoolLogo().get().value(), state.schoolLogo);
    const auto pageViews = PageViewSettingsStorage(layer->pageViewSettingsBox()).loadAll();
    EXPECT_EQ(pageViews.at(PageViewContext::recordsSaved), (PageViewSettings{"Amanah", PageSortOption::dateAsc, true}));
    // The state named two page view keys, and the box holds one: the key without a screen was not
    // written.
    EXPECT_EQ(layer->pageViewSettingsBox().keys().value(), QStringList{"page_view_settings_recordsSaved"});
    EXPECT_EQ(ListOrderStorage(layer->listOrdersBox()).loadAll(), state.listOrders);
    EXPECT_EQ(ItemOverridesStorage(layer->itemOverridesBox()).loadAll(), state.itemOverrides);

    // Moves the clock by 300,000 ms, so that the capture's own time differs from the stamp of the
    // state that was applied.
    clock.advanceMilliseconds(5 * 60 * 1000);
    AppProfileState captured = profile.captureState();
    EXPECT_EQ(captured.updatedAt, clock.now().toUtc());
    // storedProfile sets none of the three MIME types, so they cannot come from the applied state.
    // They match the types the blobs were stored with.
    EXPECT_EQ(captured.accountProfilePhotoCustomImageMimeType, "image/jpeg");
    EXPECT_EQ(captured.accountProfilePhotoSelectedImageMimeType, "image/jpeg");
    EXPECT_EQ(captured.schoolLogoImageMimeType, "image/png");
    // The page view settings come back for the screen the state named, and for the two history
    // screens, whose default is not the plain one; the unknown key is gone.
    EXPECT_TRUE(captured.pageViewSettings.contains("page_view_settings_recordsSaved"));
    EXPECT_TRUE(captured.pageViewSettings.contains("page_view_settings_historyForms"));
    EXPECT_FALSE(captured.pageViewSettings.contains("page_view_settings_noSuchScreen"));
    // Starts from the applied state and replaces just what the capture works out itself: the time,
    // the MIME types and the page view map. The map is copied from the capture, so the final
    // comparison proves nothing about it and the checks above must.
    AppProfileState expected = state;
    expected.updatedAt = captured.updatedAt;
    expected.accountProfilePhotoCustomImageMimeType = expected.accountProfilePhotoSelectedImageMimeType = "image/jpeg";
    expected.schoolLogoImageMimeType = "image/png";
    expected.pageViewSettings = captured.pageViewSettings;
    EXPECT_EQ(captured, expected);
}

TEST_F(AppProfileServiceTest, ApplyingQueuesTheProfileDocumentsStampedWithTheState) {
    AppProfileState state = storedProfile();
    // A fixed time whose text is known: 1,700,000,000 seconds after the epoch is
    // 2023-11-14T22:13:20 UTC, which the payloads below must carry.
    state.updatedAt = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000);
    // Must follow storedProfile, which already works on the store, and come before applyState.
    clearQueue();
    ASSERT_TRUE(profile.applyState(state).isSuccess());

    // Home dashboard changes are left out here. The others are compared as a list, so both their
    // order and their number count, and an extra change for the theme or the locale would fail the
    // test.
    QStringList profileDocuments;
    for (const QString& change : queuedChanges()) {
        if (!change.contains("home_dashboard")) profileDocuments << change;
    }
    EXPECT_EQ(profileDocuments, (QStringList{"upsert page_view_settings singleton", "upsert list_orders singleton",
                                              "upsert item_overrides singleton", "upsert account_profile_photo singleton",
                                              "upsert school_logo singleton", "upsert wallpaper secondary_panel"}));
    const Json pageViews = lastQueued("page_view_settings");
    EXPECT_EQ(pageViews["updatedAt"], "2023-11-14T22:13:20.000Z");
    // The expected settings are built from the state's whole map, not read back from the local
    // box, which holds fewer keys.
    EXPECT_EQ(pageViews["settings"], pageViewSettingsMapToJson(state.pageViewSettings));
    EXPECT_EQ(lastQueued("school_logo")["value"], schoolLogoToJson(*state.schoolLogo));
    EXPECT_EQ(lastQueued("account_profile_photo")["value"], accountProfilePhotoToJson(*state.accountProfilePhoto));
    // Compared as text, so the order of the keys in the payload is checked along with the values.
    EXPECT_EQ(lastQueued("item_overrides").dump(),
              R"({"updatedAt":"2023-11-14T22:13:20.000Z","renames":{"c1":"5 Amanah"},"avatarCodes":{"c1":"AM"},"softDeleted":["g1"]})");
}

// Clearing queues the same six documents in the same order as applying. The photo and the logo
// become deletes, while the maps and the wallpaper are upserts with empty content.
TEST_F(AppProfileServiceTest, ClearingTheProfileQueuesItsEmptyDocuments) {
    ASSERT_TRUE(profile.applyState(storedProfile()).isSuccess());
    clearQueue();
    ASSERT_TRUE(profile.clearProfile().isSuccess());

    QStringList profileDocuments;
    for (const QString& change : queuedChanges()) {
        if (!change.contains("home_dashboard")) profileDocuments << change;
    }
    EXPECT_EQ(profileDocuments, (QStringList{"upsert page_view_settings singleton", "upsert list_orders singleton",
                                              "upsert item_overrides singleton", "delete account_profile_photo singleton",
                                              "delete school_logo singleton", "upsert wallpaper secondary_panel"}));
    // No state is passed to clearProfile, so the stamp comes from the clock, which must not be
    // advanced between the call and this line.
    const QString stamp = clock.now().toUtc().toIso8601();
    EXPECT_EQ(lastQueued("page_view_settings").dump(), R"({"updatedAt":")" + stamp.toStdString() + R"(","settings":{}})");
    // The empty forms differ: orders is an empty object and softDeleted an empty array, and
    // neither is null or left out.
    EXPECT_EQ(lastQueued("list_orders")["orders"], Json::object());
    EXPECT_EQ(lastQueued("item_overrides")["softDeleted"], Json::array());
    EXPECT_EQ(lastQueued("wallpaper")["value"].dump(), R"({"assetPath":null,"customImageSha256":null})");

    const AppProfileState cleared = profile.captureState();
    EXPECT_EQ(cleared.themeSettings, AppThemeSettings{});
    EXPECT_EQ(cleared.locale, AppLocale::english);
    EXPECT_FALSE(cleared.accountProfilePhoto || cleared.schoolLogo);
    EXPECT_TRUE(cleared.homeDashboard.images.empty());
    EXPECT_TRUE(cleared.listOrders.empty());
    EXPECT_EQ(cleared.overrideCount(), 0);
    // Every picture only the profile named is gone with it.
    for (const QString& sha256 : {home, photo, logo, wallpaper}) EXPECT_FALSE(blobExists(sha256)) << sha256.toStdString();
}

// Every round stores a logo, adds at most one other use of the same blob, then applies a state
// without the logo. The blob may go only in the round with no other use.
TEST_F(AppProfileServiceTest, ARemovedLogoBlobGoesUnlessSomethingElseStillUsesIt) {
    enum class OtherUse { none, studentAvatar, attachmentLink, homeImage };
    for (const OtherUse use : {OtherUse::none, OtherUse::studentAvatar, OtherUse::attachmentLink, OtherUse::homeImage}) {
        // Drops what the last round left in the profile. Students and links from earlier rounds
        // stay, which is why each round needs a blob of its own.
        ASSERT_TRUE(profile.clearProfile().isSuccess());
        AppProfileState withLogo = AppProfileState::defaults(clock.now());
        // The blue part runs from 30 to 33 with the round, so the bytes and the hash differ. With
        // one shared colour, the student of the second round would still hold the blob in the
        // later ones.
        const QByteArray bytes = picture(QColor(10, 20, 30 + static_cast<int>(use)));
        const QString x = stored(bytes);
        withLogo.schoolLogo = SchoolLogo{x, clock.now(), clock.now()};
        ASSERT_TRUE(profile.applyState(withLogo).isSuccess());

        AppProfileState withoutLogo = AppProfileState::defaults(clock.now());
        // The other use is set up after the logo is in place and before it is removed, so it
        // already counts when the apply decides about the blob.
        if (use == OtherUse::studentAvatar) {
            Student student;
            student.id = "s" + QString::number(static_cast<int>(use));
            student.classGroupId = "c1";
            student.displayName = "Aina";
            student.avatarImageSha256 = x;
            ASSERT_TRUE(layer->students().create(student).isSuccess());
        } else if (use == OtherUse::attachmentLink) {
            ASSERT_TRUE(attachments.createLink("r1", "f1", x, 0).isSuccess());
        } else if (use == OtherUse::homeImage) {
            // Here the new state itself takes over the blob, so the same apply that drops the logo
            // must see the new home image as a use.
            withoutLogo.homeDashboard.images.push_back({x, "Logo as timetable", "image/png", std::nullopt, true,
                                                        clock.now(), clock.now()});
        }
        ASSERT_TRUE(profile.applyState(withoutLogo).isSuccess());
        EXPECT_EQ(blobExists(x), use != OtherUse::none) << static_cast<int>(use);
    }
}

// Success does not mean the blob is gone: a linked blob is kept and still answers success, while
// one used as an avatar is kept with an error. A caller that must know has to look in the store.
TEST_F(AppProfileServiceTest, DeletingABlobAnswersWhatKeptIt) {
    const QString linked = stored(picture(Qt::cyan));
    ASSERT_TRUE(attachments.createLink("r1", "f1", linked, 0).isSuccess());
    const QString avatar = stored(picture(Qt::magenta));
    Student student;
    student.id = "s1";
    student.classGroupId = "c1";
    student.displayName = "Aina";
    student.avatarImageSha256 = avatar;
    ASSERT_TRUE(layer->students().create(student).isSuccess());
    const QString loose = stored(picture(Qt::gray));

    EXPECT_TRUE(profile.deleteBlobIfUnreferenced(linked).isSuccess());
    EXPECT_TRUE(blobExists(linked));
    EXPECT_EQ(test::errorOf(profile.deleteBlobIfUnreferenced(avatar)), AttachmentError::stillReferenced);
    EXPECT_TRUE(blobExists(avatar));
    EXPECT_TRUE(profile.deleteBlobIfUnreferenced(loose).isSuccess());
    EXPECT_FALSE(blobExists(loose));
    // A well-formed hash of bytes that were never stored, so the answer is about a missing blob
    // and not about a malformed hash.
    EXPECT_EQ(test::errorOf(profile.deleteBlobIfUnreferenced(sha256Hex(QByteArray("never stored")))),
              AttachmentError::notFound);
}

TEST_F(AppProfileServiceTest, TheEstimateCountsTheBlobsTheProfileNames) {
    EXPECT_EQ(profile.estimateIncludedBytes(), 0);
    AppProfileState state = storedProfile();
    const QString missing = sha256Hex(QByteArray("not in the store"));
    // Names a blob the store lacks. The estimate must pass over it and add nothing instead of
    // failing.
    state.homeDashboard.images.push_back({missing, "Gone", "image/png", std::nullopt, false, clock.now(), clock.now()});
    ASSERT_TRUE(profile.applyState(state).isSuccess());

    std::int64_t expected = 0;
    // Four lengths are added although the state names the photo twice, as custom and as selected
    // image, so each blob must be counted once.
    for (const QString& sha256 : {home, photo, logo, wallpaper}) expected += layer->attachmentBlobs().getBySha256(sha256).value().byteLength;
    EXPECT_EQ(profile.estimateIncludedBytes(), expected);
    // The package stats still list both home images, including the one whose blob is missing.
    EXPECT_EQ(profile.getPackageStats().state.homeDashboard.images.size(), 2u);
}

// The settings are written before the list orders, and a failure there ends the apply. Both values
// differ from the defaults, so a write that slipped through would show.
TEST_F(AppProfileServiceTest, ASettingThatCannotBeWrittenStopsTheApplyBeforeTheOtherSurfaces) {
    AppProfileState state = AppProfileState::defaults(clock.now());
    state.locale = AppLocale::bahasaMelayu;
    state.listOrders = {{"forms", {"f1"}}};
    refuseEveryWriteTo("app_settings");
    EXPECT_TRUE(profile.applyState(state).isFailure());
    // The refusal lasts until this call.
    acceptWrites();
    EXPECT_EQ(readStoredAppLocale(layer->appSettings()), AppLocale::english);
    EXPECT_TRUE(layer->listOrdersBox().keys().value().isEmpty());
}

// Four keys, two of which survive: one names no screen and one names a screen without the prefix.
// The function is static and reads just the state, so nothing has to be stored first.
TEST_F(AppProfileServiceTest, OnlyPageViewKeysOfAListScreenAreRestored) {
    AppProfileState state = AppProfileState::defaults(clock.now());
    state.pageViewSettings.insert("page_view_settings_groupsHome", Json::parse(R"({"isGridView":true})"));
    state.pageViewSettings.insert("page_view_settings_nowhere", Json::parse(R"({"isGridView":true})"));
    state.pageViewSettings.insert("groupsArchives", Json::parse(R"({"isGridView":true})"));
    state.pageViewSettings.insert("page_view_settings_historyExport", Json::object());
    const auto restored = AppProfileService::restorePageViewSettings(state);
    ASSERT_EQ(restored.size(), 2u);
    // Only isGridView was given, so the search text and the sort order take their defaults.
    EXPECT_EQ(restored.at(PageViewContext::groupsHome), (PageViewSettings{"", PageSortOption::nameAsc, true}));
    // An empty object still yields an entry, filled with the plain defaults.
    EXPECT_EQ(restored.at(PageViewContext::historyExport), PageViewSettings{});
}

}  // namespace
}  // namespace app_profile_service_test
}  // namespace sk
