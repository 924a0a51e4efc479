#include "ui/shell/shell_folder_title.h"

#include <QCoreApplication>

namespace sk {

namespace {

class RecordFolderTitleTexts {
    Q_DECLARE_TR_FUNCTIONS(RecordFolderTitleTexts)
public:
    static QString savedRecords() { return tr("Saved Records"); }
    static QString importedRecords() { return tr("Imported Records"); }
};

std::optional<QString> folderOwnTitle(const std::optional<RecordFolder>& folder) {
    if (!folder) return std::nullopt;
    return folder->title;
}

}  // namespace

std::optional<QString> recordFolderTitle(const RecordFolderState& folder) {
    switch (folder.location) {
        case RecordLocation::root: return std::nullopt;
        case RecordLocation::savedRecords: return RecordFolderTitleTexts::savedRecords();
        case RecordLocation::importedRecords: return RecordFolderTitleTexts::importedRecords();
        case RecordLocation::transitTableSubfolder: return folderOwnTitle(folder.transitTable);
        case RecordLocation::transitTopicPageSubfolder: return folderOwnTitle(folder.topicPage);
        case RecordLocation::templateSubfolder: return folderOwnTitle(folder.templateFolder);
    }
    return std::nullopt;
}

}  // namespace sk
