#pragma once

#include "state/records/record_folder_notifier.h"

namespace sk {

// Whether the records panel's "Saved Records" entry shows selected: in that folder or any of its
// subfolders (a table form, a topic page of one, a form).
bool isInSavedRecordsFolder(RecordLocation location);

}  // namespace sk
