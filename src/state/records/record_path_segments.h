#pragma once

#include "state/records/record_folder_notifier.h"

#include <QString>

#include <optional>
#include <vector>

namespace sk {

// One step of the records browser's path bar. The three top folders are named by the screen in
// its language; deeper steps show their folder's title, or a fixed word ("Transit", "Topic Tab",
// "Template") that reads the same in both languages when the title is absent.
struct RecordPathSegment {
    enum class Name { records, savedRecords, importedRecords, title };
    Name name = Name::title;
    QString title;                           // for Name::title
    std::optional<RecordFolderState> target;  // where choosing it goes; none for the level shown

    bool operator==(const RecordPathSegment&) const = default;
};

// The path bar of a level, from "Records" to the level shown; none at the root. Every step but
// the last leads to its folder with the context the level carries.
std::vector<RecordPathSegment> recordPathSegments(const RecordFolderState& state);

// Moves the folder to `target` through the operation that makes that state.
void goToRecordFolder(RecordFolderNotifier& folder, const RecordFolderState& target);

}  // namespace sk
