#include "state/records/record_folder_notifier.h"

namespace sk {

void RecordFolderNotifier::goToRoot() { setState(RecordFolderState{}); }

void RecordFolderNotifier::goToSavedRecords() { setState(RecordFolderState{.location = RecordLocation::savedRecords}); }

void RecordFolderNotifier::goToImportedRecords() { setState(RecordFolderState{.location = RecordLocation::importedRecords}); }

void RecordFolderNotifier::openTransitTable(RecordFolder table) {
    setState(RecordFolderState{.location = RecordLocation::transitTableSubfolder, .transitTable = std::move(table)});
}

void RecordFolderNotifier::openTopicPage(RecordFolder topicPage) {
    RecordFolderState next = state_;
    next.location = RecordLocation::transitTopicPageSubfolder;
    next.topicPage = std::move(topicPage);
    next.templateFolder.reset();
    setState(std::move(next));
}

void RecordFolderNotifier::openTemplate(RecordFolder templateFolder) {
    RecordFolderState next = state_;
    next.location = RecordLocation::templateSubfolder;
    next.templateFolder = std::move(templateFolder);
    setState(std::move(next));
}

void RecordFolderNotifier::goBack() {
    RecordFolderState next = state_;
    switch (state_.location) {
        case RecordLocation::root: return;
        case RecordLocation::savedRecords:
        case RecordLocation::importedRecords: next = RecordFolderState{}; break;
        case RecordLocation::transitTableSubfolder: next = RecordFolderState{.location = RecordLocation::savedRecords}; break;
        case RecordLocation::transitTopicPageSubfolder:
            next.location = RecordLocation::transitTableSubfolder;
            next.topicPage.reset();
            break;
        case RecordLocation::templateSubfolder:
            next.templateFolder.reset();
            if (next.topicPage) {
                next.location = RecordLocation::transitTopicPageSubfolder;
            } else if (next.transitTable) {
                next.location = RecordLocation::transitTableSubfolder;
            } else {
                next = RecordFolderState{.location = RecordLocation::savedRecords};
            }
            break;
    }
    setState(std::move(next));
}

void RecordFolderNotifier::setState(RecordFolderState next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

const NotifierProvider<RecordFolderNotifier> recordFolderProvider(
    "recordFolderProvider", [](Ref&) { return std::make_unique<RecordFolderNotifier>(); });

}  // namespace sk
