/*
 * Turns a folder state into the steps of the path bar, and a chosen step back into a move of the
 * folder notifier. Each step that can be chosen carries a whole target state, so goToRecordFolder
 * needs nothing but that target. For a template folder the step before the last is also the level
 * that goBack opens, because both ask for an id together with its title; a change to one rule
 * needs the same change in the other.
 */
#include "state/records/record_path_segments.h"

namespace sk {
namespace {

RecordFolderState tableFolder(const QString& id, const QString& title) {
    return {.location = RecordLocation::transitTableSubfolder, .transitTableId = id, .transitTableTitle = title};
}

RecordPathSegment titled(const std::optional<QString>& title, const char* fallback,
                         std::optional<RecordFolderState> target = std::nullopt) {
    // The fallback replaces only an absent title; one that is present but empty is shown as it is.
    return {RecordPathSegment::Name::title, title.value_or(QString::fromLatin1(fallback)), std::move(target)};
}

}  // namespace

std::vector<RecordPathSegment> recordPathSegments(const RecordFolderState& state) {
    using Name = RecordPathSegment::Name;
    const RecordPathSegment records{Name::records, {}, RecordFolderState{}};
    const RecordPathSegment saved{Name::savedRecords, {}, RecordFolderState{.location = RecordLocation::savedRecords}};
    const bool hasTable = state.transitTableId && state.transitTableTitle;
    switch (state.location) {
        case RecordLocation::root:
            return {};
        case RecordLocation::savedRecords:
            // The level shown is built without a target, unlike the `saved` step above, which
            // deeper levels use as a link.
            return {records, {Name::savedRecords, {}, std::nullopt}};
        case RecordLocation::importedRecords:
            return {records, {Name::importedRecords, {}, std::nullopt}};
        case RecordLocation::transitTableSubfolder:
            return {records, saved, titled(state.transitTableTitle, "Transit")};
        case RecordLocation::transitTopicPageSubfolder: {
            RecordPathSegment table = titled(state.transitTableTitle, "Transit");
            // The target takes the title already settled for the step, so a table without a title
            // is opened as "Transit". Without a table id the step is still shown but leads
            // nowhere.
            if (state.transitTableId) table.target = tableFolder(*state.transitTableId, table.title);
            return {records, saved, table, titled(state.transitTopicPageTitle, "Topic Tab")};
        }
        case RecordLocation::templateSubfolder: {
            std::vector<RecordPathSegment> segments{records, saved};
            // An incomplete table drops its step and the topic page's with it, rather than showing
            // a fallback word. All four transit values give five steps: records, saved, table,
            // topic page, template. With the table title absent, only records, saved and template
            // remain.
            if (hasTable) {
                segments.push_back(titled(state.transitTableTitle, "Transit",
                                          tableFolder(*state.transitTableId, *state.transitTableTitle)));
                if (state.transitTopicPageId && state.transitTopicPageTitle) {
                    // The topic page state extends the table's target, so this must follow
                    // directly on the push of the table step, while that is the last segment and
                    // has a target.
                    RecordFolderState page = *segments.back().target;
                    page.location = RecordLocation::transitTopicPageSubfolder;
                    page.transitTopicPageId = state.transitTopicPageId;
                    page.transitTopicPageTitle = state.transitTopicPageTitle;
                    segments.push_back(titled(state.transitTopicPageTitle, "Topic Tab", page));
                }
            }
            segments.push_back(titled(state.templateTitle, "Template"));
            return segments;
        }
    }
    return {};
}

void goToRecordFolder(RecordFolderNotifier& folder, const RecordFolderState& target) {
    // The moves take plain strings, so an absent value arrives as an empty one and is present in
    // the new state. The transit values of a template folder bypass this and stay absent.
    const auto text = [](const std::optional<QString>& value) { return value.value_or(QString()); };
    switch (target.location) {
        case RecordLocation::root: return folder.goToRoot();
        case RecordLocation::savedRecords: return folder.goToSavedRecords();
        case RecordLocation::importedRecords: return folder.goToImportedRecords();
        case RecordLocation::transitTableSubfolder:
            return folder.goToTransitTableSubfolder(text(target.transitTableId), text(target.transitTableTitle));
        case RecordLocation::transitTopicPageSubfolder:
            return folder.goToTransitTopicPageSubfolder(text(target.transitTableId), text(target.transitTableTitle),
                                                        text(target.transitTopicPageId),
                                                        text(target.transitTopicPageTitle));
        case RecordLocation::templateSubfolder:
            return folder.goToTemplateSubfolder(text(target.templateRefId), text(target.templateTitle),
                                                {target.transitTableId, target.transitTableTitle,
                                                 target.transitTopicPageId, target.transitTopicPageTitle});
    }
}

}  // namespace sk
