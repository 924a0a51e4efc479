/*
 * Checks how a default image that is stored only as a file path is still picked up. The path is
 * first accepted or refused from the field and the template's origin, then the MIME type is taken
 * from the extension, and finally the file is read into an attachment. Refusal at any of these
 * steps shows as an empty optional. The reading tests use real files in a temporary directory.
 */
#include "domain/schema/legacy_default_image.h"

#include "support/form_field_fixture.h"
#include "support/temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sk {
namespace legacy_default_image_test {
namespace {

// Extra options replace the whole map, so they must be set before the path is added or the path
// would be lost.
FormField imageFieldWithPath(const QString& path, const char* moreOptions = "") {
    FormField field = test::fieldWithOptions(FormFieldType::image, "{}");
    if (*moreOptions) field.options = Json::parse(moreOptions);
    field.options["defaultImagePath"] = path.toStdString();
    return field;
}

// EXPECT is used because ASSERT needs a function that returns void. The file object closes on
// return, which flushes the bytes before a test reads the path.
QString writeFile(const test::TempDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = QString::fromStdString((dir / name).string());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// The same path is accepted for a local template and refused for another one. Parent steps,
// network shares in either slash style, URL schemes and blank paths are refused even when the
// template is local, while surrounding spaces do no harm.
TEST(LegacyDefaultImagePath, HonouredOnlyForPlainPathsOfLocalTemplates) {
    const struct {
        const char* path;
        bool local;
        bool honoured;
    } cases[] = {
        {"/home/teacher/logo.png", true, true},
        {"C:\\Users\\teacher\\logo.png", true, true},
        {"  /home/teacher/logo.png  ", true, true},
        {"/home/teacher/logo.png", false, false},
        {"/home/teacher/../other/logo.png", true, false},
        {"..\\logo.png", true, false},
        {"\\\\server\\share\\logo.png", true, false},
        {"//server/share/logo.png", true, false},
        {"smb://server/share/logo.png", true, false},
        {"file:///etc/passwd", true, false},
        {"   ", true, false},
    };
    for (const auto& c : cases) {
        const auto path = legacyDefaultImagePath(imageFieldWithPath(QString::fromUtf8(c.path)), c.local);
        EXPECT_EQ(path.has_value(), c.honoured) << c.path;
    }
}

// Each field differs from an accepted one in a single respect: stored images take precedence over
// the path, and a field of another type ignores it.
TEST(LegacyDefaultImagePath, IgnoredBesideStoredImagesAndForOtherTypes) {
    const auto withImages = imageFieldWithPath(
        QStringLiteral("/a.png"),
        R"({"defaultImages":[{"filename":"b.png","mimeType":"image/png","bytesBase64":"aGk="}]})");
    EXPECT_FALSE(legacyDefaultImagePath(withImages, true));
    FormField file = imageFieldWithPath(QStringLiteral("/a.png"));
    file.type = FormFieldType::file;
    EXPECT_FALSE(legacyDefaultImagePath(file, true));
}

TEST(LegacyDefaultImage, MimeTypeByExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.PNG", "image/png"},     {"b.jpeg", "image/jpeg"},         {"c.tif", "image/tiff"},
        {"d.svg", "image/svg+xml"}, {"dir.png/e.heif", "image/heif"},
    };
    for (const auto& [path, mimeType] : cases)
        EXPECT_EQ(legacyDefaultImageMimeType(QString::fromUtf8(path)), QString::fromUtf8(mimeType)) << path;
    // The last case has a dot only in its directory name, which must not be taken for an
    // extension.
    for (const char* path : {"a.txt", "noextension", "dir.png/file"})
        EXPECT_FALSE(legacyDefaultImageMimeType(QString::fromUtf8(path))) << path;
}

TEST(LegacyDefaultImage, ReadsAnExistingNonEmptyImageFile) {
    const test::TempDir dir;
    // The length is passed explicitly so that the array holds exactly these four bytes. They are
    // no complete image, so the reader cannot depend on decoding the picture.
    const QString path = writeFile(dir, "Crest.PNG", QByteArray("\x89PNG", 4));
    const auto attachment = readLegacyDefaultImage(path);
    ASSERT_TRUE(attachment.has_value());
    // The name keeps its letter case and loses its directory, whereas the extension is matched
    // without regard to case.
    EXPECT_EQ(attachment->filename, QStringLiteral("Crest.PNG"));
    EXPECT_EQ(attachment->mimeType, QStringLiteral("image/png"));
    EXPECT_EQ(attachment->decodeBytes(), QByteArray("\x89PNG", 4));
    EXPECT_FALSE(attachment->thumbnailBase64.has_value());
}

// The four paths fail for different reasons: an unknown extension, no content, no file, and a
// directory in place of a file.
TEST(LegacyDefaultImage, GivesNothingForMissingEmptyOrUnknownFiles) {
    const test::TempDir dir;
    const QString paths[] = {
        writeFile(dir, "notes.txt", "text"),
        writeFile(dir, "empty.png", QByteArray()),
        QString::fromStdString((dir / "missing.png").string()),
        QString::fromStdString(dir.path().string()),
    };
    for (const QString& path : paths) EXPECT_FALSE(readLegacyDefaultImage(path)) << path.toStdString();
}

}  // namespace
}  // namespace legacy_default_image_test
}  // namespace sk
