#include "application/storage/storage_file_classifier.h"

#include <gtest/gtest.h>

namespace sk {
namespace storage_file_classifier_test {
namespace {

const QString logoSha256 = QString(64, QLatin1Char('a'));
const QString recordImageSha256 = QString(64, QLatin1Char('b'));

TEST(StorageFileClassifierTest, FilesAreSortedByBoxNameOrAttachmentFolder) {
    struct Case {
        QStringList path;
        StorageCategory category;
    };
    using C = StorageCategory;
    const Case cases[] = {
        {{"formtemplates.borv"}, C::forms},
        {{"formtemplates.lock"}, C::forms},
        {{"formTemplates.BORV"}, C::forms},  // names compare in lower case
        {{"formdrafts.borv"}, C::forms},
        {{"formtemplates.borvc"}, C::other},  // compaction files keep their suffix
        {{"classgroups.borv"}, C::classes},
        {{"students.borv"}, C::classes},
        {{"students_backup.borv"}, C::classes},
        {{"studentsbackup.borv"}, C::other},
        {{"groups.borv"}, C::groups},
        {{"savedrecords.sqlite-journal"}, C::savedRecords},
        {{"recordentries.db.log"}, C::savedRecords},  // suffixes come off one after another
        {{"attachmentblobs.isar.lock"}, C::savedRecords},
        {{"attachmentlinks.borv"}, C::savedRecords},
        {{"savedrecords.index"}, C::savedRecords},  // the frame index goes with its box
        {{"app_settings.borv"}, C::other},
        {{"transittables.borv"}, C::other},
        {{"school_logo.borv"}, C::other},
        {{"account_profile_photo.borv"}, C::other},
        {{".borv"}, C::other},
        {{"attachments", recordImageSha256}, C::savedRecords},
        {{"thumbnails", recordImageSha256}, C::savedRecords},
        {{"attachments", logoSha256}, C::other},
        {{"Thumbnails", logoSha256.toUpper()}, C::other},
        {{"form_note_assets", "thumbnails", "x.png"}, C::savedRecords},
        {{"form_note_assets", "display", "x.png"}, C::other},
        // Only folders make an attachment file; a file's own name does not.
        {{"attachments"}, C::other},
        {{"backups", "attachments", "students.borv"}, C::savedRecords},
        // Separators inside a name are no folders on a platform that allows them in names.
        {{"x\\attachments\\formtemplates.borv"}, C::other},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.path.join(QLatin1Char('/')).toStdString());
        EXPECT_EQ(classifyAppDataFile(row.path, {logoSha256}), row.category);
    }
}

TEST(StorageFileClassifierTest, CategoryTextNamesTypeAndValue) {
    EXPECT_EQ(toText(StorageCategory::forms), QStringLiteral("StorageCategory.forms"));
    EXPECT_EQ(toText(StorageCategory::savedRecords), QStringLiteral("StorageCategory.savedRecords"));
    EXPECT_EQ(toText(StorageCategory::other), QStringLiteral("StorageCategory.other"));
}

}  // namespace
}  // namespace storage_file_classifier_test
}  // namespace sk
