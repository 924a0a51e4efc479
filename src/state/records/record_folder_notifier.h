#pragma once

#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider_state.h"

#include <QString>

#include <optional>

namespace sk {

// Where the records folder browser stands, from its root down to the records of one template.
enum class RecordLocation {
    root,
    savedRecords,
    importedRecords,
    transitTableSubfolder,
    transitTopicPageSubfolder,
    templateSubfolder,
};

// One folder that was opened on the way down: what it is and the title it shows.
struct RecordFolder {
    QString id;
    std::optional<QString> title;

    bool operator==(const RecordFolder&) const = default;
};

struct RecordFolderState {
    RecordLocation location = RecordLocation::root;
    // The folders on the way to `location`, each kept while the browser stands in it or below it.
    std::optional<RecordFolder> transitTable;
    std::optional<RecordFolder> topicPage;
    std::optional<RecordFolder> templateFolder;

    bool operator==(const RecordFolderState&) const = default;
};

// The folder the records browser shows. It starts at the root and lives for the run, so the
// folder stays where the teacher left it while another section is shown. `changed` only on a
// real change. Main thread only.
class RecordFolderNotifier final : public ProviderState {
public:
    const RecordFolderState& state() const { return state_; }

    void goToRoot();
    void goToSavedRecords();
    void goToImportedRecords();
    // Opens a transit table's folder (inside saved records).
    void openTransitTable(RecordFolder table);
    // Opens a topic page of the transit table that is open.
    void openTopicPage(RecordFolder topicPage);
    // Opens a template's folder inside the folder that is open.
    void openTemplate(RecordFolder templateFolder);
    // One level up: saved or imported records to the root, a transit table to saved records, a
    // topic page to its transit table, a template to its topic page or transit table (saved
    // records when neither is known). Nothing at the root.
    void goBack();

private:
    void setState(RecordFolderState next);

    RecordFolderState state_;
};

// The one records folder of the run.
extern const NotifierProvider<RecordFolderNotifier> recordFolderProvider;

}  // namespace sk
