#include "features/home/home_texts.h"

#include "features/records/records_texts.h"
#include "state/records/recent_saved_records.h"

namespace sk {

// Works from the caller's `now` and reads no clock, so rows given the same `now` are aged against
// the same moment.
QString HomeTexts::relativeTime(const Timestamp& time, const Timestamp& now) {
    // The records browser words ages by the same rules.
    return RecordsTexts::age(elapsedAge(time, now));
}

// One and many are separate source strings, so both need a translation, and the second must keep
// its %1. Zero takes the plural: "0 records".
QString HomeTexts::recordCount(int count) { return count == 1 ? tr("1 record") : tr("%1 records").arg(count); }

QString HomeTexts::savedRecord() { return tr("Saved Record"); }

QString HomeTexts::rowSubtitle(const HomeItemRow& row, const Timestamp& now) {
    const QString time = relativeTime(row.time, now);
    switch (row.kind) {
        case HomeItemKind::form:
        case HomeItemKind::tableForm:
            // A form without records shows its age alone; with three records it reads "3 records •
            // 5 minutes ago".
            return row.recordCount < 1 ? time : recordCount(row.recordCount) + QStringLiteral(" • ") + time;
        // Only an absent class name is replaced; one that is present but empty is kept.
        case HomeItemKind::record: return row.className.value_or(savedRecord()) + QStringLiteral(" • ") + time;
        case HomeItemKind::classGroup:
        case HomeItemKind::group: return time;
    }
    // Reached only by a value outside the listed kinds, as each case returns.
    return time;
}

// A new section needs a case here and in both `emptyTitle` and `emptyMessage`; without one it gets
// an empty string.
QString HomeTexts::sectionLabel(HomeListSection section) {
    switch (section) {
        case HomeListSection::timeline: return tr("History Timeline");
        case HomeListSection::forms: return tr("Recently Used Forms");
        case HomeListSection::records: return tr("Recently Saved Records");
        case HomeListSection::classes: return tr("Recently Created Classes");
        case HomeListSection::groups: return tr("Recently Created Data Groups");
    }
    return {};
}

QString HomeTexts::cardTitle(HomeListCard card) {
    // Any card other than `activity` takes the second title, so a third card would need its own
    // test.
    return card == HomeListCard::activity ? tr("Teaching Activity") : tr("Teaching Collections");
}

QString HomeTexts::emptyTitle(HomeListSection section) {
    switch (section) {
        case HomeListSection::timeline: return tr("No timeline yet");
        case HomeListSection::forms: return tr("No recently used forms");
        case HomeListSection::records: return tr("No recently saved records");
        case HomeListSection::classes: return tr("No recently created classes");
        case HomeListSection::groups: return tr("No recently created groups");
    }
    return {};
}

QString HomeTexts::emptyMessage(HomeListSection section) {
    switch (section) {
        case HomeListSection::timeline: return tr("Recent classes, forms, groups, and saved records will appear here.");
        case HomeListSection::forms: return tr("Save a record with a form to surface it here.");
        case HomeListSection::records: return tr("Saved records will be listed here once you start recording data.");
        case HomeListSection::classes: return tr("Create a class and it will show up here.");
        case HomeListSection::groups: return tr("Create a data group and it will show up here.");
    }
    return {};
}

QString HomeTexts::stepTitle(HomeQuickStartKind kind) {
    switch (kind) {
        case HomeQuickStartKind::create: return tr("Create or Get a Form from Shop");
        case HomeQuickStartKind::fill: return tr("Fill & Save a Form");
        case HomeQuickStartKind::view: return tr("View & Export Form");
    }
    return {};
}

QString HomeTexts::stepDescription(HomeQuickStartKind kind) {
    switch (kind) {
        case HomeQuickStartKind::create:
            // The two literals join into one source string, which is the key the translation is
            // found by; a changed word or space loses the translation.
            return tr("Start here when your forms list is empty. Create your own form or get one from the Form "
                      "Templates Shop.");
        case HomeQuickStartKind::fill: return tr("Open Forms, pick a form, then fill it in and save the record.");
        case HomeQuickStartKind::view: return tr("Open History to review saved records and export them when needed.");
    }
    return {};
}

QString HomeTexts::timelineTitle(HomeTimelineKind kind) {
    switch (kind) {
        case HomeTimelineKind::recordSaved: return tr("Record saved");
        case HomeTimelineKind::formCreated: return tr("Form created");
        case HomeTimelineKind::classCreated: return tr("Class created");
        case HomeTimelineKind::groupCreated: return tr("Group created");
    }
    return {};
}

QString HomeTexts::timelineSubtitle(const HomeTimelineEntry& entry) {
    // Only saved records name a class; the other kinds show their subject alone, even if the entry
    // has a class name.
    if (entry.kind != HomeTimelineKind::recordSaved) return entry.subject;
    return entry.subject + QStringLiteral(" • ") + entry.className.value_or(savedRecord());
}

QString HomeTexts::tourTitle() { return tr("Home"); }

QString HomeTexts::notesTitle() { return tr("Personal Notes"); }

QString HomeTexts::manageNotes() { return tr("Manage Notes"); }

QString HomeTexts::noteCount(int count) {
    // Unlike `recordCount`, zero has its own wording here.
    if (count == 0) return tr("No notes");
    return count == 1 ? tr("1 note") : tr("%1 notes").arg(count);
}

QString HomeTexts::pendingCount(int count) {
    if (count == 0) return tr("No pending");
    // Both read alike in English but stay separate strings, so a translation can word one and many
    // differently.
    return count == 1 ? tr("1 pending") : tr("%1 pending").arg(count);
}

QString HomeTexts::notesFallbackTitle() { return tr("No notes yet, showing classes"); }

QString HomeTexts::notesFallbackMessage() {
    return tr("Add a personal note anytime. Until then, your recent classes stay visible here.");
}

QString HomeTexts::noNotesTitle() { return tr("No notes yet"); }

QString HomeTexts::noImageTitle() { return tr("No active timetable image"); }

QString HomeTexts::noImageMessage() {
    return tr("Upload timetable or schedule images and pick the one you want on the Homepage.");
}

QString HomeTexts::noNotesMessage() { return tr("Add a quick reminder so it stays visible from Home."); }

}  // namespace sk
