#pragma once

#include "state/records/record_folder_notifier.h"

#include <QString>

#include <optional>

namespace sk {

// The app bar's title for the open records folder: none at the root, "Saved Records" and
// "Imported Records" in the installed language, else the open table's, topic page's or
// template's own title (none when it is not known).
std::optional<QString> recordFolderTitle(const RecordFolderState& folder);

}  // namespace sk
