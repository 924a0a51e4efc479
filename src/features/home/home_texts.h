#pragma once

#include "state/home/home_lists.h"
#include "state/home/home_quick_start.h"
#include "state/home/home_screen_controller.h"
#include "state/home/home_timeline.h"

#include <QCoreApplication>
#include <QString>

namespace sk {

// The home page's texts, in the installed language.
class HomeTexts {
    Q_DECLARE_TR_FUNCTIONS(HomeTexts)
public:
    // "Just now", "5 minutes ago", "Yesterday", "13 months ago": how long before `now` the time was.
    static QString relativeTime(const Timestamp& time, const Timestamp& now);
    // "1 record", "2 records"; Malay "1 rekod", "2 rekod".
    static QString recordCount(int count);
    static QString savedRecord();
    // What a row says beside its title (see HomeItemRow).
    static QString rowSubtitle(const HomeItemRow& row, const Timestamp& now);

    static QString sectionLabel(HomeListSection section);
    static QString cardTitle(HomeListCard card);
    static QString emptyTitle(HomeListSection section);
    static QString emptyMessage(HomeListSection section);

    static QString stepTitle(HomeQuickStartKind kind);
    static QString stepDescription(HomeQuickStartKind kind);

    static QString timelineTitle(HomeTimelineKind kind);
    static QString timelineSubtitle(const HomeTimelineEntry& entry);

    // What the guided tour calls the quick start.
    static QString tourTitle();
    static QString notesTitle();
    static QString manageNotes();
    // "No notes", "1 note", "5 notes"; Malay "Tiada nota", "1 nota", "5 nota".
    static QString noteCount(int count);
    // "No pending", "1 pending", "5 pending"; Malay "Tiada tertunda", "1 tertunda", "5 tertunda".
    static QString pendingCount(int count);
    static QString notesFallbackTitle();
    static QString notesFallbackMessage();
    static QString noNotesTitle();
    static QString noNotesMessage();
    static QString noImageTitle();
    static QString noImageMessage();
};

}  // namespace sk
