/*
 * Exercises a profile's trip through an archive package: one device's state and pictures are built
 * into package bytes, then validated and imported on a device. Two fixtures feed the tests. One
 * fills a source device with a full profile and imports its real package into an empty target; the
 * other imports hand-made packages into a single device. The helpers decode packages to inspect
 * their JSON, or assemble them from a section and chosen files, so a test can leave pictures out
 * or supply unusable ones. Expected warnings and errors are compared as ordered lists, so both
 * wording and order matter.
 */
#include "application/archive/section_archive_service.h"

#include "application/archive/archive_package_reading.h"
#include "application/await_task.h"
#include "application/export/scripted_export_platform.h"
#include "application/profile/app_profile_fixture.h"
#include "domain/common/digest.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sk {
namespace section_archive_profile_test {
namespace {

// One device's profile and attachment store in a folder of its own, and the package service
// over them.
class ProfileDevice : public test::AppProfileFixture {
public:
    // The empty body makes the class concrete, so a test fixture can hold devices as plain members
    // instead of deriving from this one.
    void TestBody() override {}
    using test::AppProfileFixture::attachments;
    using test::AppProfileFixture::blobExists;
    using test::AppProfileFixture::clock;
    using test::AppProfileFixture::layer;
    using test::AppProfileFixture::picture;
    using test::AppProfileFixture::profile;
    using test::AppProfileFixture::acceptWrites;
    using test::AppProfileFixture::refuseEveryWriteTo;
    using test::AppProfileFixture::stored;

    // A fixed time makes results predictable: the first test expects it in the package's file name
    // as 2026-03-05T08-30-12, with the colons turned into hyphens and the milliseconds dropped.
    ProfileDevice() { clock.set(Timestamp::parseIso8601(u"2026-03-05T08:30:12.345Z").value()); }

    // A failed ASSERT returns from this helper only. The caller carries on, so later checks may
    // fail too when the state was refused.
    void apply(const AppProfileState& state) { ASSERT_TRUE(profile.applyState(state).isSuccess()); }
    // Takes the stored file of a blob, or of a thumbnail, away.
    void loseFile(const QString& folder, const QString& sha256) {
        // Stored files sit in a subfolder named after the first two characters of their hash. Only
        // the file is deleted here, so the profile goes on naming the picture. QFile::remove
        // returns false for a file that isn't there, which catches a wrong folder or hash.
        ASSERT_TRUE(QFile::remove(layer->appDataDirectory() + '/' + folder + '/' + sha256.left(2) + '/' + sha256));
    }
    QByteArray bytesOf(const QString& sha256) { return attachments.readBlobBytes(sha256).value(); }
    QString mimeTypeOf(const QString& sha256) { return layer->attachmentBlobs().getBySha256(sha256).value().mimeType; }

    // Uses EXPECT because ASSERT can't be used in a function that returns a value. On failure the
    // caller gets an empty result, and its own checks then fail as well.
    ArchiveExportResult build() {
        auto built = service.buildProfileArchive();
        EXPECT_TRUE(built.isSuccess());
        return built.isSuccess() ? built.value() : ArchiveExportResult{};
    }
    // Validation is a task, unlike the import calls, so it has to be awaited before the preview
    // can be read.
    ArchiveImportPreview validate(const QByteArray& package) {
        return test::awaitTask(service.validateArchive(package, QStringLiteral("profile.kapp")));
    }

    test::ScriptedSaveDialog saveDialog;
    test::ScriptedShareSheet shareSheet;
    // Must stay below the dialog and the share sheet: members are initialised in declaration
    // order, and this initialiser uses both. The lambda runs at once because two of the parts are
    // set by name after the others are given. The attachment store and profile it points to belong
    // to the base class, so they are built before the service and destroyed after it.
    SectionArchiveService service{[this] {
        SectionArchiveServiceParts parts{layer->groups(), clock, ids, saveDialog, shareSheet};
        parts.attachments = &attachments;
        parts.profile = &profile;
        return parts;
    }()};
};

// A package that doesn't decode is recorded as a failure and yields an empty one, so the caller
// never reads the value of a failed result.
ArchiveDecodedPackage decoded(const QByteArray& package) {
    auto files = ArchivePackageCodec::decode(package);
    EXPECT_TRUE(files.isSuccess());
    return files.isSuccess() ? files.value() : ArchiveDecodedPackage{};
}

// Gives a null Json when the section can't be read, after recording the failure.
Json profileSection(const QByteArray& package) {
    const ArchiveDecodedPackage files = decoded(package);
    const std::optional<Json> section = readJsonMap(files);
    EXPECT_TRUE(section);
    return section.value_or(Json());
}

// A hand-made profile package: the section's JSON and the named files.
QByteArray packageOf(ProfileDevice& device, const Json& section, const ArchivePackageEntries& files = {}) {
    // The caller's files go first and the section last, the same order a real export is expected
    // to have. The device serves only to build the manifest; its own profile and pictures don't
    // enter the package. Files that the section names but the caller leaves out are simply absent,
    // which is what the missing-picture tests rely on.
    ArchivePackageEntries entries = files;
    entries.emplace_back("sections/profile.json", ArchivePackageCodec::encodeJson(section));
    const Json manifest = device.service.buildManifest({}, ArchivePackageKind::profile, Json{{"profile", "sections/profile.json"}});
    auto bytes = ArchivePackageCodec::encode(entries, manifest);
    EXPECT_TRUE(bytes.isSuccess());
    return bytes.isSuccess() ? bytes.value() : QByteArray();
}

// The type is given as image/png whatever bytes the hash stands for, so a test can name text as an
// image. Without a thumbnail the key is still written, with a null value.
Json homeImageJson(const QString& sha256, const QString& name, const std::optional<QString>& thumbnail = std::nullopt) {
    return Json{{"sha256", sha256.toStdString()},
                {"displayName", name.toStdString()},
                {"mimeType", "image/png"},
                {"thumbnailSha256", thumbnail ? Json(thumbnail->toStdString()) : Json()},
                {"isActive", true}};
}

// A source device whose profile names every kind of picture: a home image with a thumbnail and
// one without, a custom photo that is also the selected one, a logo and a custom wallpaper.
class ProfilePackageTest : public ::testing::Test {
protected:
    ProfilePackageTest() {
        const Timestamp now = source.clock.now().toUtc();
        state = AppProfileState::defaults(now);
        state.locale = AppLocale::bahasaMelayu;
        // Each picture has a colour of its own, so that the hashes, and with them the paths in the
        // package, can be told apart. The pictures are stored before the state is applied because
        // the state refers to them by hash.
        timetable = source.stored(ProfileDevice::picture(Qt::red), "image/png", ProfileDevice::picture(Qt::darkRed, "PNG", 2));
        // The thumbnail has its own hash, which is read back from the record of the picture it
        // belongs to.
        thumbnail = source.layer->attachmentBlobs().getBySha256(timetable).value().thumbnailSha256.value();
        calendar = source.stored(ProfileDevice::picture(Qt::green, "JPEG"), "image/jpeg");
        photo = source.stored(ProfileDevice::picture(Qt::blue, "JPEG", 9), "image/jpeg");
        logo = source.stored(ProfileDevice::picture(Qt::yellow));
        wallpaper = source.stored(ProfileDevice::picture(Qt::cyan, "JPEG", 12), "image/jpeg");
        state.homeDashboard.images = {{timetable, "Jadual", "image/png", thumbnail, true, now, now},
                                      {calendar, "Kalendar", "image/jpeg", std::nullopt, false, now, now}};
        state.homeDashboard.todoNotes = {{"n1", "Mark the essays", false, now, now}};
        // The same hash serves as custom and as selected photo. An export should therefore hold
        // the picture once, while a package lacking it is reported once for each role.
        state.accountProfilePhoto = AccountProfilePhoto{photo, photo, AccountProfilePhotoSource::custom, now, now};
        state.schoolLogo = SchoolLogo{logo, now, now};
        state.wallpaperSettings = SecondaryPanelWallpaperSettings::custom(wallpaper);
        state.pageViewSettings.insert("page_view_settings_groupsHome", Json::parse(R"({"isGridView":true})"));
        state.listOrders = {{"forms", {"f2", "f1"}}};
        state.itemOverrides.renames.insert("c1", "5 Amanah");
        source.apply(state);
    }

    // Two separate devices: the target holds none of these pictures, so whatever it has after an
    // import came out of the package.
    ProfileDevice source;
    ProfileDevice target;
    AppProfileState state;
    QString timetable, thumbnail, calendar, photo, logo, wallpaper;
};

// Full round trip: export from the source, check the package's layout, validate and import on the
// target, then compare state and bytes.
TEST_F(ProfilePackageTest, AProfileComesBackWithEveryPictureByteForByte) {
    const ArchiveExportResult package = source.build();
    EXPECT_EQ(package.kind, ArchivePackageKind::profile);
    EXPECT_EQ(package.fileName, "app-profile-2026-03-05T08-30-12.kapp");
    EXPECT_TRUE(package.warnings.isEmpty()) << package.warnings.join('\n').toStdString();
    EXPECT_EQ(package.entityCounts,
              (ArchiveEntityCounts{{"themeSettings", 1}, {"homeImages", 2}, {"homeNotes", 1}, {"pageViewContexts", 3},
                                   {"listOrders", 1}, {"itemOverrides", 1}, {"accountProfilePhoto", 1}, {"schoolLogo", 1}}));
    const ArchiveDecodedPackage files = decoded(package.bytes);
    // The four blob files are the two home images, the photo and the wallpaper. The logo is kept
    // under a path of its own and isn't counted here.
    EXPECT_EQ(files.manifest["assetSummary"].dump(), R"({"blobFiles":4,"thumbnailFiles":1})");
    // The checksums list the entries in the order they were added.
    const QByteArray* checksums = files.file("checksums.json");
    ASSERT_TRUE(checksums);
    std::vector<std::string> order;
    // The order can be checked this way only as long as Json keeps keys as they were written; a
    // type that sorts its keys would lose it.
    const Json sums = Json::parse(checksums->toStdString());
    for (const auto& [path, sum] : sums.items()) order.push_back(path);
    const auto blob = [](const QString& sha256) { return blobAssetPath(sha256).toStdString(); };
    // Home images come first, each followed by its thumbnail if it has one, then photo, logo,
    // wallpaper and finally the section. That makes seven entries, with the shared photo listed
    // once.
    EXPECT_EQ(order, (std::vector<std::string>{blob(timetable), thumbnailAssetPath(thumbnail).toStdString(), blob(calendar),
                                               blob(photo), schoolLogoAssetPath(logo).toStdString(), blob(wallpaper),
                                               "sections/profile.json"}));

    const ArchiveImportPreview preview = target.validate(package.bytes);
    EXPECT_TRUE(preview.errors.isEmpty() && preview.warnings.isEmpty()) << preview.errors.join('\n').toStdString();
    const ArchiveImportStats stats = target.service.importProfileArchive(package.bytes);
    EXPECT_TRUE(stats.errors.isEmpty()) << stats.errors.join('\n').toStdString();
    EXPECT_TRUE(stats.warnings.isEmpty()) << stats.warnings.join('\n').toStdString();
    // The whole profile counts as one imported item, however many pictures it carries.
    EXPECT_EQ(stats.imported.at(ArchivePackageKind::profile), 1);

    const AppProfileState restored = target.profile.captureState();
    EXPECT_EQ(restored.locale, AppLocale::bahasaMelayu);
    ASSERT_EQ(restored.homeDashboard.images.size(), 2u);
    EXPECT_EQ(restored.homeDashboard.images[0].thumbnailSha256, thumbnail);
    EXPECT_EQ(restored.homeDashboard.images[1].thumbnailSha256, std::nullopt);
    EXPECT_EQ(target.attachments.readThumbnailBytes(thumbnail).value(),
              source.attachments.readThumbnailBytes(thumbnail).value());
    // The logo travels under its own path but is read back from the same attachment store as the
    // other pictures.
    for (const QString& sha256 : {timetable, calendar, photo, logo, wallpaper})
        EXPECT_EQ(target.bytesOf(sha256), source.bytesOf(sha256)) << sha256.toStdString();
    EXPECT_EQ(restored.accountProfilePhoto, state.accountProfilePhoto);
    // The fixture never sets this field, so the expected value has to come from the type of the
    // photo itself.
    EXPECT_EQ(restored.accountProfilePhotoSelectedImageMimeType, "image/jpeg");
    EXPECT_EQ(restored.schoolLogo, state.schoolLogo);
    EXPECT_EQ(restored.wallpaperSettings, state.wallpaperSettings);
    EXPECT_EQ(restored.itemOverrides, state.itemOverrides);
    EXPECT_EQ(restored.listOrders, state.listOrders);
}

// The files are removed while the profile still names them. The export must succeed, warn about
// each one and write a section that no longer refers to them.
TEST_F(ProfilePackageTest, MissingStoredFilesAreLeftOutWithTheirSentences) {
    source.loseFile("attachments", photo);
    source.loseFile("attachments", logo);
    source.loseFile("attachments", calendar);
    source.loseFile("thumbnails", thumbnail);
    source.loseFile("attachments", wallpaper);
    const ArchiveExportResult package = source.build();
    // The warnings follow the order of the profile's parts, not the order in which the files were
    // removed above.
    EXPECT_EQ(package.warnings,
              (QStringList{"Home image \"Jadual\" was exported without its thumbnail because the thumbnail file is missing.",
                           "Skipped home image \"Kalendar\" because its stored file is missing.",
                           "Account profile custom photo was omitted because the stored file is missing.",
                           "School logo image was omitted because the stored file is missing.",
                           "Custom wallpaper was omitted because the stored file is missing."}));
    // The logo stays a logo without its picture; the photo, left with no picture, goes.
    EXPECT_EQ(package.entityCounts,
              (ArchiveEntityCounts{{"themeSettings", 1}, {"homeImages", 1}, {"homeNotes", 1}, {"pageViewContexts", 3},
                                   {"listOrders", 1}, {"itemOverrides", 1}, {"schoolLogo", 1}}));
    // The section is const, and looking up a key in a const Json object requires the key to exist.
    // These checks therefore count on the export writing explicit nulls rather than dropping the
    // keys.
    const Json section = profileSection(package.bytes);
    EXPECT_TRUE(section["accountProfilePhoto"].is_null());
    EXPECT_TRUE(section["accountProfilePhotoSelectedImageMimeType"].is_null());
    EXPECT_TRUE(section["schoolLogo"]["imageSha256"].is_null());
    EXPECT_TRUE(section["homeDashboard"]["images"][0]["thumbnailSha256"].is_null());
    EXPECT_TRUE(section["wallpaperSettings"]["customImageSha256"].is_null());
    // Only the "Jadual" picture still has its file, hence one blob and no thumbnail.
    EXPECT_EQ(decoded(package.bytes).manifest["assetSummary"].dump(), R"({"blobFiles":1,"thumbnailFiles":0})");

    // The section was already trimmed to what the package holds, so the import finds nothing
    // missing and has nothing to warn about.
    const ArchiveImportStats stats = target.service.importProfileArchive(package.bytes);
    EXPECT_TRUE(stats.errors.isEmpty() && stats.warnings.isEmpty()) << stats.warnings.join('\n').toStdString();
    const AppProfileState restored = target.profile.captureState();
    ASSERT_EQ(restored.homeDashboard.images.size(), 1u);
    EXPECT_EQ(restored.homeDashboard.images[0].thumbnailSha256, std::nullopt);
    EXPECT_FALSE(restored.accountProfilePhoto);
    ASSERT_TRUE(restored.schoolLogo);
    EXPECT_FALSE(restored.schoolLogo->imageSha256);
}

// The package itself is complete; the import fails because the target refuses writes to one table.
// The result must then hold a single error and claim nothing as imported.
TEST_F(ProfilePackageTest, AnImportWhoseProfileCannotBeAppliedGivesOneErrorAndNoWarnings) {
    const QByteArray package = source.build().bytes;
    target.refuseEveryWriteTo("app_settings");
    const ArchiveImportStats stats = target.service.importProfileArchive(package);
    // Writes are let through again before the first assertion, since a failed ASSERT would leave
    // the test at once.
    target.acceptWrites();
    ASSERT_EQ(stats.errors.size(), 1);
    EXPECT_TRUE(stats.errors[0].startsWith("Profile archive could not be imported: ")) << stats.errors[0].toStdString();
    EXPECT_TRUE(stats.warnings.isEmpty());
    EXPECT_TRUE(stats.imported.empty());
}

// The section comes from a real export but is repacked with no files, so the pictures it names are
// absent. Missing full pictures count as errors, while a missing thumbnail is only a warning. The
// photo gives two errors because its hash is both the custom and the selected one.
TEST_F(ProfilePackageTest, ValidationReportsEveryPictureThePackageLacks) {
    const Json section = profileSection(source.build().bytes);
    const ArchiveImportPreview preview = target.validate(packageOf(target, section));
    EXPECT_EQ(preview.errors, (QStringList{"Profile archive is missing the stored file for home image \"Jadual\".",
                                           "Profile archive is missing the stored file for home image \"Kalendar\".",
                                           "Profile archive is missing the stored school logo image.",
                                           "Profile archive is missing the stored custom account profile photo image.",
                                           "Profile archive is missing the stored selected account profile photo image."}));
    EXPECT_EQ(preview.warnings, QStringList{"Profile archive is missing the thumbnail for home image \"Jadual\"."});
}

// A single device that receives hand-made packages, with two real images and one text that is no
// image to put in them.
class ProfileImportTest : public ::testing::Test {
protected:
    ProfileDevice device;
    const QByteArray png = ProfileDevice::picture(Qt::red);
    const QByteArray jpeg = ProfileDevice::picture(Qt::blue, "JPEG");
    const QByteArray text = QByteArray("Week 1: fractions\nWeek 2: decimals\n");
};

// An array, a bare string and malformed JSON must all be reported just like an absent section, by
// import and validation alike.
TEST_F(ProfileImportTest, ASectionThatIsNoObjectIsMissing) {
    for (const char* section : {"[]", "\"profile\"", "{not json"}) {
        // Built without packageOf, which takes parsed JSON and so couldn't carry the malformed
        // text. The manifest lists no sections.
        const ArchivePackageEntries entries{{"sections/profile.json", QByteArray(section)}};
        const QByteArray package =
            ArchivePackageCodec::encode(entries, device.service.buildManifest({}, ArchivePackageKind::profile, Json::object()))
                .value();
        EXPECT_EQ(device.service.importProfileArchive(package).errors,
                  QStringList{"Profile archive is missing sections/profile.json."})
            << section;
        EXPECT_EQ(device.validate(package).errors, QStringList{"Profile archive is missing sections/profile.json."});
    }
    // Bytes that can't be opened as a package fail earlier and get a different error. Only its
    // start is compared, leaving the reason that follows open.
    const ArchiveImportStats broken = device.service.importProfileArchive("not a zip");
    ASSERT_EQ(broken.errors.size(), 1);
    EXPECT_TRUE(broken.errors[0].startsWith("Profile archive could not be imported: "));
    // Here the section is an object, so it isn't treated as missing. Reading it fails on one key
    // of the wrong type, and the message names that key.
    const ArchiveImportStats badType = device.service.importProfileArchive(packageOf(device, Json{{"homeDashboard", "x"}}));
    EXPECT_EQ(badType.errors, QStringList{"Profile archive could not be imported: \"homeDashboard\" is not an object."});
    EXPECT_TRUE(badType.warnings.isEmpty());
}

// The claimed type never decides: PNG bytes claimed as image/gif are stored as image/png, and JPEG
// bytes claimed as image/png as image/jpeg. A wrong or absent claim brings no warning.
TEST_F(ProfileImportTest, PicturesAreStoredAsTheTypeTheirBytesShow) {
    const struct {
        const char* claimed;  // the logo's MIME type in the package; null for none
        QByteArray bytes;
        const char* stored;
    } cases[] = {
        {nullptr, png, "image/png"},
        {"image/png", jpeg, "image/jpeg"},
        {"image/gif", png, "image/png"},
    };
    // The cases share one device, so the third imports PNG bytes that the first has already stored
    // and must still end with the same type.
    for (const auto& typeCase : cases) {
        const QString sha256 = sha256Hex(typeCase.bytes);
        const Json section{{"schoolLogo", {{"imageSha256", sha256.toStdString()}}},
                           {"schoolLogoImageMimeType", typeCase.claimed ? Json(typeCase.claimed) : Json()},
                           {"accountProfilePhoto", {{"customImageSha256", sha256.toStdString()}}}};
        // The same bytes are packed twice because the section uses the hash as logo and as custom
        // photo, and each use is looked up under its own path.
        const ArchiveImportStats stats = device.service.importProfileArchive(
            packageOf(device, section, {{schoolLogoAssetPath(sha256), typeCase.bytes}, {blobAssetPath(sha256), typeCase.bytes}}));
        EXPECT_TRUE(stats.warnings.isEmpty() && stats.errors.isEmpty());
        EXPECT_EQ(device.mimeTypeOf(sha256), typeCase.stored);
        EXPECT_EQ(device.profile.captureState().schoolLogoImageMimeType, typeCase.stored);
    }
}

// Covers two ways a picture can fail, each with its own sentence: its hash has no entry in the
// package, or the entry is there but its bytes are text and can't be stored as a picture.
TEST_F(ProfileImportTest, PicturesThatCannotComeAlongAreLeftOutWithTheirSentences) {
    const QString textSha = sha256Hex(text);
    const QString pngSha = sha256Hex(png);
    const QString absent = sha256Hex(QByteArray("not in the package"));
    const QString absentWallpaper = sha256Hex(QByteArray("neither in the package"));
    const Json section{
        {"homeDashboard",
         {{"images",
           {homeImageJson(textSha, "Notes"), homeImageJson(absent, "Gone"), homeImageJson(pngSha, "Jadual", absent)}}}},
        {"accountProfilePhoto",
         {{"customImageSha256", absent.toStdString()}, {"selectedImageSha256", textSha.toStdString()},
          {"selectedSource", "custom"}}},
        {"schoolLogo", {{"imageSha256", textSha.toStdString()}}},
        {"wallpaperSettings", {{"customImageSha256", absentWallpaper.toStdString()}}},
    };
    // The text is packed under the blob path for the home image and the selected photo, and again
    // under the logo path. Nothing is packed for the two absent hashes.
    const ArchiveImportStats stats = device.service.importProfileArchive(packageOf(
        device, section, {{blobAssetPath(textSha), text}, {blobAssetPath(pngSha), png}, {schoolLogoAssetPath(textSha), text}}));
    // Lost pictures cost only themselves: the import still succeeds, and they are reported as
    // warnings.
    EXPECT_TRUE(stats.errors.isEmpty());
    EXPECT_EQ(stats.warnings,
              (QStringList{"Skipped home image \"Notes\" because it could not be stored locally.",
                           "Skipped home image \"Gone\" because the archive does not contain its stored file.",
                           "Imported home image \"Jadual\" without its thumbnail because the thumbnail file is missing from "
                           "the archive.",
                           "Imported profile without its custom account profile photo because the archive asset is missing.",
                           "Imported profile without its selected account profile photo because the image could not be "
                           "stored locally.",
                           "Imported profile without its school logo image because the image could not be stored locally.",
                           "Imported profile without its custom wallpaper because the archive asset is missing."}));
    // The rejected text must not stay behind in the store, although three parts of the section
    // refer to it.
    EXPECT_FALSE(device.blobExists(textSha));
    const AppProfileState restored = device.profile.captureState();
    ASSERT_EQ(restored.homeDashboard.images.size(), 1u);
    EXPECT_EQ(restored.homeDashboard.images[0].sha256, pngSha);
    EXPECT_TRUE(restored.homeDashboard.images[0].isActive);
    // With neither its custom nor its selected picture, the photo disappears as a whole, whereas
    // the logo entry stays with no picture.
    EXPECT_FALSE(restored.accountProfilePhoto);
    ASSERT_TRUE(restored.schoolLogo);
    EXPECT_FALSE(restored.schoolLogo->imageSha256);
    // Without its picture the custom wallpaper falls back to the default settings.
    EXPECT_EQ(restored.wallpaperSettings, SecondaryPanelWallpaperSettings{});
}

}  // namespace
}  // namespace section_archive_profile_test
}  // namespace sk
