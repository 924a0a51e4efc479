#pragma once

#include "state/providers/kit/provider_state.h"

namespace sk {

// Where the records browser stands: its root, one of its two record folders, or a subfolder of
// the saved records (a table form, a topic page of one, a form).
enum class RecordLocation {
    root,
    savedRecords,
    importedRecords,
    transitTableSubfolder,
    transitTopicPageSubfolder,
    templateSubfolder,
};

// Holds the records browser's folder, which the records panel follows and sets. At the root when
// made; `changed` only on a real change. Main thread only.
class RecordFolderNotifier final : public ProviderState {
public:
    struct State {
        RecordLocation location = RecordLocation::root;
        bool operator==(const State&) const = default;
    };

    const State& state() const { return state_; }

    void goToRoot() { setLocation(RecordLocation::root); }
    void goToSavedRecords() { setLocation(RecordLocation::savedRecords); }
    void goToImportedRecords() { setLocation(RecordLocation::importedRecords); }

private:
    void setLocation(RecordLocation location);

    State state_;
};

// Whether the panel's "Saved Records" entry shows selected: in that folder or any of its subfolders.
bool isInSavedRecordsFolder(RecordLocation location);

}  // namespace sk
