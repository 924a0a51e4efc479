/*
 * Sorts the records browser's locations into those at or below the saved records folder and those
 * outside it.
 */
#include "state/panels/record_folder_entries.h"

namespace sk {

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
    // Reached only for a value that no case names.
    return false;
}

}  // namespace sk
