/*
 * Checks how a profile state is read from JSON and written back, wholly in memory and without a
 * store. Reading is lenient in most places, where a missing or malformed member takes its default
 * and a missing time takes the one passed in, but some type faults fail the whole read. The full
 * state below feeds the tests on counting, on blob references and on the round trip. It is stamped
 * with an earlier time than the one passed to the reader, so a lost stamp shows up as a
 * difference.
 */
#include "application/profile/app_profile_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sk {
namespace app_profile_state_test {
namespace {

const Timestamp kNow = Timestamp::fromMicrosecondsSinceEpoch(1'717'243'200'000'000);  // 2024-06-01T12:00Z
// This is 2023-11-14T22:13:20 UTC, the text used in the JSON below. It differs from kNow, so a
// time that was read can be told from one that was filled in.
const Timestamp kEarlier = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000);
// Made-up hashes with the 64 characters of a SHA-256 in hex. No blob stands behind them, as
// nothing here looks one up.
const QString kImage = QString(64, 'a');
const QString kThumbnail = QString(64, 'b');
const QString kPhoto = QString(64, 'c');
const QString kLogo = QString(64, 'd');

// A failed read is reported and then answered with a blank state, so the caller's own checks still
// run. An ASSERT could not be used, since it needs a function that returns nothing.
AppProfileState read(const char* text) {
    const auto state = appProfileStateFromJson(Json::parse(text), kNow);
    EXPECT_TRUE(state.isSuccess()) << text;
    return state.isSuccess() ? state.value() : AppProfileState{};
}

// A profile with something in every field.
AppProfileState fullState() {
    AppProfileState state = AppProfileState::defaults(kEarlier);
    state.themeSettings.mode = AppThemeMode::dark;
    state.themeSettings.decorationIntensity = AppThemeDecorationIntensity::expressive;
    state.locale = AppLocale::bahasaMelayu;
    state.homeDashboard.images.push_back(
        {kImage, "Jadual", "image/png", kThumbnail, true, kEarlier, kEarlier});
    state.homeDashboard.todoNotes.push_back({"n1", "Mark the essays", false, kEarlier, kEarlier});
    state.wallpaperSettings = SecondaryPanelWallpaperSettings::custom(kImage);
    state.accountProfilePhoto = AccountProfilePhoto{kPhoto, kPhoto, AccountProfilePhotoSource::custom, kEarlier, kEarlier};
    state.accountProfilePhotoCustomImageMimeType = "image/jpeg";
    state.accountProfilePhotoSelectedImageMimeType = "image/jpeg";
    state.schoolLogo = SchoolLogo{kLogo, kEarlier, kEarlier};
    state.schoolLogoImageMimeType = "image/webp";
    state.pageViewSettings.insert("page_view_settings_recordsSaved",
                                  Json::parse(R"({"searchQuery":"Amanah","sortOption":"dateAsc","isGridView":true})"));
    // The state keeps a key that belongs to no screen, and the round trip below must carry it
    // along. Unknown keys are dropped later, when a state is applied.
    state.pageViewSettings.insert("page_view_settings_noSuchScreen", Json::parse(R"({"searchQuery":"kept"})"));
    // The empty order for classes is deliberate: it must survive the round trip as an empty list
    // and not vanish.
    state.listOrders = {{"forms", {"f2", "f1"}}, {"classes", {}}};
    state.itemOverrides.renames.insert("c1", "5 Amanah");
    state.itemOverrides.renames.insert("c2", "5 Bestari");
    state.itemOverrides.avatarCodes.insert("c1", "AM");
    state.itemOverrides.softDeleted = {"g1", "g2", "g3"};
    return state;
}

// Lists the keys in the order the object iterates them, which the tests rely on to check the
// written order.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// The first comparison covers the whole state. Those after it name single values, so that a
// changed default is noticed even though both sides of the first would change together.
TEST(AppProfileStateTest, AnEmptyObjectReadsAsTheDefaultsStampedNow) {
    const AppProfileState state = read("{}");
    EXPECT_EQ(state, AppProfileState::defaults(kNow));
    EXPECT_EQ(state.themeSettings, AppThemeSettings{});
    EXPECT_EQ(state.themeSettings.scheme, ColorSchemePreset::materialBaseline);
    EXPECT_EQ(state.locale, AppLocale::english);
    EXPECT_EQ(state.homeDashboard, HomeDashboardState::empty(kNow));
    EXPECT_EQ(state.updatedAt, kNow);
    EXPECT_FALSE(state.accountProfilePhoto || state.schoolLogo || state.schoolLogoImageMimeType);
}

// A name that is not known, such as the language code ms, and a value that is not text both fall
// back to English without failing the read.
TEST(AppProfileStateTest, TheLocaleIsReadByItsNameOnly) {
    const struct {
        const char* json;
        AppLocale expected;
    } cases[] = {
        {R"({"locale":"bahasaMelayu"})", AppLocale::bahasaMelayu},
        {R"({"locale":"ms"})", AppLocale::english},
        {R"({"locale":"english"})", AppLocale::english},
        {R"({"locale":5})", AppLocale::english},
        {R"({"locale":null})", AppLocale::english},
    };
    for (const auto& localeCase : cases) EXPECT_EQ(read(localeCase.json).locale, localeCase.expected) << localeCase.json;
}

// The first cases give whole members the wrong type, and comparing the full state shows that
// nothing of them leaks in. The longer text after them has faults one level deeper, where the good
// parts must be kept.
TEST(AppProfileStateTest, MalformedMembersTakeTheirDefaults) {
    const struct {
        const char* json;
        AppProfileState expected;
    } cases[] = {
        {R"({"themeSettings":"dark","wallpaperSettings":["x"],"accountProfilePhoto":"c","schoolLogo":7})",
         AppProfileState::defaults(kNow)},
        {R"({"listOrders":[1],"itemOverrides":[1],"pageViewSettings":"x","updatedAt":"yesterday"})",
         AppProfileState::defaults(kNow)},
    };
    for (const auto& readCase : cases) EXPECT_EQ(read(readCase.json), readCase.expected) << readCase.json;

    const AppProfileState state = read(R"({
        "accountProfilePhoto": {"customImageSha256": "c1", "selectedSource": "Custom", "createdAt": "not a time"},
        "schoolLogo": {"updatedAt": "2023-11-14T22:13:20.000Z"},
        "accountProfilePhotoCustomImageMimeType": 5,
        "schoolLogoImageMimeType": null,
        "pageViewSettings": {"page_view_settings_formsHome": null},
        "listOrders": {"forms": ["f1", 2], "classes": "c1"},
        "itemOverrides": {"renames": [], "softDeleted": ["g1", "g1", 3]}
    })");
    ASSERT_TRUE(state.accountProfilePhoto);
    // The source name is matched by case, so "Custom" reads as none. The unreadable and the
    // missing time both become kNow, and the short hash is taken as it stands because its length
    // is not checked.
    EXPECT_EQ(*state.accountProfilePhoto, (AccountProfilePhoto{"c1", std::nullopt, AccountProfilePhotoSource::none, kNow, kNow}));
    // A logo without an image is still a logo. Its updatedAt is read from the text, while the
    // missing createdAt becomes kNow.
    EXPECT_EQ(state.schoolLogo, (SchoolLogo{std::nullopt, kNow, kEarlier}));
    // A number is turned into text, whereas a null leaves the MIME type unset.
    EXPECT_EQ(state.accountProfilePhotoCustomImageMimeType, "5");
    EXPECT_EQ(state.schoolLogoImageMimeType, std::nullopt);
    ASSERT_TRUE(state.pageViewSettings.find("page_view_settings_formsHome"));
    // A null view keeps its key and becomes an empty object. Text in the same place fails the
    // read, as the next test shows.
    EXPECT_EQ(*state.pageViewSettings.find("page_view_settings_formsHome"), Json::object());
    // The number 2 becomes the id "2". The value of classes is no list, so that key stays with an
    // empty order.
    EXPECT_EQ(state.listOrders, (ListOrders{{"forms", {"f1", "2"}}, {"classes", {}}}));
    EXPECT_TRUE(state.itemOverrides.renames.isEmpty());
    // The repeated g1 is kept once, at its first place, and the number 3 becomes text.
    EXPECT_EQ(state.itemOverrides.softDeleted, (QStringList{"g1", "3"}));
}

// These are stricter than the members above: a home dashboard of the wrong type, a view that is
// text, and a rename or avatar code that is not text. One such fault fails the whole read, so a
// caller never gets half a profile.
TEST(AppProfileStateTest, TypeFaultsFailTheRead) {
    const char* faults[] = {
        R"({"homeDashboard":[]})",
        R"({"homeDashboard":"empty"})",
        R"({"homeDashboard":{"images":[{"sha256":5}]}})",
        R"({"pageViewSettings":{"page_view_settings_formsHome":"grid"}})",
        R"({"itemOverrides":{"renames":{"c1":5}}})",
        R"({"itemOverrides":{"avatarCodes":{"c1":null}}})",
    };
    for (const char* fault : faults)
        EXPECT_TRUE(appProfileStateFromJson(Json::parse(fault), kNow).isFailure()) << fault;
}

TEST(AppProfileStateTest, OverridesAreCountedTogether) {
    // Two renames, one avatar code and three soft deletions make 6.
    EXPECT_EQ(fullState().overrideCount(), 6);
    EXPECT_EQ(AppProfileState::defaults(kNow).overrideCount(), 0);
}

// Home images come first, then the photo and the logo. The thumbnail hash of the home image is not
// in the list, so a caller that needs it must take it from the image itself.
TEST(AppProfileStateTest, EachReferencedBlobIsListedOnceAtItsFirstPlace) {
    // The wallpaper shares the home image's hash; the photo's custom and selected image are one.
    EXPECT_EQ(fullState().referencedBlobSha256s(), (QStringList{kImage, kPhoto, kLogo}));

    // With the home image gone, its hash is still named by the wallpaper and moves to the
    // wallpaper's place, after the photo. The photo stays listed through its custom image alone.
    AppProfileState state = fullState();
    state.homeDashboard.images.clear();
    state.accountProfilePhoto->selectedImageSha256 = std::nullopt;
    state.schoolLogo->imageSha256 = std::nullopt;
    EXPECT_EQ(state.referencedBlobSha256s(), (QStringList{kPhoto, kImage}));
    EXPECT_TRUE(AppProfileState::defaults(kNow).referencedBlobSha256s().isEmpty());
}

TEST(AppProfileStateTest, TheJsonKeepsItsKeysInOrderAndReadsBackWhole) {
    const AppProfileState state = fullState();
    // Goes through indented text and back, so the checks cover what a reader of the file would get
    // and not just the object in memory.
    const Json written = Json::parse(appProfileStateToJson(state).dump(2));
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"themeSettings", "locale", "homeDashboard", "wallpaperSettings",
                                        "accountProfilePhoto", "accountProfilePhotoCustomImageMimeType",
                                        "accountProfilePhotoSelectedImageMimeType", "schoolLogo",
                                        "schoolLogoImageMimeType", "pageViewSettings", "listOrders", "itemOverrides",
                                        "updatedAt"}));
    EXPECT_EQ(keysOf(written["accountProfilePhoto"]),
              (std::vector<std::string>{"customImageSha256", "selectedImageSha256", "selectedSource", "createdAt",
                                        "updatedAt"}));
    EXPECT_EQ(keysOf(written["schoolLogo"]), (std::vector<std::string>{"imageSha256", "createdAt", "updatedAt"}));
    EXPECT_EQ(keysOf(written["itemOverrides"]), (std::vector<std::string>{"renames", "avatarCodes", "softDeleted"}));
    // The keys stand in the order they were inserted. Sorted by name, noSuchScreen would come
    // first.
    EXPECT_EQ(keysOf(written["pageViewSettings"]),
              (std::vector<std::string>{"page_view_settings_recordsSaved", "page_view_settings_noSuchScreen"}));
    EXPECT_EQ(written["locale"], "bahasaMelayu");
    EXPECT_EQ(written["accountProfilePhoto"]["selectedSource"], "custom");
    EXPECT_EQ(written["wallpaperSettings"].dump(), R"({"assetPath":null,"customImageSha256":")" + kImage.toStdString() + "\"}");
    EXPECT_EQ(written["itemOverrides"]["softDeleted"].dump(), R"(["g1","g2","g3"])");
    EXPECT_EQ(written["updatedAt"], "2023-11-14T22:13:20.000Z");

    // Reads with kNow while the state is stamped kEarlier, so any time that was not written would
    // come back different and fail the comparison.
    const auto readBack = appProfileStateFromJson(written, kNow);
    ASSERT_TRUE(readBack.isSuccess());
    EXPECT_EQ(readBack.value(), state);

    // Values that are not set are written as null under their keys. The object is const, so
    // looking up a key cannot add it.
    const Json cleared = appProfileStateToJson(AppProfileState::defaults(kNow));
    EXPECT_TRUE(cleared["accountProfilePhoto"].is_null());
    EXPECT_TRUE(cleared["schoolLogoImageMimeType"].is_null());
}

}  // namespace
}  // namespace app_profile_state_test
}  // namespace sk
