#include "application/storage/storage_file_classifier.h"

#include "data/locations/app_directories.h"

#include <QLatin1String>

#include <array>
#include <utility>

namespace sk {
namespace {

// Tried in this order, again and again until none is left: "x.db.log" is box "x".
constexpr std::array<QLatin1String, 10> artifactSuffixes = {
    QLatin1String(".sqlite-journal"), QLatin1String(".sqlite-shm"), QLatin1String(".sqlite-wal"),
    QLatin1String(".sqlite"),         QLatin1String(".isar.lock"),  QLatin1String(".borv"),
    QLatin1String(".index"),          QLatin1String(".lock"),       QLatin1String(".log"),
    QLatin1String(".db")};

// The box store writes a box's files under its name in lower case. Tried in this order; a name
// of no row (the settings, the profile and the transit table boxes among them) is `other`.
const std::array<std::pair<StorageCategory, QStringList>, 4> boxNamesByCategory = {{
    {StorageCategory::forms, {QStringLiteral("formtemplates"), QStringLiteral("formdrafts")}},
    {StorageCategory::classes, {QStringLiteral("classgroups"), QStringLiteral("students")}},
    {StorageCategory::groups, {QStringLiteral("groups")}},
    {StorageCategory::savedRecords,
     {QStringLiteral("savedrecords"), QStringLiteral("recordentries"), QStringLiteral("attachmentblobs"),
      QStringLiteral("attachmentlinks")}},
}};

QString stripKnownArtifactSuffixes(QString name) {
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const QLatin1String suffix : artifactSuffixes) {
            if (!name.endsWith(suffix)) continue;
            name.chop(suffix.size());
            stripped = true;
            break;
        }
    }
    return name;
}

bool matchesArtifactStem(const QString& stem, const QStringList& boxNames) {
    for (const QString& box : boxNames)
        if (stem == box || stem.startsWith(box + QLatin1Char('_'))) return true;
    return false;
}

bool isInAttachmentFolder(const QStringList& relativePath) {
    for (qsizetype i = 0; i + 1 < relativePath.size(); ++i) {
        const QString folder = relativePath[i].toLower();
        if (folder == app_data_folder::attachments || folder == app_data_folder::thumbnails) return true;
    }
    return false;
}

}  // namespace

QString toText(StorageCategory category) {
    switch (category) {
        case StorageCategory::forms:
            return QStringLiteral("StorageCategory.forms");
        case StorageCategory::classes:
            return QStringLiteral("StorageCategory.classes");
        case StorageCategory::groups:
            return QStringLiteral("StorageCategory.groups");
        case StorageCategory::savedRecords:
            return QStringLiteral("StorageCategory.savedRecords");
        case StorageCategory::other:
            return QStringLiteral("StorageCategory.other");
    }
    return {};
}

StorageCategory classifyAppDataFile(const QStringList& relativePath,
                                    const QSet<QString>& profileAttachmentSha256s) {
    const QString name = relativePath.last().toLower();
    // Attachment files tell nothing by their names; whoever else refers to one (a home image, or
    // nothing any more) it is counted with the records.
    if (isInAttachmentFolder(relativePath))
        return profileAttachmentSha256s.contains(name) ? StorageCategory::other
                                                       : StorageCategory::savedRecords;

    const QString stem = stripKnownArtifactSuffixes(name);
    for (const auto& [category, boxNames] : boxNamesByCategory)
        if (matchesArtifactStem(stem, boxNames)) return category;
    return StorageCategory::other;
}

}  // namespace sk
