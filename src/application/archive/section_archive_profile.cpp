// Profile packages (".kapp"): building, importing and checking them.
#include "application/archive/section_archive_service.h"

#include "application/archive/archive_package_reading.h"
#include "application/attachments/attachment_service.h"
#include "application/images/picture_reader.h"
#include "application/profile/app_profile_service.h"
#include "core/time/clock.h"

#include <QHash>

#include <exception>

namespace sk {
namespace {

// The builder stores the profile's JSON under this path and names the same path in the manifest.
// The sentence below spells it out again, so the two must change together.
const QString kProfileSectionPath = QStringLiteral("sections/profile.json");
const QString kMissingProfileSection = QStringLiteral("Profile archive is missing sections/profile.json.");

// An empty hash counts as no picture, just like an absent one. Callers rely on a true result
// before they dereference the optional.
bool hasText(const std::optional<QString>& text) { return text && !text->isEmpty(); }

// The package's entries in the order they are added; a path already present is not added again.
class ProfileEntries {
public:
    bool contains(const QString& path) const { return paths_.contains(path); }
    void add(const QString& path, const QByteArray& bytes) {
        // The first bytes for a path win. Blob paths are made from the content hash, so two home
        // images with the same hash share one entry and one copy in the package.
        if (contains(path)) return;
        paths_.insert(path);
        entries_.emplace_back(path, bytes);
    }
    // Matches by plain prefix, so the folder must end in a slash: "assets/blobs/" leaves out a
    // path such as "assets/blobs2/x", which "assets/blobs" would count.
    qsizetype countUnder(const QString& folder) const {
        qsizetype count = 0;
        for (const auto& [path, bytes] : entries_) count += path.startsWith(folder) ? 1 : 0;
        return count;
    }
    // Meant for handing the finished list to the encoder. An entry appended through this reference
    // would bypass paths_, and contains() would not know it.
    ArchivePackageEntries& entries() { return entries_; }

private:
    // Holds exactly the paths of entries_, for quick lookup; the list beside it keeps the order.
    // Only add() changes the two, and it changes them together.
    QSet<QString> paths_;
    ArchivePackageEntries entries_;
};

// The sentences of a restored picture that does not come along.
struct RestoreSentences {
    QString assetMissing;
    QString notStored;
};

const RestoreSentences kCustomPhotoSentences{
    QStringLiteral("Imported profile without its custom account profile photo because the archive asset is missing."),
    QStringLiteral("Imported profile without its custom account profile photo because the image could not be stored "
                   "locally.")};
const RestoreSentences kSelectedPhotoSentences{
    QStringLiteral("Imported profile without its selected account profile photo because the archive asset is missing."),
    QStringLiteral("Imported profile without its selected account profile photo because the image could not be stored "
                   "locally.")};
const RestoreSentences kSchoolLogoSentences{
    QStringLiteral("Imported profile without its school logo image because the archive asset is missing."),
    QStringLiteral("Imported profile without its school logo image because the image could not be stored locally.")};
const RestoreSentences kWallpaperSentences{
    QStringLiteral("Imported profile without its custom wallpaper because the archive asset is missing."),
    QStringLiteral("Imported profile without its custom wallpaper because the image could not be stored locally.")};

// A picture of the package stored as a blob of the type its bytes show; none when its bytes are
// no picture or cannot be stored.
std::optional<AttachmentBlob> storePicture(AttachmentService& attachments, const QByteArray& bytes,
                                           const std::optional<QByteArray>& thumbnail = std::nullopt) {
    // The type is read from the bytes and not from the MIME type the package's JSON states, so a
    // wrong label there has no effect. Bytes that are no known picture stop here, before anything
    // is stored.
    const std::optional<QString> type = readPictureMimeType(bytes);
    if (!type) return std::nullopt;
    auto stored = attachments.storeBlob(bytes, *type, thumbnail);
    if (stored.isFailure()) return std::nullopt;
    return stored.value();
}

// Restores the pictures a package's profile names, collecting the sentences of those left out.
// A picture restored once in this import gives the same outcome again.
class ProfilePictureRestorer {
public:
    // Keeps references only. The decoded package, the attachment service and the warnings list
    // must all outlive this object.
    ProfilePictureRestorer(const ArchiveDecodedPackage& files, AttachmentService& attachments, QStringList& warnings)
        : files_(files), attachments_(attachments), warnings_(warnings) {}

    // The stored blob of the picture at `path`; none, with its sentence, when the package lacks it
    // or it cannot be stored. An absent or empty hash gives none silently.
    std::optional<AttachmentBlob> restore(const std::optional<QString>& sha256, const QString& path,
                                          const RestoreSentences& sentences) {
        // Comes before the lookup because callers may pass a path built from an empty hash. That
        // path must neither raise a warning nor be remembered.
        if (!hasText(sha256)) return std::nullopt;
        // A remembered failure is returned too, without a second sentence. If the custom photo and
        // the wallpaper name the same missing blob, only the photo, restored first, is reported;
        // the wallpaper is still dropped.
        if (const auto earlier = restored_.constFind(path); earlier != restored_.constEnd()) return *earlier;
        std::optional<AttachmentBlob> blob;
        if (const QByteArray* bytes = files_.file(path); !bytes) {
            warnings_ << sentences.assetMissing;
        } else if (blob = storePicture(attachments_, *bytes); !blob) {
            warnings_ << sentences.notStored;
        }
        restored_.insert(path, blob);
        return blob;
    }

    // The dashboard's images whose files came along, each pointing at its stored blob.
    std::vector<HomeDashboardImage> restoreHomeImages(const std::vector<HomeDashboardImage>& images) {
        std::vector<HomeDashboardImage> kept;
        // Each image is copied so that its hashes can be rewritten while the caller's list stays
        // as it was. The order of the kept images is that of the input.
        for (HomeDashboardImage image : images) {
            const QString name = quotedText(image.displayName);
            // A missing file costs the image, while a missing thumbnail further down costs only
            // the thumbnail. This test comes first, so a skipped image gives one warning and not a
            // second one about its thumbnail.
            const QByteArray* bytes = files_.file(blobAssetPath(image.sha256));
            if (!bytes) {
                warnings_ << "Skipped home image " + name + " because the archive does not contain its stored file.";
                continue;
            }
            std::optional<QByteArray> thumbnail;
            if (hasText(image.thumbnailSha256)) {
                if (const QByteArray* thumbnailBytes = files_.file(thumbnailAssetPath(*image.thumbnailSha256)))
                    thumbnail = *thumbnailBytes;
                else
                    warnings_ << "Imported home image " + name +
                                     " without its thumbnail because the thumbnail file is missing from the archive.";
            }
            // The thumbnail is stored together with the picture in one call. Images here go past
            // restored_, which holds blobs stored without a thumbnail.
            const std::optional<AttachmentBlob> blob = storePicture(attachments_, *bytes, thumbnail);
            if (!blob) {
                warnings_ << "Skipped home image " + name + " because it could not be stored locally.";
                continue;
            }
            // The three values come from the blob as stored, not from the package. So the
            // thumbnail hash follows what the store holds, even when the package named a thumbnail
            // it did not bring.
            image.sha256 = blob->sha256;
            image.thumbnailSha256 = blob->thumbnailSha256;
            image.mimeType = blob->mimeType;
            kept.push_back(std::move(image));
        }
        return kept;
    }

private:
    const ArchiveDecodedPackage& files_;
    AttachmentService& attachments_;
    QStringList& warnings_;
    // Keyed by the path in the package. A present key with no blob means the picture was tried and
    // failed, which differs from a key that is absent.
    QHash<QString, std::optional<AttachmentBlob>> restored_;
};

// A failed import reports one error and nothing imported; warnings gathered up to then are not
// passed on.
ArchiveImportStats failedProfileImport(const QString& error) {
    ArchiveImportStats stats;
    stats.errors << error;
    return stats;
}

}  // namespace

// Works through the pictures first and takes each one that cannot be read out of the state, then
// encodes the state last. That order is what keeps the JSON in step with the files in the package.
// A missing picture gives a warning; only absent services or a failed encode fail the build.
Result<ArchiveExportResult, ExportError> SectionArchiveService::buildProfileArchive() const {
    if (!parts_.profile || !parts_.attachments)
        return Failure(ExportError::fileCreation(QStringLiteral("Profile packages are not available here.")));
    AttachmentService& attachments = *parts_.attachments;
    // A separate copy: the hashes cleared below change what the package says, not the profile in
    // use.
    AppProfileState state = parts_.profile->captureState();
    ProfileEntries entries;
    QStringList warnings;

    std::vector<HomeDashboardImage> carried;
    for (HomeDashboardImage image : state.homeDashboard.images) {
        const QString name = quotedText(image.displayName);
        const auto bytes = attachments.readBlobBytes(image.sha256);
        // Without its file the image is left out whole, so the count of homeImages further down
        // covers only the images that travel.
        if (bytes.isFailure()) {
            warnings << "Skipped home image " + name + " because its stored file is missing.";
            continue;
        }
        entries.add(blobAssetPath(image.sha256), bytes.value());
        if (hasText(image.thumbnailSha256)) {
            const auto thumbnail = attachments.readThumbnailBytes(*image.thumbnailSha256);
            if (thumbnail.isSuccess()) {
                entries.add(thumbnailAssetPath(*image.thumbnailSha256), thumbnail.value());
            } else {
                // The name must go along with the file, or the import would look for a thumbnail
                // the package does not have.
                image.thumbnailSha256 = std::nullopt;
                warnings << "Home image " + name + " was exported without its thumbnail because the thumbnail file is missing.";
            }
        }
        carried.push_back(std::move(image));
    }
    state.homeDashboard.images = std::move(carried);

    // Bound by reference, so each assignment below changes the state that is encoded at the end.
    if (std::optional<AccountProfilePhoto>& photo = state.accountProfilePhoto) {
        if (hasText(photo->customImageSha256)) {
            const QString custom = *photo->customImageSha256;
            const auto bytes = attachments.readBlobBytes(custom);
            if (bytes.isSuccess()) {
                entries.add(blobAssetPath(custom), bytes.value());
            } else {
                warnings << QStringLiteral("Account profile custom photo was omitted because the stored file is missing.");
                // Compared before the photo is overwritten. When the selected picture is the same
                // file as the custom one, both are cleared in one step: the file is not tried
                // again and one warning is given instead of two. An absent selected hash compares
                // as different.
                const bool sameFile = photo->selectedImageSha256 == custom;
                *photo = photo->copyWith({.clearCustomImageSha256 = true, .clearSelectedImageSha256 = sameFile});
                // The MIME types lie in the state beside the photo, not inside it, so each has to
                // be cleared together with its hash.
                state.accountProfilePhotoCustomImageMimeType = std::nullopt;
                if (sameFile) state.accountProfilePhotoSelectedImageMimeType = std::nullopt;
            }
        }
        // Skips the read when the blob is already in the package, be it as the custom photo or as
        // a home image; the existing entry serves both.
        if (hasText(photo->selectedImageSha256) && !entries.contains(blobAssetPath(*photo->selectedImageSha256))) {
            const auto bytes = attachments.readBlobBytes(*photo->selectedImageSha256);
            if (bytes.isSuccess()) {
                entries.add(blobAssetPath(*photo->selectedImageSha256), bytes.value());
            } else {
                warnings << QStringLiteral("Account profile selected photo was omitted because the stored file is missing.");
                *photo = photo->copyWith({.clearSelectedImageSha256 = true});
                state.accountProfilePhotoSelectedImageMimeType = std::nullopt;
            }
        }
        // A photo left with neither picture is removed altogether, so the manifest does not count
        // an accountProfilePhoto that has nothing to show.
        if (!hasText(photo->customImageSha256) && !hasText(photo->selectedImageSha256)) {
            photo = std::nullopt;
            state.accountProfilePhotoCustomImageMimeType = std::nullopt;
            state.accountProfilePhotoSelectedImageMimeType = std::nullopt;
        }
    }

    if (state.schoolLogo && hasText(state.schoolLogo->imageSha256)) {
        const auto bytes = attachments.readBlobBytes(*state.schoolLogo->imageSha256);
        if (bytes.isSuccess()) {
            entries.add(schoolLogoAssetPath(*state.schoolLogo->imageSha256), bytes.value());
        } else {
            warnings << QStringLiteral("School logo image was omitted because the stored file is missing.");
            // Only the image is dropped. The logo settings themselves stay, so schoolLogo is still
            // counted in the manifest.
            state.schoolLogo->imageSha256 = std::nullopt;
            state.schoolLogoImageMimeType = std::nullopt;
        }
    }

    // The custom wallpaper travels with the profile like the photo, so that a restored profile
    // never names a picture it did not bring.
    if (state.wallpaperSettings.hasCustomWallpaper()) {
        // The dereference relies on hasCustomWallpaper() having just answered true.
        const QString wallpaper = *state.wallpaperSettings.customImageSha256;
        const auto bytes = attachments.readBlobBytes(wallpaper);
        if (bytes.isSuccess()) {
            entries.add(blobAssetPath(wallpaper), bytes.value());
        } else {
            warnings << QStringLiteral("Custom wallpaper was omitted because the stored file is missing.");
            // The whole setting goes back to its default, rather than only losing its hash as the
            // school logo does.
            state.wallpaperSettings = {};
        }
    }

    // Set before encoding, so the package carries the time of export and not that of the last
    // change to the profile.
    state.updatedAt = parts_.clock.now().toUtc();
    // Must follow all the picture steps above, since they still alter the state. Encoded earlier,
    // the JSON would name pictures that were left out.
    entries.add(kProfileSectionPath, encodeJsonBytes(appProfileStateToJson(state)));

    // Taken from the state after the cuts: with five home images, one of them unreadable,
    // homeImages is 4.
    ArchiveEntityCounts counts{
        {QStringLiteral("themeSettings"), 1},
        {QStringLiteral("homeImages"), static_cast<std::int64_t>(state.homeDashboard.images.size())},
        {QStringLiteral("homeNotes"), static_cast<std::int64_t>(state.homeDashboard.todoNotes.size())},
        {QStringLiteral("pageViewContexts"), static_cast<std::int64_t>(state.pageViewSettings.size())},
        {QStringLiteral("listOrders"), static_cast<std::int64_t>(state.listOrders.size())},
        {QStringLiteral("itemOverrides"), static_cast<std::int64_t>(state.overrideCount())},
    };
    if (state.accountProfilePhoto) counts.emplace_back(QStringLiteral("accountProfilePhoto"), 1);
    if (state.schoolLogo) counts.emplace_back(QStringLiteral("schoolLogo"), 1);
    // Counts files, not uses. Two home images sharing one blob add 2 to homeImages but 1 to
    // blobFiles.
    const Json assetSummary{{"blobFiles", entries.countUnder(QStringLiteral("assets/blobs/"))},
                            {"thumbnailFiles", entries.countUnder(QStringLiteral("assets/thumbnails/"))}};
    const Json manifest = buildManifest(counts, ArchivePackageKind::profile,
                                        Json{{"profile", kProfileSectionPath.toStdString()}},
                                        Json{{"assetSummary", assetSummary}});
    auto bytes = ArchivePackageCodec::encode(entries.entries(), manifest);
    if (bytes.isFailure()) return Failure(ExportError::fileCreation(bytes.error().message));
    return Success(ArchiveExportResult{ArchivePackageKind::profile, std::move(bytes.value()),
                                       buildDefaultFilename(ArchivePackageKind::profile), counts, warnings});
}

// Decodes and reads the whole profile, then stores the pictures, then applies the state. The
// pictures have to come before applyState because the state must carry the hashes of the stored
// blobs. A picture that cannot be restored is a warning; trouble with the package, its JSON or
// applyState is an error.
ArchiveImportStats SectionArchiveService::importProfileArchive(const QByteArray& package) {
    const QString failed = QStringLiteral("Profile archive could not be imported: ");
    if (!parts_.profile || !parts_.attachments)
        return failedProfileImport(failed + QStringLiteral("profile packages are not available here."));
    try {
        const auto decoded = ArchivePackageCodec::decode(package);
        if (decoded.isFailure()) return failedProfileImport(failed + decoded.error().message);
        const ArchiveDecodedPackage& files = decoded.value();
        const std::optional<Json> section = readJsonMap(files);
        if (!section) return failedProfileImport(kMissingProfileSection);
        // One moment serves both the reading of the JSON and updatedAt, so the two cannot differ
        // within an import.
        const Timestamp now = parts_.clock.now().toUtc();
        const auto read = appProfileStateFromJson(*section, now);
        if (read.isFailure()) return failedProfileImport(failed + read.error().message);
        AppProfileState state = read.value();

        QStringList warnings;
        // Shared by all pictures of this import, so that one file named by several settings is
        // stored and reported once. Home images are the exception and are stored one by one.
        ProfilePictureRestorer pictures(files, *parts_.attachments, warnings);
        state.homeDashboard.images = pictures.restoreHomeImages(state.homeDashboard.images);
        // Normalised again after the restore, because the list of images may have become shorter.
        state.homeDashboard = state.homeDashboard.normalized();

        if (std::optional<AccountProfilePhoto>& photo = state.accountProfilePhoto) {
            // An absent hash still yields a path here, made from an empty string, but restore()
            // returns before using it. When both hashes are the same, the second call gets the
            // outcome of the first.
            const auto custom = pictures.restore(photo->customImageSha256,
                                                 blobAssetPath(photo->customImageSha256.value_or(QString())),
                                                 kCustomPhotoSentences);
            const auto selected = pictures.restore(photo->selectedImageSha256,
                                                   blobAssetPath(photo->selectedImageSha256.value_or(QString())),
                                                   kSelectedPhotoSentences);
            *photo = photo->copyWith({custom ? std::optional(custom->sha256) : std::nullopt,
                                      selected ? std::optional(selected->sha256) : std::nullopt, !custom, !selected});
            // The types are those of the stored blobs. A picture that was not restored loses its
            // type together with its hash, so neither is left behind alone.
            state.accountProfilePhotoCustomImageMimeType = custom ? std::optional(custom->mimeType) : std::nullopt;
            state.accountProfilePhotoSelectedImageMimeType = selected ? std::optional(selected->mimeType) : std::nullopt;
            // Done last, because the lines above still write through the photo. The MIME types are
            // already empty at this point.
            if (!custom && !selected) photo = std::nullopt;
        }
        if (state.schoolLogo && hasText(state.schoolLogo->imageSha256)) {
            const auto logo = pictures.restore(state.schoolLogo->imageSha256,
                                               schoolLogoAssetPath(*state.schoolLogo->imageSha256), kSchoolLogoSentences);
            // As in the export, a lost image leaves the rest of the logo settings in place.
            state.schoolLogo->imageSha256 = logo ? std::optional(logo->sha256) : std::nullopt;
            state.schoolLogoImageMimeType = logo ? std::optional(logo->mimeType) : std::nullopt;
        }
        if (state.wallpaperSettings.hasCustomWallpaper()) {
            const QString path = blobAssetPath(*state.wallpaperSettings.customImageSha256);
            const auto wallpaper = pictures.restore(state.wallpaperSettings.customImageSha256, path, kWallpaperSentences);
            // The setting is built anew around the stored hash. Without a picture it falls back to
            // the default, so the profile never points at a wallpaper that was not stored.
            state.wallpaperSettings =
                wallpaper ? SecondaryPanelWallpaperSettings::custom(wallpaper->sha256) : SecondaryPanelWallpaperSettings{};
        }
        // Replaces the time read from the package, so the restored profile counts as changed at
        // the moment of import.
        state.updatedAt = now;

        const auto applied = parts_.profile->applyState(state);
        if (applied.isFailure()) return failedProfileImport(failed + toText(applied.error()));
        ArchiveImportStats stats;
        // Always 1 on success, since a package holds a single profile, however many pictures came
        // with it.
        stats.imported[ArchivePackageKind::profile] = 1;
        stats.warnings = warnings;
        return stats;
    } catch (const std::exception& error) {
        // Exceptions thrown while decoding, reading or storing become an ordinary failed result,
        // so the caller has one way to learn of an error. Only types derived from std::exception
        // are caught.
        return failedProfileImport(failed + QString::fromUtf8(error.what()));
    }
}

// Looks at the package without storing or applying anything. Pictures are checked for presence
// only, not for whether their bytes can be read as a picture. The findings are appended, so
// entries already in either list are kept.
void SectionArchiveService::checkProfilePackage(const ArchiveDecodedPackage& files, QStringList& warnings,
                                                QStringList& errors) const {
    const std::optional<Json> section = readJsonMap(files);
    if (!section) {
        errors << kMissingProfileSection;
        // Without the section there is no profile to compare the files with, so this is the only
        // finding.
        return;
    }
    const auto read = appProfileStateFromJson(*section, parts_.clock.now());
    // A section that is present but unreadable leaves as an exception and is not added to the
    // list, so the caller has to catch the type of this error.
    if (read.isFailure()) throw read.error();
    const AppProfileState& state = read.value();
    for (const HomeDashboardImage& image : state.homeDashboard.images) {
        const QString name = quotedText(image.displayName);
        // A missing picture is an error here, though the import itself would go on without it and
        // only warn. A missing thumbnail is a warning in both.
        if (!files.file(blobAssetPath(image.sha256)))
            errors << "Profile archive is missing the stored file for home image " + name + '.';
        if (hasText(image.thumbnailSha256) && !files.file(thumbnailAssetPath(*image.thumbnailSha256)))
            warnings << "Profile archive is missing the thumbnail for home image " + name + '.';
    }
    // The logo is looked up under its own asset path, the same one the builder writes. A copy of
    // the picture under the blob path would not satisfy this check.
    if (state.schoolLogo && hasText(state.schoolLogo->imageSha256) &&
        !files.file(schoolLogoAssetPath(*state.schoolLogo->imageSha256)))
        errors << QStringLiteral("Profile archive is missing the stored school logo image.");
    if (const std::optional<AccountProfilePhoto>& photo = state.accountProfilePhoto) {
        // The two hashes are tested one by one, so a missing file that serves as both custom and
        // selected photo gives two errors.
        if (hasText(photo->customImageSha256) && !files.file(blobAssetPath(*photo->customImageSha256)))
            errors << QStringLiteral("Profile archive is missing the stored custom account profile photo image.");
        if (hasText(photo->selectedImageSha256) && !files.file(blobAssetPath(*photo->selectedImageSha256)))
            errors << QStringLiteral("Profile archive is missing the stored selected account profile photo image.");
    }
}

}  // namespace sk
