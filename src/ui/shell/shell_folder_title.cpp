/*
 * Picks the app bar title for a records folder by its location: translated text for the two fixed
 * folders, the title carried in the state for the three kinds of subfolder, and none for the root.
 */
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

}  // namespace

std::optional<QString> recordFolderTitle(const RecordFolderState& folder) {
    switch (folder.location) {
        case RecordLocation::root: return std::nullopt;
        case RecordLocation::savedRecords: return RecordFolderTitleTexts::savedRecords();
        case RecordLocation::importedRecords: return RecordFolderTitleTexts::importedRecords();
        // Each subfolder reads the title of its own kind, so one left in the state from another
        // kind has no effect.
        case RecordLocation::transitTableSubfolder: return folder.transitTableTitle;
        case RecordLocation::transitTopicPageSubfolder: return folder.transitTopicPageTitle;
        case RecordLocation::templateSubfolder: return folder.templateTitle;
    }
    return std::nullopt;
}

}  // namespace sk
