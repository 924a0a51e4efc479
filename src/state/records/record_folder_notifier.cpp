/*
 * Moves the records browser between folder levels by building a complete new state for each move
 * and handing it to setState, the one place that replaces the state and emits the change signal.
 * Since nothing is patched in place, no field of an earlier level can linger. goBack derives the
 * parent from the transit fields of the current state, as no history of visited folders is kept,
 * and then takes the same public moves.
 */
#include "state/records/record_folder_notifier.h"

namespace sk {

QString toText(RecordLocation location) {
    // The preset name also covers a value outside the enumerators: no case matches then, and the
    // text reads "RecordLocation.root".
    const char* name = "root";
    switch (location) {
        case RecordLocation::root: name = "root"; break;
        case RecordLocation::savedRecords: name = "savedRecords"; break;
        case RecordLocation::importedRecords: name = "importedRecords"; break;
        case RecordLocation::transitTableSubfolder: name = "transitTableSubfolder"; break;
        case RecordLocation::transitTopicPageSubfolder: name = "transitTopicPageSubfolder"; break;
        case RecordLocation::templateSubfolder: name = "templateSubfolder"; break;
    }
    return QStringLiteral("RecordLocation.") + QLatin1String(name);
}

void RecordFolderNotifier::goToRoot() { setState(RecordFolderState{}); }

void RecordFolderNotifier::goToSavedRecords() { setState(RecordFolderState{.location = RecordLocation::savedRecords}); }

void RecordFolderNotifier::goToImportedRecords() {
    setState(RecordFolderState{.location = RecordLocation::importedRecords});
}

void RecordFolderNotifier::goToTransitTableSubfolder(const QString& transitTableId, const QString& transitTableTitle) {
    setState(RecordFolderState{.location = RecordLocation::transitTableSubfolder,
                               .transitTableId = transitTableId,
                               .transitTableTitle = transitTableTitle});
}

void RecordFolderNotifier::goToTransitTopicPageSubfolder(const QString& transitTableId,
                                                         const QString& transitTableTitle,
                                                         const QString& transitTopicPageId,
                                                         const QString& transitTopicPageTitle) {
    setState(RecordFolderState{.location = RecordLocation::transitTopicPageSubfolder,
                               .transitTableId = transitTableId,
                               .transitTableTitle = transitTableTitle,
                               .transitTopicPageId = transitTopicPageId,
                               .transitTopicPageTitle = transitTopicPageTitle});
}

void RecordFolderNotifier::goToTemplateSubfolder(const QString& templateRefId, const QString& templateTitle,
                                                 const TemplateFolderTransit& transit) {
    // The transit values are passed on as optionals, so an absent one stays absent. That matters
    // to goBack, which picks the parent by which of them are present; an empty string in their
    // place would count as present.
    setState(RecordFolderState{.location = RecordLocation::templateSubfolder,
                               .templateRefId = templateRefId,
                               .templateTitle = templateTitle,
                               .transitTableId = transit.transitTableId,
                               .transitTableTitle = transit.transitTableTitle,
                               .transitTopicPageId = transit.transitTopicPageId,
                               .transitTopicPageTitle = transit.transitTopicPageTitle});
}

void RecordFolderNotifier::goBack() {
    const RecordFolderState& at = state_;
    const bool hasTable = at.transitTableId && at.transitTableTitle;
    const bool hasTopicPage = hasTable && at.transitTopicPageId && at.transitTopicPageTitle;
    // Both steps pass references into state_ to the move they call. This works because the move
    // copies the strings into a new state before setState overwrites state_, so that order has to
    // stay.
    const auto toTable = [this, hasTable] {
        if (!hasTable) return goToSavedRecords();
        goToTransitTableSubfolder(*state_.transitTableId, *state_.transitTableTitle);
    };
    const auto toTopicPage = [this, hasTopicPage, &toTable] {
        if (!hasTopicPage) return toTable();
        goToTransitTopicPageSubfolder(*state_.transitTableId, *state_.transitTableTitle, *state_.transitTopicPageId,
                                      *state_.transitTopicPageTitle);
    };
    switch (at.location) {
        case RecordLocation::root: return;
        case RecordLocation::savedRecords:
        case RecordLocation::importedRecords: return goToRoot();
        case RecordLocation::transitTableSubfolder: return goToSavedRecords();
        case RecordLocation::transitTopicPageSubfolder: return toTable();
        case RecordLocation::templateSubfolder:
            // The ids alone choose the branch, while the steps also need the titles and fall back
            // by themselves. With a complete table and a topic page id but no topic page title,
            // toTopicPage hands over to toTable, which opens the table. With a topic page id and
            // no table id, the same chain ends at the saved level.
            if (at.transitTopicPageId) return toTopicPage();
            if (at.transitTableId) return toTable();
            return goToSavedRecords();
    }
}

void RecordFolderNotifier::setState(RecordFolderState next) {
    // The comparison covers every field, so two template folders at the same location still count
    // as different. It has to come before the move, and the signal after it, so that a listener
    // reading state() sees the new level.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

const NotifierProvider<RecordFolderNotifier> recordFolderProvider(
    "recordFolderProvider", [](Ref&) { return std::make_unique<RecordFolderNotifier>(); });

}  // namespace sk
