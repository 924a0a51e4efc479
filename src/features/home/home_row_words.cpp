/*
 * Turns the home state's items and timeline entries into rows of ready text and icon names, so
 * that the painting side needs no knowledge of kinds or times. Both sorts of entry end as the same
 * row type, and the icon choices share one table of item kinds. The caller passes the current
 * time, and a later call with the same entries may word them differently while their routes stay
 * the same.
 */
#include "features/home/home_row_words.h"

#include "features/home/home_texts.h"

namespace sk {
namespace {

// The switch has no default, which lets the compiler warn when a kind is added without an icon;
// the return after it serves values outside the enum.
QString homeItemIcon(HomeItemKind kind) {
    switch (kind) {
        case HomeItemKind::form: return QStringLiteral("description");
        case HomeItemKind::tableForm: return QStringLiteral("table_chart");
        case HomeItemKind::record: return QStringLiteral("schedule");
        case HomeItemKind::classGroup: return QStringLiteral("groups");
        case HomeItemKind::group: return QStringLiteral("dataset_linked");
    }
    return QStringLiteral("description");
}

// Borrows the item icons, so a created form has the same icon in the timeline as in the list of
// forms.
QString homeTimelineIcon(HomeTimelineKind kind) {
    switch (kind) {
        case HomeTimelineKind::recordSaved: return homeItemIcon(HomeItemKind::record);
        case HomeTimelineKind::formCreated: return homeItemIcon(HomeItemKind::form);
        case HomeTimelineKind::classCreated: return homeItemIcon(HomeItemKind::classGroup);
        case HomeTimelineKind::groupCreated: return homeItemIcon(HomeItemKind::group);
    }
    return homeItemIcon(HomeItemKind::record);
}

}  // namespace

HomeListRow homeListRowOf(const HomeItemRow& row, const Timestamp& now) {
    // The values follow the field order of HomeListRow; title and subtitle are both strings, so
    // swapping them would still compile. The empty fourth value is the trailing time, which only
    // timeline rows have.
    return {homeItemIcon(row.kind), row.title, HomeTexts::rowSubtitle(row, now), {}, row.avatar, row.route};
}

std::vector<HomeListRow> homeListRowsOf(const std::vector<HomeItemRow>& rows, const Timestamp& now) {
    std::vector<HomeListRow> worded;
    for (const HomeItemRow& row : rows) worded.push_back(homeListRowOf(row, now));
    return worded;
}

std::vector<HomeListRow> homeTimelineRowsOf(const std::vector<HomeTimelineEntry>& entries, const Timestamp& now) {
    std::vector<HomeListRow> worded;
    for (const HomeTimelineEntry& entry : entries)
        worded.push_back({homeTimelineIcon(entry.kind), HomeTexts::timelineTitle(entry.kind), HomeTexts::timelineSubtitle(entry),
                          HomeTexts::relativeTime(entry.time, now), std::nullopt, entry.route});
    return worded;
}

QString homeSectionIcon(HomeListSection section) {
    switch (section) {
        case HomeListSection::timeline: return QStringLiteral("timeline");
        // Forms, classes and groups take their items' icon, while records have one of their own
        // here, unlike a single record's "schedule".
        case HomeListSection::forms: return homeItemIcon(HomeItemKind::form);
        case HomeListSection::records: return QStringLiteral("folder_copy");
        case HomeListSection::classes: return homeItemIcon(HomeItemKind::classGroup);
        case HomeListSection::groups: return homeItemIcon(HomeItemKind::group);
    }
    return QStringLiteral("timeline");
}

}  // namespace sk
