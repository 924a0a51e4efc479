#pragma once

#include <QString>
#include <QStringList>

namespace sk {

// The language an activity log entry is written in. Entries keep the text they were written with.
enum class ActivityLogLanguage { english, malay };

// The sentences of the activity log in one language. Class events name no one; student events
// name the students: trimmed, blank names left out, joined as "Ali and Siti" or "Ali, Mei, and
// Siti" ("Ali, Mei dan Siti" in Malay), "students" ("pelajar") when no name is left.
class ActivityLogTitles {
public:
    explicit ActivityLogTitles(ActivityLogLanguage language);

    QString classCreated() const;
    QString classUpdated() const;
    QString classDeleted() const;
    QString classPinned(bool pinned) const;
    QString classActive(bool active) const;

    QString studentsAdded(const QStringList& names) const;
    QString studentsRemoved(const QStringList& names) const;
    QString studentsPinned(bool pinned, const QStringList& names) const;
    QString studentsActive(bool active, const QStringList& names) const;
    QString studentUpdated(const QString& displayName) const;

    QString nameList(const QStringList& names) const;

private:
    ActivityLogLanguage language_;
};

}  // namespace sk
