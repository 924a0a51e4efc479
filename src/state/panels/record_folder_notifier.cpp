/*
 * Stores the records browser's location and announces its changes, and tells which locations count
 * as lying in the saved records folder.
 */
#include "state/panels/record_folder_notifier.h"

namespace sk {

void RecordFolderNotifier::setLocation(RecordLocation location) {
    // Going to the folder that is already open emits nothing, so followers do not rebuild for it.
    if (state_.location == location) return;
    // Stored before the signal, so a slot that reads state() sees the new location.
    state_.location = location;
    Q_EMIT changed();
}

bool isInSavedRecordsFolder(RecordLocation location) {
    switch (location) {
        case RecordLocation::savedRecords:
        case RecordLocation::transitTableSubfolder:
        case RecordLocation::transitTopicPageSubfolder:
        case RecordLocation::templateSubfolder:
            return true;
        case RecordLocation::root:
        case RecordLocation::importedRecords:
            return false;
    }
    return false;
}

}  // namespace sk
