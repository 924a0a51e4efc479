#pragma once

#include "state/providers/kit/notifier_provider.h"
#include "state/providers/kit/provider_state.h"

#include <QString>

#include <optional>

namespace sk {

// Where the records folder browser stands, from its root down to the records of one template.
// The records screen and `goBack` switch on it.
enum class RecordLocation {
    root,                       // the two top folders and the recent records
    savedRecords,               // the folders of the records saved by hand
    importedRecords,            // the imported records
    transitTableSubfolder,      // the topic page folders of one transit table
    transitTopicPageSubfolder,  // the template folders of one topic page
    templateSubfolder,          // the records of one template folder
};

// "RecordLocation." followed by the value's name: "RecordLocation.templateSubfolder".
QString toText(RecordLocation location);

// The level shown and its context. What each level carries: a transit table level its table id
// and title; a topic page level those two and the topic page's id and title; a template folder
// its key and title, and either nothing more, the table pair, or all four transit fields. The
// root, saved and imported levels carry nothing.
struct RecordFolderState {
    RecordLocation location = RecordLocation::root;
    // A template id, or "title:" followed by a template title.
    std::optional<QString> templateRefId;
    std::optional<QString> templateTitle;
    std::optional<QString> transitTableId;
    std::optional<QString> transitTableTitle;
    // A topic page id, or "__legacy_topic_page__".
    std::optional<QString> transitTopicPageId;
    std::optional<QString> transitTopicPageTitle;

    bool operator==(const RecordFolderState&) const = default;
};

// The transit context a template folder was opened in; each value may be absent.
struct TemplateFolderTransit {
    std::optional<QString> transitTableId;
    std::optional<QString> transitTableTitle;
    std::optional<QString> transitTopicPageId;
    std::optional<QString> transitTopicPageTitle;
};

// The folder the records browser shows. It starts at the root and lives for the run (it is not
// stored), so the browser reopens where the teacher left it when they come back from another
// section. Every operation replaces the whole state: what it does not set is absent afterwards.
// `changed` only on a real change. Main thread only.
class RecordFolderNotifier final : public ProviderState {
public:
    const RecordFolderState& state() const { return state_; }

    void goToRoot();
    void goToSavedRecords();
    void goToImportedRecords();
    void goToTransitTableSubfolder(const QString& transitTableId, const QString& transitTableTitle);
    void goToTransitTopicPageSubfolder(const QString& transitTableId, const QString& transitTableTitle,
                                       const QString& transitTopicPageId, const QString& transitTopicPageTitle);
    // The saved level passes no transit values, so none of an earlier level's is kept.
    void goToTemplateSubfolder(const QString& templateRefId, const QString& templateTitle,
                               const TemplateFolderTransit& transit = {});
    // One level up. Nothing at the root; the saved and imported levels go to the root, a transit
    // table to the saved level, a topic page to its table. A template folder goes to its topic
    // page when it has a topic page id, else to its table when it has a table id, else to the
    // saved level. A parent whose context is incomplete (a topic page without its title, a table
    // without its title) is passed over for the next level up that is complete.
    void goBack();

private:
    void setState(RecordFolderState next);

    RecordFolderState state_;
};

// The one records folder of the run.
extern const NotifierProvider<RecordFolderNotifier> recordFolderProvider;

}  // namespace sk
